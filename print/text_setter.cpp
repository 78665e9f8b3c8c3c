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

TextSetter::TextSetter(cairo_t* cr) : cr(cr), context(pango_cairo_create_context(cr)) {
    // Points on the page are the layout's units; metrics are not hinted so
    // that measuring and drawing agree at any scale.
    pango_cairo_context_set_resolution(context, 72);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    pango_cairo_context_set_font_options(context, options);
    cairo_font_options_destroy(options);
    for (int i = 0; i < kFonts; ++i) {
        layouts[i] = pango_layout_new(context);
        PangoFontDescription* d = pango_font_description_from_string(FontText(Font(i)).c_str());
        pango_layout_set_font_description(layouts[i], d);
        pango_font_description_free(d);
    }
}

TextSetter::~TextSetter() {
    for (PangoLayout* l : layouts) g_object_unref(l);
    g_object_unref(context);
}

TextBox TextSetter::Set(Font font, std::string_view text, double wrapwidth, double size) {
    current = layouts[static_cast<int>(font)];
    if (size > 0) {
        // A one-off size: the diagram's names and dots.
        PangoFontDescription* d =
            pango_font_description_copy(pango_layout_get_font_description(current));
        pango_font_description_set_size(d, static_cast<int>(size * kPango));
        pango_layout_set_font_description(current, d);
        pango_font_description_free(d);
    }
    pango_layout_set_width(current, wrapwidth > 0 ? static_cast<int>(wrapwidth * kPango) : -1);
    pango_layout_set_wrap(current, PANGO_WRAP_WORD_CHAR);
    pango_layout_set_ellipsize(current, PANGO_ELLIPSIZE_NONE);
    pango_layout_set_text(current, text.data(), static_cast<int>(text.size()));
    PangoRectangle logical;
    pango_layout_get_extents(current, nullptr, &logical);
    TextBox box;
    box.width = (logical.x + logical.width) / kPango;
    box.height = logical.height / kPango;
    box.baseline = pango_layout_get_baseline(current) / kPango;
    return box;
}

TextBox TextSetter::SetOneLine(Font font, std::string_view text, double width) {
    TextBox box = Set(font, text);
    if (box.width <= width) return box;
    pango_layout_set_width(current, static_cast<int>(width * kPango));
    pango_layout_set_ellipsize(current, PANGO_ELLIPSIZE_END);
    PangoRectangle logical;
    pango_layout_get_extents(current, nullptr, &logical);
    box.width = (logical.x + logical.width) / kPango;
    return box;
}

double TextSetter::XOf(std::size_t index) const {
    PangoRectangle pos;
    pango_layout_index_to_pos(current, static_cast<int>(index), &pos);
    return pos.x / kPango;
}

void TextSetter::Draw(double x, double y, double r, double g, double b) const {
    cairo_set_source_rgb(cr, r, g, b);
    cairo_move_to(cr, x, y);
    pango_cairo_show_layout(cr, current);
}

double TextSetter::LineHeight(Font font) {
    return Set(font, "Ag").height;
}

} // namespace Print
