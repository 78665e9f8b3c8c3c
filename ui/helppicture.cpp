// SPDX-License-Identifier: GPL-3.0-or-later
// The help picture is drawn by the program itself at start-up, in white on
// black with antialiasing off everywhere, so it holds exactly two colours.
#include "ui/helppicture.h"

#include "canvas/fonts.h"
#include "gfx/board.h"
#include "logic/diagrams.h"

#include <QFontMetrics>
#include <QPainter>
#include <QtMath>

#include <array>
#include <cmath>
#include <vector>

namespace {

const QColor kInk = Qt::white;
const QColor kGround = Qt::black;

// The board font, smaller: the Diagrams window's text in miniature.
QFont MonoFont(int pixelSize) {
    QFont font = Gfx::BoardFont();
    font.setPixelSize(pixelSize);
    return font;
}

// Sans-serif text of the given cell height, one bit deep.
QFont Sans(int height) {
    return Gfx::ArialFont(height);
}

// Text with its cell's top-left corner at (x, top).
void Text(QPainter& p, int x, int top, const QString& text, const QFont& font, QColor colour) {
    p.setFont(font);
    p.setPen(colour);
    p.drawText(x, top + QFontMetrics(font).ascent(), text);
}

int TextWidth(const QString& text, const QFont& font) {
    return QFontMetrics(font).horizontalAdvance(text);
}

// A rectangle with a one-pixel border: x = l..r-1, y = t..b-1.
void Box(QPainter& p, const QRect& r, QColor border, QColor fill) {
    p.fillRect(r, border);
    if (r.width() > 2 && r.height() > 2) p.fillRect(r.adjusted(1, 1, -1, -1), fill);
}

// A line one window pixel wide at any scale (a cosmetic pen is one device
// pixel wide, which would thin the lines on a dense screen).
QPen LinePen(const QPainter& p, QColor colour) {
    const qreal scale = p.device()->devicePixelRatioF();
    QPen pen(colour, scale == 1 ? 0 : 1);
    pen.setCapStyle(Qt::SquareCap);
    return pen;
}

void Line(QPainter& p, QPoint a, QPoint b, QColor colour) {
    p.setPen(LinePen(p, colour));
    p.drawLine(a, b);
}

// A title bar in white with the caption centred in black; the buttons at the
// right end, their rectangles returned left to right.
std::vector<QRect> TitleBar(QPainter& p, const QRect& bar, const QString& title, bool minimise) {
    p.fillRect(bar, kInk);
    const QFont font = Sans(12);
    Text(p, bar.center().x() - TextWidth(title, font) / 2, bar.top(), title, font, kGround);
    std::vector<QRect> buttons;
    const int size = bar.height() - 4;
    int x = bar.right() - 2 - size;
    QRect close(x + 1, bar.top() + 2, size, size);
    if (minimise) buttons.push_back(QRect(x - size - 2, bar.top() + 2, size, size));
    buttons.push_back(close);
    for (const QRect& b : buttons) Box(p, b, kGround, kInk);
    // The close button's cross and the minimise button's bar.
    Line(p, close.topLeft() + QPoint(2, 2), close.bottomRight() - QPoint(2, 2), kGround);
    Line(p, close.topRight() + QPoint(-2, 2), close.bottomLeft() + QPoint(2, -2), kGround);
    if (minimise) {
        const QRect& m = buttons.front();
        Line(p, QPoint(m.left() + 2, m.bottom() - 2), QPoint(m.right() - 2, m.bottom() - 2),
             kGround);
    }
    return buttons;
}

// A caption in white, with a line from the caption's edge to the part it names
// and a small square on that part.
void Caption(QPainter& p, QPoint at, const QString& text, QPoint target) {
    const QFont font = Sans(12);
    const int w = TextWidth(text, font), h = QFontMetrics(font).height();
    Text(p, at.x(), at.y(), text, font, kInk);
    const QRect box(at.x() - 2, at.y(), w + 4, h);
    // Leave the caption from the side facing the target.
    QPoint from;
    if (target.x() > box.right())
        from = QPoint(box.right(), box.center().y());
    else if (target.x() < box.left())
        from = QPoint(box.left(), box.center().y());
    else if (target.y() < box.top())
        from = QPoint(box.center().x(), box.top());
    else
        from = QPoint(box.center().x(), box.bottom());
    Line(p, from, target, kInk);
    Box(p, QRect(target - QPoint(1, 1), QSize(3, 3)), kInk, kInk);
}

// One text chord diagram in the Diagrams window's layout, strings 6 to 1
// from the left.
std::array<QString, 6> ChordDiagram(const char* name, const std::array<int, 6>& frets) {
    std::array<int, 7> bystring{};
    for (int s = 1; s <= 6; ++s) bystring[static_cast<std::size_t>(s)] = frets[6 - s];
    const auto pieces = Logic::ChordDiagramPieces(bystring, name);
    std::array<QString, 6> rows;
    for (std::size_t i = 0; i < rows.size(); ++i) rows[i] = QString::fromStdString(pieces[i]);
    return rows;
}

struct MenuItems {
    QPoint first, second; // centres of the first two menu items
};

// The Diagrams window: title bar, its menu, and a white text area holding the
// tuning header, a band of chord diagrams and a scale list.
MenuItems DiagramsWindow(QPainter& p, const QRect& outer) {
    Box(p, outer, kInk, kGround);
    TitleBar(p, QRect(outer.left() + 1, outer.top() + 1, outer.width() - 2, 13), "Diagrams", true);
    const QFont menuFont = Sans(12);
    const int menuTop = outer.top() + 15;
    const QString save = "Save", clear = "Clear";
    const int saveX = outer.left() + 6, clearX = saveX + TextWidth(save, menuFont) + 10;
    Text(p, saveX, menuTop, save, menuFont, kInk);
    Text(p, clearX, menuTop, clear, menuFont, kInk);
    const int textTop = menuTop + 14;
    const QRect memo(outer.left() + 3, textTop, outer.width() - 6, outer.bottom() - textTop - 2);
    p.fillRect(memo, kInk);

    const QFont mono = MonoFont(8);
    const int lh = QFontMetrics(mono).height();
    std::vector<QString> lines = {"E A D G B E", ""};
    const std::array<QString, 6> empty{};
    std::array<QString, 6> band = empty;
    const std::pair<const char*, std::array<int, 6>> chords[] = {
        {"C", {-1, 3, 2, 0, 1, 0}},
        {"Am", {-1, 0, 2, 2, 1, 0}},
        {"F", {1, 3, 3, 2, 1, 1}},
        {"G", {3, 2, 0, 0, 0, 3}},
    };
    for (const auto& [name, frets] : chords) {
        const auto d = ChordDiagram(name, frets);
        for (int i = 0; i < 6; ++i) band[i] += d[i];
    }
    lines.insert(lines.end(), band.begin(), band.end());
    lines.insert(lines.end(), {"", "", "C Major", "F Major", "G Major", "A Minor pent."});
    p.setClipRect(memo.adjusted(0, 0, -1, -1));
    int y = memo.top() + 1;
    for (const QString& line : lines) {
        Text(p, memo.left() + 3, y, line, mono, kGround);
        y += lh;
    }
    p.setClipping(false);
    return {QPoint(saveX + TextWidth(save, menuFont) / 2, menuTop + 1),
            QPoint(clearX + TextWidth(clear, menuFont) / 2, menuTop + 1)};
}

// The main window drawn at a reduced scale, its client area mapped from the
// real window's pixels.
struct MainWindowSketch {
    QRect outer;
    QPoint client;
    double scale;
    std::vector<QRect> titleButtons;
    QPoint menuMode, menuAbout;

