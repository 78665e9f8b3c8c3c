// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/arialfont.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QStringList>

namespace {

QString SansFamily() {
    static const QString family = [] {
        const int id = QFontDatabase::addApplicationFont(
            "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf");
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        // Without the file, let fontconfig find its Arial substitute.
        return families.isEmpty() ? QString("Arial") : families.first();
    }();
    return family;
}

} // namespace

QFont AboutArialFont(int height, bool antialias) {
    QFont font(SansFamily());
    font.setStyleHint(QFont::SansSerif);
    font.setStyleStrategy(antialias ? QFont::PreferDefault : QFont::NoAntialias);
    // The largest pixel size whose line height does not exceed the cell height.
    int size = 1;
    for (int p = 1; p <= height; ++p) {
        font.setPixelSize(p);
        if (QFontMetrics(font).height() <= height) size = p;
    }
    font.setPixelSize(size);
    return font;
}
