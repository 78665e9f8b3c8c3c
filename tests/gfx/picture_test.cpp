// SPDX-License-Identifier: GPL-3.0-or-later
// The whole picture of the main window against a reference image, pixel for
// pixel. Set SORVANTO_UPDATE_REFERENCE=1 to write a new reference after a
// deliberate change of the drawing; look at it before committing it.
#include "gfx/gfx.h"
#include "model/globals.h"
#include "tests/common/canvas_fixture.h"
#include "tests/gfx/pixels.h"

#include <QImage>

#include <cstdlib>
#include <string>

namespace {

using namespace Gfx;

const std::string kReference = SORVANTO_SOURCE_DIR "/tests/gfx/window-ref.png";
const std::string kActual = SORVANTO_SOURCE_DIR "/tests/gfx/window-actual.png";

// The window as it shows C major from x32010, with a chord of the keyboard's
// own and a scale name, so that every primitive appears at least once.
void DrawWindow() {
    DrawFretboard();
    DrawKeyboard();
    for (int s = 1; s <= 6; ++s) WriteText(685, 23 * s + 12, Globals::notename[Globals::tuning[s]]);
    WriteLabel(33, 358, "Root");
    WriteLabel(87, 358, "Basic Chords");
    WriteLabel(195, 358, "Basic Scales");
    WriteLabel(304, 358, "Basic Tunings");
    WriteLabel(411, 358, "Chord");
    WriteLabel(411, 411, "Inversion");
    WriteLabel(411, 464, "Scale");
    WriteChordBox("C");
    WriteInversionBox("Em/C");
    WriteScaleBox("C# Dim\xBA 7");
    for (int s = 1; s <= 6; ++s) {
        const int f = Globals::fret[s];
        if (f > 0) DrawDot(f, s);
        if (f == 0) WriteText(7, 23 * s + 12, Globals::notename[Globals::tuning[s]]);
    }
    DrawDot(13, 3); // G#, a two-character name
    for (int k : {13, 17, 20, 26, 40}) LightKey(k);
}

class Picture : public CanvasTest {};

TEST_F(Picture, MatchesTheReferenceImage) {
    DrawWindow();
    const QImage& actual = canvas->image();
    if (std::getenv("SORVANTO_UPDATE_REFERENCE")) {
        ASSERT_TRUE(actual.save(QString::fromStdString(kReference)));
        GTEST_SKIP() << "wrote " << kReference;
    }
    QImage expected(QString::fromStdString(kReference));
    ASSERT_FALSE(expected.isNull()) << "cannot read " << kReference;
    const auto result = SameImage(expected.convertToFormat(QImage::Format_RGB32), actual);
    if (!result) {
        actual.save(QString::fromStdString(kActual));
        ADD_FAILURE() << result.message() << "\nthe drawing is in " << kActual;
    } else {
        std::remove(kActual.c_str());
    }
}

} // namespace