    QPoint Map(int x, int y) const {
        return client + QPoint(int(std::lround(x * scale)), int(std::lround(y * scale)));
    }
    // A rectangle of the real window (right and bottom exclusive) mapped.
    QRect MapRect(const Board::Box& b) const {
        return QRect(Map(b.left, b.top), Map(b.right, b.bottom) - QPoint(1, 1));
    }
};

MainWindowSketch MainWindow(QPainter& p, QPoint topLeft, double scale) {
    MainWindowSketch m;
    m.scale = scale;
    const int cw = int(std::lround(Board::kWidth * scale));
    const int ch = int(std::lround(Board::kHeight * scale));
    m.outer = QRect(topLeft, QSize(cw + 2, ch + 2 + 13 + 14));
    Box(p, m.outer, kInk, kGround);
    const QRect bar(m.outer.left() + 1, m.outer.top() + 1, m.outer.width() - 2, 13);
    m.titleButtons = TitleBar(p, bar, "Sorvanto 32", true);

    const QFont menuFont = Sans(12);
    const int menuTop = bar.bottom() + 1;
    int x = m.outer.left() + 6;
    std::vector<QPoint> items;
    for (const QString item : {"Mode", "About", "Help"}) {
        Text(p, x, menuTop, item, menuFont, kInk);
        items.push_back(QPoint(x + TextWidth(item, menuFont) / 2, menuTop + 1));
        x += TextWidth(item, menuFont) + 10;
    }
    m.menuMode = QPoint(m.outer.left() + 3, menuTop + 7); // reached from the left

    m.menuAbout = items[1];
    const int sep = menuTop + 14;
    Line(p, QPoint(m.outer.left() + 1, sep), QPoint(m.outer.right() - 1, sep), kInk);
    m.client = QPoint(m.outer.left() + 1, sep + 1);

    // The fretboard with the C7 fingering x32310.
    using Board::kFretboard;
    Box(p, m.MapRect(kFretboard), kInk, kGround);
    for (int i = 2; i <= 24; ++i)
        Line(p, m.Map(Board::FretLeft(i), kFretboard.top),
             m.Map(Board::FretLeft(i), kFretboard.bottom - 1), kInk);
    for (int s = 1; s <= 6; ++s)
        Line(p, m.Map(kFretboard.left, Board::StringY(s)),
             m.Map(kFretboard.right - 1, Board::StringY(s)), kInk);
    const int fingering[7] = {0, 0, 1, 3, 2, 3, -1};
    for (int s = 1; s <= 6; ++s) {
        const int f = fingering[s];
        if (f <= 0) continue;
        const QPoint c = m.Map(Board::FretLeft(f) + 14, Board::StringY(s));
        p.setPen(LinePen(p, kInk));
        p.setBrush(kInk);
        p.drawEllipse(c, 3, 3);
    }
    // The tuning column right of the board.
    const QFont tiny = Sans(9);
    const char* open[7] = {"", "E", "B", "G", "D", "A", "E"};
    for (int s = 1; s <= 6; ++s) {
        const QPoint at = m.Map(Board::kTuningX, Board::StringY(s));
        Text(p, at.x(), at.y() - 4, open[s], tiny, kInk);
    }

    // The keyboard: 24 white keys, the black keys over them, C7 lit.
    using Board::kKeyboard;
    const QRect keys = m.MapRect(kKeyboard);
    p.fillRect(keys, kInk);
    const int white = Board::kWhiteKeyStep;
    for (int j = 1; j < 24; ++j)
        Line(p, m.Map(kKeyboard.left + white * j, kKeyboard.top),
             m.Map(kKeyboard.left + white * j, kKeyboard.bottom - 1), kGround);
    for (int key = 1; key <= 41; ++key) {
        const Board::KeyPlace& place = Board::kKeyPlaces[(key - 1) % 12 + 1];
        if (place.shape != Board::KeyShape::Black) continue;
        const int bx = kKeyboard.left + Board::kOctaveWidth * ((key - 1) / 12) + place.offset;
        p.fillRect(m.MapRect({bx + Board::kBlackKeyInset, kKeyboard.top, bx + Board::kBlackKeyEnd,
                              Board::kKeySeamY + 1}),
                   kGround);
    }
    p.setPen(LinePen(p, kGround));
    p.setBrush(kGround);
    for (int whiteKey : {7, 9, 11}) { // C, E, G of the second octave
        const QPoint c = m.Map(kKeyboard.left + white * whiteKey + 14, 320);
        p.drawEllipse(c, 2, 2);
    }
    p.setPen(LinePen(p, kInk));
    p.setBrush(kInk);
    p.drawEllipse(
        m.Map(kKeyboard.left + Board::kOctaveWidth + Board::kKeyPlaces[11].offset + 13, 270), 2,
        2); // A#, a black key
    p.setBrush(Qt::NoBrush);

    // The four lists, their first items selected, and the three name boxes.
    for (const Board::Box& list :
         {Board::kRootList, Board::kChordList, Board::kScaleList, Board::kTuningList}) {
        const QRect r = m.MapRect(list);
        Box(p, r, kInk, kGround);
        p.fillRect(QRect(r.left() + 2, r.top() + 2, r.width() - 4, 4), kInk);
        for (int y = r.top() + 8; y + 2 < r.bottom(); y += 6)
            Line(p, QPoint(r.left() + 3, y), QPoint(r.right() - 3 - (y % 4) * 2, y), kInk);
    }
    const char* boxes[3] = {"C7", "Edim/C", "Major"};
    const QFont boxFont = Sans(11);
    const Board::Box nameboxes[3] = {Board::kChordBox, Board::kInversionBox, Board::kScaleBox};
    for (int i = 0; i < 3; ++i) {
        Box(p, m.MapRect(nameboxes[i]), kInk, kGround);
        const QPoint at = m.Map(nameboxes[i].left + Board::kBoxTextLeft, nameboxes[i].top);
        Text(p, at.x(), at.y() + 1, boxes[i], boxFont, kInk);
    }
    return m;
}

void KeyHints(QPainter& p, QPoint at) {
    const QFont font = Sans(12);
    const std::pair<const char*, const char*> hints[] = {
        {"D", "diagram"},
        {"A", "all chords"},
        {"F", "filter"},
        {"C", "clear"},
        {"S", "scales"},
        {"Arrow keys", "show positions"},
        {"Numpad 0", "change mode"},
        {"Shift / Ctrl", "convert chord"},
        {"Backspace", "inversions"},
        {"Return", "play current chord"},
    };
    int y = at.y();
    for (const auto& [key, what] : hints) {
        Text(p, at.x(), y, key, font, kInk);
        Text(p, at.x() + 70, y, QString("- ") + what, font, kInk);
        y += 13;
    }
}

} // namespace

