// SPDX-License-Identifier: GPL-3.0-or-later
#include "book/pictures/svg.h"

#include <charconv>
#include <cmath>

namespace Book::Svg {
namespace {

// Builds an SVG document as one growing string. The Document constructor writes the header and
// title, each shape appends one element indented by the current group depth, and Finish closes
// what is still open. Numbers pass through Number, while the title, text and group ids pass
// through Escape, because Attribute writes its value exactly as given. Escape relies on the UTF-8
// helpers to step through its input one sequence at a time.
std::string Attribute(std::string_view name, std::string_view value) {
    std::string out = " ";
    out += name;
    out += "=\"";
    out += value;
    out += '"';
    return out;
}

std::string Attribute(std::string_view name, double value) {
    return Attribute(name, Number(value));
}

std::string StrokeAttributes(const Stroke& stroke) {
    // SVG draws no outline unless a stroke is given, so leaving both attributes out is enough for
    // a shape without one.
    if (stroke.width <= 0 || stroke.colour == "none") return {};
    return Attribute("stroke", stroke.colour) + Attribute("stroke-width", stroke.width);
}

// The length of the well-formed UTF-8 sequence at text[i], or 0 when the
// bytes there are not one (a stray continuation byte, a cut or overlong form).
std::size_t Utf8SequenceAt(std::string_view text, std::size_t i) {
    // Plain char may be signed, which would make bytes from 0x80 up negative and upset the
    // comparisons below.
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80) return 1;
    // Continuation bytes and the leads C0 and C1, which could only begin overlong forms, fall
    // through to 0. F5 to FF pass the E0 test and get 3 here, so the next line sets them back to
    // 0.
    std::size_t length = lead >= 0xF0 && lead <= 0xF4 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    if (lead >= 0xF5) length = 0;
    // Has to come before the loop, which would otherwise read past the end of a sequence cut
    // short.
    if (length == 0 || i + length > text.size()) return 0;
    for (std::size_t k = 1; k < length; ++k)
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
    // Single bytes have returned already, so a second byte exists. Only these four leads need its
    // range narrowed further.
    const unsigned char second = byte(i + 1);
    if (lead == 0xE0 && second < 0xA0) return 0;  // overlong
    if (lead == 0xED && second >= 0xA0) return 0; // a surrogate
    if (lead == 0xF0 && second < 0x90) return 0;  // overlong
    if (lead == 0xF4 && second >= 0x90) return 0; // beyond U+10FFFF
    return length;
}

constexpr std::string_view kReplacement = "\xEF\xBF\xBD"; // U+FFFD

// The code point of the well-formed sequence of length bytes at text[i].
char32_t CodePointAt(std::string_view text, std::size_t i, std::size_t length) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[i + k]); };
    // The shift leaves the lead's payload bits: 0x1F for two bytes, 0x0F for three, 0x07 for four.
    // E2 82 AC gives 2, then 0x82, then 0x20AC. A length of 1 would lose a bit, so Escape calls
    // this for longer sequences only.
    char32_t cp = byte(0) & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) cp = (cp << 6) | (byte(k) & 0x3F);
    return cp;
}

// What no text of a picture should hold: the C1 controls (XML allows them,
// but they mean nothing in a picture), and the non-characters, U+FFFE and
// U+FFFF among them, which XML 1.0 forbids or discourages.
bool IsUnwanted(char32_t cp) {
    // The last mask ignores the plane, so it catches the final two code points of each one, such
    // as U+1FFFE as well as U+FFFE.
    return (cp >= 0x80 && cp <= 0x9F) || (cp >= 0xFDD0 && cp <= 0xFDEF) || (cp & 0xFFFE) == 0xFFFE;
}

} // namespace

std::string Escape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = Utf8SequenceAt(text, i);
        if (length == 0) {
            out += kReplacement;
            // Moves on by one byte only, so a good character after a broken one survives: E2 82 41
            // becomes two replacement characters and an A.
            ++i;
            continue;
        }
        // The characters that need an entity are all single bytes, so a longer sequence is either
        // copied whole or replaced whole.
        if (length > 1) {
            if (IsUnwanted(CodePointAt(text, i, length)))
                out += kReplacement;
            else
                out += text.substr(i, length);
            i += length;
            continue;
        }
        const char c = text[i++];
        switch (c) {
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '&':
            out += "&amp;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&apos;";
            break;
        default:
            // XML 1.0 allows no control character but tab, line feed and return.
            if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' && c != '\r')
                out += kReplacement;
            else
                out += c;
        }
    }
    return out;
}

