// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/text_setter.h"

#include <algorithm>
#include <string>

namespace Print {
namespace {

// Liberation Sans for the words, DejaVu Sans where it lacks a glyph
// (Armenian, Georgian, Arabic, many signs), WenQuanYi Micro Hei for Chinese,
// Japanese and Korean; fontconfig falls back further for any other script.
constexpr const char* kSans = "Liberation Sans, DejaVu Sans, WenQuanYi Micro Hei";
// Pango reads the family names as one list and a style word at its end as the style of the whole
// description, so Bold here applies to Liberation Sans and DejaVu Sans too.
constexpr const char* kSansBold = "Liberation Sans, DejaVu Sans, WenQuanYi Micro Hei Bold";
constexpr const char* kSansItalic = "Liberation Sans, DejaVu Sans, WenQuanYi Micro Hei Italic";
constexpr const char* kMono = "DejaVu Sans Mono, Liberation Mono, WenQuanYi Micro Hei Mono";
constexpr const char* kBoxes = "DejaVu Sans"; // as the SVG pictures name it
constexpr const char* kBoxesBold = "DejaVu Sans Bold";

struct Look {
    const char* face;
    double size; // in points
};

// A new Font needs a case here, and its value must lie below kFonts, since the layouts and cached
// boxes are indexed by it.
Look LookOf(Font font) {
    switch (font) {
    case Font::Title:
        return {kSansBold, 18};
    case Font::Subtitle:
        return {kSans, 12};
    case Font::Heading:
        return {kSans, 10};
    case Font::Lyrics:
        return {kSans, 11};
    case Font::Chord:
        return {kSansBold, 10};
    case Font::Label:
        return {kSansBold, 10.5};
    case Font::Comment:
        return {kSans, 10.5};
    case Font::CommentItalic:
        return {kSansItalic, 10.5};
    case Font::Tab:
        return {kMono, 9};
    case Font::Grid:
        return {kSansBold, 10};
    case Font::Footer:
        return {kSans, 9};
    case Font::Contents:
        return {kSans, 11.5};
    case Font::DiagramName:
        return {kBoxes, 10};
    case Font::DiagramNameBold:
        return {kBoxesBold, 10};
    }
    return {kSans, 10};
}

// Every face is laid out at one size and scaled to the size asked: pango
// finds a face's fonts once rather than once for every size.
constexpr double kReferenceSize = 10;

// As a double it keeps the fractions when pango's integer units are divided into points.
constexpr double kPango = PANGO_SCALE;

} // namespace

TextSetter::TextSetter(cairo_t* cr)
    : fontmap(pango_cairo_font_map_new()), context(pango_font_map_create_context(fontmap)) {
    pango_cairo_update_context(cr, context);
    // Points on the page are the layout's units; metrics are not hinted so
    // that measuring and drawing agree at any scale.
    pango_cairo_context_set_resolution(context, 72);
    // Glyph positions rounded at the reference size would have their error magnified by the scale,
    // 1.8 times for an 18-point title.
    pango_context_set_round_glyph_positions(context, FALSE);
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
    g_object_unref(fontmap);
}

// The caller owns the reference returned: the constructor's layouts and those SetShort caches are
// released in the destructor.
PangoLayout* TextSetter::NewLayout(Font font) {
    PangoLayout* layout = pango_layout_new(context);
    PangoFontDescription* d = pango_font_description_from_string(LookOf(font).face);
    pango_font_description_set_size(d, static_cast<int>(kReferenceSize * kPango));
    pango_layout_set_font_description(layout, d);
    pango_font_description_free(d);
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    return layout;
}

// Extents come at the reference size, so each is multiplied by the scale. The width runs from the
// layout's origin to the right edge of the logical box, so it includes any offset at the left.
TextBox TextSetter::BoxOf(PangoLayout* layout, double scale) {
    PangoRectangle logical;
    pango_layout_get_extents(layout, nullptr, &logical);
    TextBox box;
    box.width = (logical.x + logical.width) / kPango * scale;
    box.height = logical.height / kPango * scale;
    box.baseline = pango_layout_get_baseline(layout) / kPango * scale;
    return box;
}

double TextSetter::SizeOf(Font font) {
    return LookOf(font).size;
}

// A size of zero or less means the font's own: Title gives 18 / 10 = 1.8.
double TextSetter::ScaleOf(Font font, double size) {
    return (size > 0 ? size : SizeOf(font)) / kReferenceSize;
}

// Each font has one layout, reused here, so a second Set in the same font replaces the text that
// Draw and XOf would use.
TextBox TextSetter::Set(Font font, std::string_view text, double wrapwidth, double size) {
    const auto i = static_cast<std::size_t>(font);
    current = layouts[i];
    scale = ScaleOf(font, size);
    // Even on a hit, current and scale are already switched, so Draw and XOf follow this call.
    if (texts[i] == text && widths[i] == wrapwidth && sizes[i] == size) return boxes[i];
    // The wrap width is taken back to the reference size: 360 points for a title become 360 / 1.8
    // = 200, times PANGO_SCALE. With -1 pango does not wrap.
    pango_layout_set_width(current,
                           wrapwidth > 0 ? static_cast<int>(wrapwidth / scale * kPango) : -1);
    // SetOneLine may have left this layout shortening its text.
    pango_layout_set_ellipsize(current, PANGO_ELLIPSIZE_NONE);
    pango_layout_set_text(current, text.data(), static_cast<int>(text.size()));
    texts[i] = text;
    widths[i] = wrapwidth;
    sizes[i] = size;
    boxes[i] = BoxOf(current, scale);
    return boxes[i];
}

TextBox TextSetter::SetOneLine(Font font, std::string_view text, double width) {
    TextBox box = Set(font, text);
    if (box.width <= width) return box;
    pango_layout_set_width(current, static_cast<int>(width / scale * kPango));
    pango_layout_set_ellipsize(current, PANGO_ELLIPSIZE_END);
    // The layout now holds a shortened line, so a later Set of the same text must not match and
    // return the full box.
    texts[static_cast<std::size_t>(font)].clear(); // no longer the text as set
    widths[static_cast<std::size_t>(font)] = -1;
    return BoxOf(current, scale);
}

// Unlike Set, this keeps a layout for every font, size and text until the destructor, so it suits
// short texts that recur. The size is keyed as passed: 0 and 10 for a chord make two entries of
// equal scale.
TextBox TextSetter::SetShort(Font font, std::string_view text, double size) {
    auto key = std::make_tuple(static_cast<int>(font), size, std::string(text));
    auto it = shorts.find(key);
    scale = ScaleOf(font, size);
    if (it == shorts.end()) {
        Cached c;
        c.layout = NewLayout(font);
        pango_layout_set_text(c.layout, text.data(), static_cast<int>(text.size()));
        c.box = BoxOf(c.layout, scale);
        it = shorts.emplace(std::move(key), c).first;
    }
    current = it->second.layout;
    return it->second.box;
}

// The index is a byte offset into the UTF-8 text last set. For a right-to-left character with x 50
// and width -8, the left edge is 42.
double TextSetter::XOf(std::size_t index) const {
    PangoRectangle pos;
    pango_layout_index_to_pos(current, static_cast<int>(index), &pos);
    // A right-to-left character's box runs leftwards from its leading edge.
    return std::min(pos.x, pos.x + pos.width) / kPango * scale;
}

bool TextSetter::LeftToRightAt(std::size_t index) const {
    return pango_layout_get_direction(current, static_cast<int>(index)) != PANGO_DIRECTION_RTL;
}

// The point x, y is the layout's top left corner, not its baseline. Translating before scaling
// keeps it in the caller's units; the other way round, a title's y of 100 would land at 180.
void TextSetter::Draw(cairo_t* cr, double x, double y, double r, double g, double b) const {
    cairo_save(cr);
    cairo_set_source_rgb(cr, r, g, b);
    cairo_translate(cr, x, y);
    cairo_scale(cr, scale, scale);
    cairo_move_to(cr, 0, 0);
    pango_cairo_show_layout(cr, current);
    cairo_restore(cr);
}

// Measuring goes through SetShort, which changes current and scale, so ask for the height before
// setting the text to be drawn.
double TextSetter::LineHeight(Font font) {
    double& h = lineheights[static_cast<std::size_t>(font)];
    if (h <= 0) h = SetShort(font, "Ag").height;
    return h;
}

// Measuring a line in each font makes pango find its faces now, and leaves the heights stored for
// later LineHeight calls.
void TextSetter::LoadFonts() {
    for (int i = 0; i < kFonts; ++i) LineHeight(Font(i));
}

} // namespace Print
