// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "sound/layer.h"

#include <array>
#include <cstdint>
#include <functional>

// The sound's lifetime and the strummed chord. Everything here runs on the
// window thread; the layer mixes on its own thread once started.
namespace Sound {

constexpr std::uint32_t kNoPlayHandle = 0xFFFFFFFF; // -1: nothing started on the string

extern std::array<MIDASsample, 7> samples;               // 1..6: the sample of each string
extern std::array<MIDASsamplePlayHandle, 7> playhandles; // 1..6: the last sound of each string
extern int strumstring; // the string struck at the next tick; 0 when idle

// The open note each string's sample sounds at the base rate: E B G D A E.
constexpr std::array<int, 7> kStdNote{0, 5, 12, 8, 3, 10, 5};
// Equal-tempered semitones above 110 Hz; only their ratios matter.
constexpr std::array<double, 12> kBaseFreq{110.0,   116.541, 123.471, 130.813, 138.591, 146.832,
                                           155.563, 164.814, 174.614, 184.997, 195.998, 207.652};
// Kept at seven decimals: rates must come out exactly as the samples were made for.
constexpr double kRateFactor = 100.2272727;
constexpr int kMinRate = 5000;
constexpr int kMaxRate = 44100;

// The program's set-up calls, from MIDASstartup to the effect channels,
// with the output device or without one (device false: the layer mixes
// only when asked). False at the first call that fails; the layer then
// holds its error.
bool StartLayer(SoundLayer& layer, bool device);

// Starts the layer and loads "1.snd" .. "6.snd" from the working directory.
// A failing set-up call ends the program through SoundError.
void InitSound();
// Stops what still sounds, frees the samples and closes the layer.
void CloseSound();
// Shows "MIDAS error: " and the layer's message, closes the layer and ends
// the program with status 1.
void SoundError();
// Strikes the strings from 6 to 1, one per tick of the strum timer.
void StartStrum();
// The strum timer's tick: strikes the next string.
void StrumTick();
// Playback rate that moves the string's sample to its fretted note.
int NoteRate(int string);

// The strum timer (Timer1 of the main window, 25 ms, precise), which paces the strum: the
// window installs a function that starts or stops it. It is only called when
// the timer's state changes, so a running strum keeps its rhythm.
extern std::function<void(bool)> setStrumTimerEnabled;

// Puts the sound state back as it is at program start (for tests).
void ResetSoundState();
void ResetStrumTimer();

} // namespace Sound
