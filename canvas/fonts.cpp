// SPDX-License-Identifier: GPL-3.0-or-later
#include "canvas/fonts.h"

#include "model/cp1252.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QtGlobal>

#include <cmath>
#include <map>
#include <memory>

namespace Gfx {
namespace {

constexpr const char* kBoardFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
constexpr const char* kArialFontFile =
    "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf";
// Pixel size at which the mono font has 8-pixel advances, a 15-pixel line and ascent 12.
constexpr int kBoardPixelSize = 13;
constexpr int kBoardAscent = 12;

// The family a font file provides, or the fallback when the file cannot be loaded.
QString LoadFamily(const char* file, const char* fallback) {
    int id = QFontDatabase::addApplicationFont(QString::fromUtf8(file));
    if (id >= 0) {
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        if (!families.isEmpty()) return families.first();
    }
    qWarning("Sorvanto: cannot load the font %s; using %s instead", file, fallback);
    return QString::fromUtf8(fallback);
}

const QString& BoardFamily() {
    static const QString family = LoadFamily(kBoardFontFile, "Monospace");
    return family;
}

const QString& ArialFamily() {
    static const QString family = LoadFamily(kArialFontFile, "Arial");
    return family;
}

// Two-colour glyphs with whole-pixel advances.
void MakeCrisp(QFont& font, QFont::StyleHint hint) {
    // The style hint first: setting it afterwards resets the strategy.
    font.setStyleHint(hint);
    font.setStyleStrategy(QFont::NoAntialias);
    font.setHintingPreference(QFont::PreferFullHinting);
}

std::unique_ptr<BoardGlyphs> RasteriseBoardGlyphs(qreal scale) {
    auto glyphs = std::make_unique<BoardGlyphs>();
    glyphs->width = static_cast<int>(std::ceil(kBoardCellWidth * scale));
    glyphs->height = static_cast<int>(std::ceil(kBoardCellHeight * scale));
    glyphs->rows.assign(256 * static_cast<std::size_t>(glyphs->height), 0);
    const QFont font = BoardFont();
    // The font drawn at the device's resolution, not a small glyph enlarged.
    QImage cell(glyphs->width, glyphs->height, QImage::Format_RGB32);
    cell.setDevicePixelRatio(scale);
    for (int byte = 0; byte < 256; ++byte) {
        // Control bytes have no picture; they show as blank cells.
        if (byte < 0x20 || byte == 0x7F) continue;
        const char32_t code = Cp1252::ToUnicode(static_cast<unsigned char>(byte));
        if (code >= 0x80 && code < 0xA0) continue;
        cell.fill(Qt::black);
        {
            QPainter p(&cell);
            p.setFont(font);
            p.setPen(Qt::white);
            p.drawText(QPoint(0, kBoardAscent), QString::fromUcs4(&code, 1));
        }
        for (int y = 0; y < glyphs->height; ++y) {
            std::uint64_t row = 0;
            for (int x = 0; x < glyphs->width; ++x)
                if (qGreen(cell.pixel(x, y)) >= 128) row |= std::uint64_t(1) << x;
            glyphs->rows[static_cast<std::size_t>(byte * glyphs->height + y)] = row;
        }
    }
    return glyphs;
}

} // namespace

bool FontsAvailable() {
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance());
}

QFont BoardFont() {
    QFont font(BoardFamily());
    font.setPixelSize(kBoardPixelSize);
    MakeCrisp(font, QFont::TypeWriter);
    font.setFixedPitch(true);
    return font;
}

QFont ArialFont(int height) {
    static std::map<int, int> pixelsizes;
    auto it = pixelsizes.find(height);
    if (it == pixelsizes.end()) {
        // No pixel size gives every line height, so take the largest that fits.
        int best = 1;
        for (int px = std::max(1, height); px >= 1; --px) {
            QFont probe(ArialFamily());
            probe.setPixelSize(px);
            MakeCrisp(probe, QFont::SansSerif);
            if (QFontMetrics(probe).height() <= height) {
                best = px;
                break;
            }
        }
        it = pixelsizes.emplace(height, best).first;
    }
    QFont font(ArialFamily());
    font.setPixelSize(it->second);
    MakeCrisp(font, QFont::SansSerif);
    return font;
}

const BoardGlyphs& BoardGlyphsAt(qreal scale) {
    // A window meets one or two scales in its life: keep each one drawn.
    static std::map<qreal, std::unique_ptr<BoardGlyphs>> sets;
    auto& glyphs = sets[scale];
    if (!glyphs) glyphs = RasteriseBoardGlyphs(scale);
    return *glyphs;
}

} // namespace Gfx
