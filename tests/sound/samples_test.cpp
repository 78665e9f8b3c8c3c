// SPDX-License-Identifier: GPL-3.0-or-later
// The six string samples the build makes: each sounds its open string's
// note at the base rate and rings like a plucked string.
#include "tests/sound/analysis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

namespace {

constexpr double kBaseRate = 11025; // 110 Hz times the rate factor, rounded

struct OpenString {
    int string;
    int midi;
};

void PrintTo(const OpenString& c, std::ostream* os) {
    *os << "string " << c.string;
}

class SampleFile : public ::testing::TestWithParam<OpenString> {};

std::string SamplePath(int s) {
    return std::string(SORVANTO_DATA_DIR) + "/" + std::to_string(s) + ".snd";
}

TEST_P(SampleFile, SoundsItsOpenNoteWithinFiveCents) {
    const auto [s, midi] = GetParam();
    const auto x = SoundCheck::ReadPcm16(SamplePath(s));
    ASSERT_GT(x.size(), kBaseRate) << SamplePath(s);
    const double want = SoundCheck::NoteHz(midi);
    // Measured after the pluck has settled, over a quarter of a second.
    const double hz = SoundCheck::EstimatePitch(x, kBaseRate, want, 1500, 2750);
    EXPECT_NEAR(SoundCheck::Cents(hz, want), 0.0, 5.0) << "string " << s << ": " << hz << " Hz";
}

TEST_P(SampleFile, RingsAndDiesAwayOverTwoToThreeSeconds) {
    const int s = GetParam().string;
    const auto x = SoundCheck::ReadPcm16(SamplePath(s));
    const auto at = [&](double sec) {
        return SoundCheck::Rms(x, static_cast<std::size_t>(sec * kBaseRate), 1100);
    };
    const double start = at(0.05);
    EXPECT_GT(start, 2000.0) << "a pluck is loud";
    const auto db = [&](double sec) { return 20 * std::log10(at(sec) / start); };
    EXPECT_GT(db(1.0), -30.0) << "still ringing after a second";
    EXPECT_LT(db(2.0), -15.0) << "fading by two seconds";
    EXPECT_LT(db(2.85), -45.0) << "silent by the end";
    EXPECT_LE(std::filesystem::file_size(SamplePath(s)), 300u * 1024) << "small";
}

INSTANTIATE_TEST_SUITE_P(Strings, SampleFile,
                         ::testing::Values(OpenString{1, 64}, OpenString{2, 59}, OpenString{3, 55},
                                           OpenString{4, 50}, OpenString{5, 45}, OpenString{6, 40}),
                         [](const auto& info) {
                             return "String" + std::to_string(info.param.string);
                         });

} // namespace
