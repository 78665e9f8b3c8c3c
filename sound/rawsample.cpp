// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/rawsample.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

namespace Midas {

std::vector<std::int16_t> DecodeRawSample(const std::string& bytes, int sampleType) {
    const bool wide = sampleType & 1, isSigned = sampleType & 2, little = sampleType & 4;
    std::vector<std::int16_t> frames;
    if (!wide) {
        frames.reserve(bytes.size());
        for (unsigned char b : bytes) {
            const int v = isSigned ? static_cast<signed char>(b) : b - 128;
            frames.push_back(static_cast<std::int16_t>(v * 256));
        }
        return frames;
    }
    frames.reserve(bytes.size() / 2);
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const unsigned lo = static_cast<unsigned char>(bytes[little ? i : i + 1]);
        const unsigned hi = static_cast<unsigned char>(bytes[little ? i + 1 : i]);
        const unsigned u = (hi << 8) | lo;
        const int v = isSigned ? static_cast<std::int16_t>(u) : static_cast<int>(u) - 32768;
        frames.push_back(static_cast<std::int16_t>(v));
    }
    return frames;
}

bool ReadRawSample(const std::string& fileName, int sampleType, std::vector<std::int16_t>& frames,
                   std::string& error) {
    if (sampleType < 0 || sampleType > kSampleTypeMax) {
        error = "Invalid sample type " + std::to_string(sampleType) + " (0 to 7)";
        return false;
    }
    std::ifstream in(fileName, std::ios::binary | std::ios::ate);
    if (!in) {
        error = "Cannot open sample file \"" + fileName + "\": " + std::strerror(errno);
        return false;
    }
    const std::streamoff size = in.tellg();
    if (size < 0 || static_cast<std::uint64_t>(size) > kMaxSampleFileBytes) {
        error = "Sample file \"" + fileName + "\" is too large or cannot be read";
        return false;
    }
    in.seekg(0);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    if (size > 0 && !in.read(bytes.data(), size)) {
        error = "Cannot read sample file \"" + fileName + "\"";
        return false;
    }
    frames = DecodeRawSample(bytes, sampleType);
    return true;
}

} // namespace Midas
