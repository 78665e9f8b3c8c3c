// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/text_setter.h"

#include <string>

namespace Print {
namespace {

// Liberation Sans for the words, DejaVu Sans where it lacks a glyph (Greek,
// Cyrillic, Armenian, Georgian, Hebrew, many signs); fontconfig falls back
// further for any other script.
constexpr const char* kSans = "Liberation Sans, DejaVu Sans";
constexpr const char* kMono = "DejaVu Sans Mono, Liberation Mono";

std::string FontText(Font font) {
    switch (font) {
    case Font::Title:
        return std::string(kSans) + " Bold 18";
    case Font::Subtitle:
        return std::string(kSans) + " 12";
    case Font::Heading:
        return std::string(kSans) + " 10";
    case Font::Lyrics:
        return std::string(kSans) + " 11";
    case Font::Chord:
        return std::string(kSans) + " Bold 10";
    case Font::Label:
        return std::string(kSans) + " Bold 10.5";
    case Font::Comment:
        return std::string(kSans) + " 10.5";
    case Font::CommentItalic:
        return std::string(kSans) + " Italic 10.5";
    case Font::Tab:
        return std::string(kMono) + " 9";
    case Font::Grid:
        return std::string(kSans) + " Bold 10";
    case Font::Footer:
        return std::string(kSans) + " 9";
    case Font::Contents:
        return std::string(kSans) + " 11.5";
    case Font::DiagramName:
        return "DejaVu Sans 10";
    case Font::DiagramNameBold:
        return "DejaVu Sans Bold 10";
    }
    return kSans;
}

constexpr double kPango = PANGO_SCALE;

} // namespace

TextSetter::TextSetter(cairo_t* cr) : context(pango_cairo_create_context(cr)) {
    // Points on the page are the layout's units; metrics are not hinted so
    // that measuring and drawing agree at any scale.
    pango_cairo_context_set_resolution(context, 72);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    pango_cairo_context_set_font_options(context, options);
    cairo_font_options_destroy(options);
    for (int i = 0; i < kFonts; ++i) {
        layouts[i] = NewLayout(Font(i));
        widths[static_cast<std::size_t>(i)] = -1;
    }
}

TextSetter::~TextSetter() {
    for (PangoLayout* l : layouts) g_object_unref(l);
    for (auto& [key, cached] : shorts) g_object_unref(cached.layout);
    g_object_unref(context);
}

PangoLayout* TextSetter::NewLayout(Font font, double size) {
    PangoLayout* layout = pango_layout_new(context);
    PangoFontDescription* d = pango_font_description_from_string(FontText(font).c_str());
    if (size > 0) pango_font_description_set_size(d, static_cast<int>(size * kPango));
    pango_layout_set_font_description(layout, d);
    pango_font_description_free(d);
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    return layout;
}

TextBox TextSetter::BoxOf(PangoLayout* layout) {
    PangoRectangle logical;
    pango_layout_get_extents(layout, nullptr, &logical);
    TextBox box;
    box.width = (logical.x + logical.width) / kPango;
    box.height = logical.height / kPango;
    box.baseline = pango_layout_get_baseline(layout) / kPango;
    return box;
}

TextBox TextSetter::Set(Font font, std::string_view text, double wrapwidth, double size) {
    const auto i = static_cast<std::size_t>(font);
    current = layouts[i];
    if (texts[i] == text && widths[i] == wrapwidth && sizes[i] == size) return boxes[i];
    if (size != sizes[i]) {
        // A one-off size: the diagram's names and dots.
        PangoFontDescription* d = pango_font_description_from_string(FontText(font).c_str());
        if (size > 0) pango_font_description_set_size(d, static_cast<int>(size * kPango));
        pango_layout_set_font_description(current, d);
        pango_font_description_free(d);
        sizes[i] = size;
    }
    pango_layout_set_width(current, wrapwidth > 0 ? static_cast<int>(wrapwidth * kPango) : -1);
    pango_layout_set_ellipsize(current, PANGO_ELLIPSIZE_NONE);
    pango_layout_set_text(current, text.data(), static_cast<int>(text.size()));
    texts[i] = text;
    widths[i] = wrapwidth;
    boxes[i] = BoxOf(current);
    return boxes[i];
}

TextBox TextSetter::SetOneLine(Font font, std::string_view text, double width) {
    TextBox box = Set(font, text);
    if (box.width <= width) return box;
    pango_layout_set_width(current, static_cast<int>(width * kPango));
    pango_layout_set_ellipsize(current, PANGO_ELLIPSIZE_END);
    texts[static_cast<std::size_t>(font)].clear(); // no longer the text as set
    widths[static_cast<std::size_t>(font)] = -1;
    return BoxOf(current);
}

TextBox TextSetter::SetShort(Font font, std::string_view text, double size) {
    auto key = std::make_tuple(static_cast<int>(font), size, std::string(text));
    auto it = shorts.find(key);
    if (it == shorts.end()) {
        Cached c;
        c.layout = NewLayout(font, size);
        pango_layout_set_text(c.layout, text.data(), static_cast<int>(text.size()));
        c.box = BoxOf(c.layout);
        it = shorts.emplace(std::move(key), c).first;
    }
    current = it->second.layout;
    return it->second.box;
}

double TextSetter::XOf(std::size_t index) const {
    PangoRectangle pos;
    pango_layout_index_to_pos(current, static_cast<int>(index), &pos);
    return pos.x / kPango;
}

void TextSetter::Draw(cairo_t* cr, double x, double y, double r, double g, double b) const {
    cairo_set_source_rgb(cr, r, g, b);
    cairo_move_to(cr, x, y);
    pango_cairo_show_layout(cr, current);
}

double TextSetter::LineHeight(Font font) {
    double& h = lineheights[static_cast<std::size_t>(font)];
    if (h <= 0) h = SetShort(font, "Ag").height;
    return h;
}

} // namespace Print
