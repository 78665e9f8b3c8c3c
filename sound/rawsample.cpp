// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/rawsample.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Sound {

// Loads headerless sample files as 16-bit signed frames. ReadRawSample reads the whole file into
// memory and hands the bytes to DecodeRawSample, which needs no file itself. A non-empty error
// text marks a failed read, so the caller passes error in empty; frames is replaced only on
// success.
std::vector<std::int16_t> DecodeRawSample(const std::string& bytes, int sampleType) {
    const bool wide = sampleType & 1, isSigned = sampleType & 2, little = sampleType & 4;
    std::vector<std::int16_t> frames;
    if (!wide) {
        frames.reserve(bytes.size());
        for (unsigned char b : bytes) {
            // Both forms end up centred on 0 and are scaled to 16 bits: unsigned 128 gives 0, 255
            // gives 127 * 256 = 32512, and 0 gives -32768.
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
        // The bytes 00 80 in little-endian order make u = 32768, which is -32768 as a signed value
        // but 0, the centre, as an unsigned one.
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
    // Only a regular file is a sample: a FIFO or a device could block or never end.
    const int fd = ::open(fileName.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        error = "Cannot open sample file \"" + fileName + "\": " + std::strerror(errno);
        return false;
    }
    struct stat st {};
    // Asks the open descriptor, not the path, so the file checked is the file read.
    const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    std::string bytes;
    if (regular && static_cast<std::uint64_t>(st.st_size) <= kMaxSampleFileBytes) {
        bytes.resize(static_cast<std::size_t>(st.st_size));
        std::size_t got = 0;
        // A read may return fewer bytes than asked or be interrupted by a signal, so it repeats
        // until the buffer is full. An end of file before that means the file shrank after fstat,
        // and counts as a failure.
        while (got < bytes.size()) {
            const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            got += static_cast<std::size_t>(n);
        }
        if (got < bytes.size()) error = "Cannot read sample file \"" + fileName + "\"";
    }
    ::close(fd);
    // The refusals wait until here so that one close serves every path.
    if (!regular) {
        error = "Cannot open sample file \"" + fileName + "\": not a regular file";
        return false;
    }
    if (static_cast<std::uint64_t>(st.st_size) > kMaxSampleFileBytes) {
        error = "Sample file \"" + fileName + "\" is too large or cannot be read";
        return false;
    }
    if (!error.empty()) return false;
    frames = DecodeRawSample(bytes, sampleType);
    return true;
}

} // namespace Sound