std::string Number(double value) {
    // Works in whole hundredths, so the digits below come from integer arithmetic alone, without
    // locale or exponent. The value must be finite, and its hundredfold must fit a long long.
    long long hundredths = std::llround(value * 100.0);
    std::string out;
    if (hundredths < 0) {
        // The sign is written apart from the digits because -0.25 becomes -25 hundredths, whose
        // whole part is 0 and would lose it.
        out += '-';
        hundredths = -hundredths;
    }
    char digits[24];
    // to_chars writes no terminating null, so the returned end marks how much to append.
    auto end = std::to_chars(digits, digits + sizeof digits, hundredths / 100).ptr;
    out.append(digits, end);
    // 12.5 gives 50 cents and prints as 12.5, 3.07 gives 7 and keeps its leading zero, and a whole
    // number gets no point.
    if (const long long cents = hundredths % 100; cents != 0) {
        out += '.';
        out += static_cast<char>('0' + cents / 10);
        if (cents % 10 != 0) out += static_cast<char>('0' + cents % 10);
    }
    return out == "-0" ? "0" : out;
}

Document::Document(double width, double height, std::string_view title) {
    body = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\"" +
           Attribute("version", "1.1") + Attribute("width", width) + Attribute("height", height) +
           Attribute("viewBox", "0 0 " + Number(width) + " " + Number(height)) +
           Attribute("font-family", kFontFamily) + ">\n";
    // The two spaces match the starting depth of 1, at which the shapes outside any group are also
    // written.
    body += "  <title>" + Escape(title) + "</title>\n";
}

void Document::Rect(double x, double y, double w, double h, std::string_view fill,
                    const Stroke& stroke, double cornerradius) {
    body.append(static_cast<std::size_t>(depth) * 2, ' ');
    body += "<rect" + Attribute("x", x) + Attribute("y", y) + Attribute("width", w) +
            Attribute("height", h);
    if (cornerradius > 0) body += Attribute("rx", cornerradius) + Attribute("ry", cornerradius);
    body += Attribute("fill", fill) + StrokeAttributes(stroke) + "/>\n";
}

void Document::Line(double x1, double y1, double x2, double y2, const Stroke& stroke) {
    body.append(static_cast<std::size_t>(depth) * 2, ' ');
    // A line has no area to fill, so with a stroke that StrokeAttributes leaves out it is written
    // but not visible.
    body += "<line" + Attribute("x1", x1) + Attribute("y1", y1) + Attribute("x2", x2) +
            Attribute("y2", y2) + StrokeAttributes(stroke) + Attribute("stroke-linecap", "round") +
            "/>\n";
}

void Document::Circle(double cx, double cy, double r, std::string_view fill, const Stroke& stroke) {
    body.append(static_cast<std::size_t>(depth) * 2, ' ');
    body += "<circle" + Attribute("cx", cx) + Attribute("cy", cy) + Attribute("r", r) +
            Attribute("fill", fill) + StrokeAttributes(stroke) + "/>\n";
}

void Document::Text(double x, double y, std::string_view text, double size, Anchor anchor,
                    std::string_view fill, bool bold) {
    // Writes no element at all, so an empty label leaves its dot blank.
    if (text.empty()) return;
    body.append(static_cast<std::size_t>(depth) * 2, ' ');
    body += "<text" + Attribute("x", x) + Attribute("y", y) + Attribute("font-size", size);
    // SVG anchors text at its start by default, so only the other two need the attribute.
    if (anchor != Anchor::Start)
        body += Attribute("text-anchor", anchor == Anchor::Middle ? "middle" : "end");
    if (bold) body += Attribute("font-weight", "bold");
    body += Attribute("fill", fill) + ">" + Escape(text) + "</text>\n";
}

void Document::BeginGroup(double dx, double dy, std::string_view id) {
    body.append(static_cast<std::size_t>(depth) * 2, ' ');
    body += "<g";
    if (!id.empty()) body += Attribute("id", Escape(id));
    body += Attribute("transform", "translate(" + Number(dx) + "," + Number(dy) + ")") + ">\n";
    // Raised after the tag is written, so the tag stands at the outer level and its contents one
    // level in. Nested groups add up their moves.
    ++depth;
}

void Document::EndGroup() {
    // Depth 1 belongs to the svg element itself, so an EndGroup without a matching BeginGroup does
    // nothing rather than write a stray end tag.
    if (depth <= 1) return;
    --depth;
    body.append(static_cast<std::size_t>(depth) * 2, ' ');
    body += "</g>\n";
}

std::string Document::Finish() {
    while (depth > 1) EndGroup();
    // The end tag goes into the returned copy and not into body, so calling Finish again gives the
    // same text.
    return body + "</svg>\n";
}

} // namespace Book::Svg