QImage HelpPicture(qreal scale) {
    // The same picture at the screen's resolution: text and lines are drawn at
    // that size, not enlarged afterwards.
    QImage image(qCeil(kHelpPictureWidth * scale), qCeil(kHelpPictureHeight * scale),
                 QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    image.fill(kGround);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, false);

    const MenuItems menu = DiagramsWindow(p, QRect(8, 24, 246, 150));
    Caption(p, QPoint(8, 4), "save", menu.first);
    Caption(p, QPoint(60, 4), "clear", menu.second);

    const MainWindowSketch m = MainWindow(p, QPoint(150, 160), 0.38);
    Caption(p, QPoint(336, 142), "minimize", m.titleButtons.front().center());
    Caption(p, QPoint(410, 142), "quit", m.titleButtons.back().center());
    Caption(p, QPoint(112, 182), "mode", m.menuMode);
    Caption(p, QPoint(262, 142), "about", m.menuAbout);
    Caption(p, QPoint(432, 196), "change", m.Map(690, 65));
    Text(p, 432, 209, "tuning", Sans(12), kInk);
    Caption(p, QPoint(40, 236), "press strings", m.Map(120, 100));
    Caption(p, QPoint(50, 290), "press keys", m.Map(60, 300));
    Caption(p, QPoint(150, 404), "choose or use shortkeys", m.Map(150, 507));
    // The boxes' captions point at the middle of their right edges.
    auto boxEdge = [&m](const Board::Box& b) { return m.Map(b.right, b.top + b.Height() / 2); };
    Caption(p, QPoint(432, 330), "current chord", boxEdge(Board::kChordBox));
    Caption(p, QPoint(432, 352), "1st inversion", boxEdge(Board::kInversionBox));
    Caption(p, QPoint(432, 374), "scale", boxEdge(Board::kScaleBox));

    KeyHints(p, QPoint(290, 8));
    return image;
}
