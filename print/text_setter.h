// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <pango/pangocairo.h>

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <tuple>

// Text on a page through pango: each kind of text has its font, every text is
// shaped (with a fallback font for what the main one lacks) and measured in
// points, and drawn with its top left corner at a point.
namespace Print {

enum class Font {
    Title,
    Subtitle,
    Heading,
    Lyrics,
    Chord,
    Label,
    Comment,
    CommentItalic,
    Tab,
    Grid,
    Footer,
    Contents,
    DiagramName,
    DiagramNameBold
};
inline constexpr int kFonts = 14;

struct TextBox {
    double width = 0, height = 0; // the logical box
    double baseline = 0;          // from its top
};

class TextSetter {
  public:
    // Measures in points for cr's target, with a cairo font map of its own:
    // a setter may be made on one thread and used on another.
    explicit TextSetter(cairo_t* cr);
    ~TextSetter();
    TextSetter(const TextSetter&) = delete;
    TextSetter& operator=(const TextSetter&) = delete;

    // Lays text out in font, on one line unless wrapwidth > 0. The layout
    // stays current until the next call; the same text set again in the
    // same font is not shaped again.
    TextBox Set(Font font, std::string_view text, double wrapwidth = 0, double size = 0);
    // Lays text out on one line of at most width, cut short with an ellipsis.
    TextBox SetOneLine(Font font, std::string_view text, double width);
    // A short text that comes back often (a chord's name, a grid's cell):
    // shaped once for the whole book (at size, when above 0).
    TextBox SetShort(Font font, std::string_view text, double size = 0);
    // The x of the left of the character at byte index of the current layout.
    double XOf(std::size_t index) const;
    // Whether that character runs left to right (not Hebrew or Arabic).
    bool LeftToRightAt(std::size_t index) const;
    // Draws the current layout on cr with its top left corner at (x, y).
    void Draw(cairo_t* cr, double x, double y, double r = 0, double g = 0, double b = 0) const;

    // The size of font, in points.
    static double SizeOf(Font font);

    // The height of one line of font.
    double LineHeight(Font font);

    // Finds and loads every font's faces now rather than at its first text.
    void LoadFonts();

  private:
    struct Cached {
        PangoLayout* layout = nullptr;
        TextBox box;
    };
    PangoLayout* NewLayout(Font font);
    static TextBox BoxOf(PangoLayout* layout, double scale);
    // How much a layout of font is scaled to be size (0: the font's own).
    static double ScaleOf(Font font, double size);

    PangoFontMap* fontmap;
    PangoContext* context;
    PangoLayout* layouts[kFonts];
    // What each layout holds: its text, wrap width and size, and its box.
    std::array<std::string, kFonts> texts;
    std::array<double, kFonts> widths{}, sizes{};
    std::array<TextBox, kFonts> boxes;
    std::array<double, kFonts> lineheights{};
    std::map<std::tuple<int, double, std::string>, Cached> shorts;
    PangoLayout* current = nullptr;
    double scale = 1; // the current layout's
};

} // namespace Print
