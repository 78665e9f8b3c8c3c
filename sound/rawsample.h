// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Raw sample files: nothing but the sample frames, mono, no header. The
// sample type is a sum of flags:
//   1  16-bit frames (else 8-bit)
//   2  signed values (else unsigned, centred on 128 or 32768)
//   4  little-endian byte order (16-bit only; else big-endian)
// so type 7 is 16-bit signed little-endian, the form of the string samples.
// A trailing odd byte of a 16-bit file is ignored. The rate is not in the
// file: a sample sounds at whatever rate it is played.
namespace Sound {

constexpr int kSampleTypeMax = 7;
constexpr std::size_t kMaxSampleFileBytes = 64u << 20;

// Turns raw bytes of the given type into 16-bit signed frames.
std::vector<std::int16_t> DecodeRawSample(const std::string& bytes, int sampleType);

// Reads and decodes a file; false with a readable error text when it cannot.
bool ReadRawSample(const std::string& fileName, int sampleType, std::vector<std::int16_t>& frames,
                   std::string& error);

} // namespace Sound
