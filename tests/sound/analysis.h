// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Measuring what the sound layer and the samples produce.
namespace SoundCheck {

// Frequency of the note with this MIDI number (A4 = 69 = 440 Hz).
double NoteHz(int midi);
// Distance of hz from ref in cents.
double Cents(double hz, double ref);

// Fundamental of x[start, start + length) near guessHz (within a few
// semitones), by normalised autocorrelation, interpolated and refined over
// several periods.
double EstimatePitch(const std::vector<double>& x, double rate, double guessHz, std::size_t start,
                     std::size_t length);

// RMS of x[start, start + length).
double Rms(const std::vector<double>& x, std::size_t start, std::size_t length);

// 16-bit little-endian values of a file, as doubles; every channel-th value from offset.
std::vector<double> ReadPcm16(const std::string& path, int channels = 1, int channel = 0);

} // namespace SoundCheck
