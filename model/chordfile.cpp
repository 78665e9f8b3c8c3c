// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/chordfile.h"

#include "model/globals.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <span>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace Globals {
namespace {

constexpr char kCtrlZ = 26;

// Reads the library's bytes in pieces: from memory, or from an open file.
class ByteSource {
  public:
    explicit ByteSource(std::string_view bytes) : memory_(bytes) {}
    explicit ByteSource(int fd) : fd_(fd), buffer_(1 << 16) {}

    // The next byte, or nothing at the end of the bytes, after the limit or
    // on a read error (Cut() tells these apart from a proper end).
    std::optional<char> Next() {
        if (pos_ == end_ && !Refill()) return std::nullopt;
        ++taken_;
        return fd_ < 0 ? memory_[pos_++] : buffer_[pos_++];
    }
    bool Cut() const { return cut_; }
    // The system's reason when a read failed (the text is then cut too).
    int ReadError() const { return readerror_; }

  private:
    bool Refill() {
        if (cut_ || done_) return false;
        if (taken_ == kMaxLibraryBytes) {
            // One byte past the limit tells a file of exactly the limit from a longer one.
            char probe;
            cut_ = fd_ < 0 ? memory_.size() > taken_ : ReadSome(&probe, 1) != 0;
            return false;
        }
        const std::size_t room = kMaxLibraryBytes - taken_;
        if (fd_ < 0) {
            end_ = std::min(memory_.size(), taken_ + room);
            if (end_ == pos_) done_ = true;
            return !done_;
        }
        pos_ = 0;
        end_ = ReadSome(buffer_.data(), std::min(buffer_.size(), room));
        if (end_ == 0) done_ = true;
        return !done_;
    }
    // A read error ends the text as a cut does: the library is not whole.
    std::size_t ReadSome(char* to, std::size_t size) {
        for (;;) {
            const ssize_t n = ::read(fd_, to, size);
            if (n >= 0) return static_cast<std::size_t>(n);
            if (errno == EINTR) continue;
            readerror_ = errno;
            cut_ = true;
            return 0;
        }
    }

    std::string_view memory_;
    int fd_ = -1;
    std::vector<char> buffer_;
    std::size_t pos_ = 0, end_ = 0, taken_ = 0;
    bool cut_ = false, done_ = false;
    int readerror_ = 0;
};

// Reads the library's text one character at a time; past the end every read
// yields Ctrl-Z. The text ends at the first Ctrl-Z, and a line feed without
// its carriage return (a file saved on Linux) gets one, so that such a file
// reads exactly like its CR LF twin.
class CharReader {
  public:
    explicit CharReader(ByteSource& source) : source_(source) {}
    bool Eof() { return !pendinglf_ && !Peek(); }
    char Read() {
        if (pendinglf_) {
            pendinglf_ = false;
            return '\n';
        }
        if (!Peek()) return kCtrlZ;
        peeked_ = false;
        const char c = next_;
        const bool lonelf = c == '\n' && previous_ != '\r';
        previous_ = c;
        if (!lonelf) return c;
        pendinglf_ = true;
        return '\r';
    }
    // Reads until a character of markers has been read or the text has ended;
    // returns that marker, or Ctrl-Z when none came.
    char SkipTo(std::string_view markers) {
        while (!Eof()) {
            char c = Read();
            if (markers.find(c) != std::string_view::npos) return c;
        }
        return kCtrlZ;
    }

  private:
    bool Peek() {
        if (peeked_) return true;
        if (ended_) return false;
        const auto c = source_.Next();
        if (!c || *c == kCtrlZ) {
            ended_ = true;
            return false;
        }
        next_ = *c;
        peeked_ = true;
        return true;
    }

    ByteSource& source_;
    char next_ = 0, previous_ = 0;
    bool peeked_ = false, pendinglf_ = false, ended_ = false;
};

enum class Fault { kNone, kAmount, kValue };

// Once a value's magnitude passes this it can never come back into 1..12, so
// holding it there gives the same verdict as exact arithmetic, without overflow.
constexpr std::int64_t kSaturation = 1'000'000'000;

// Reads one entry after its marker: the name up to the first comma, then
// values.size() values. Every character of a value is taken into it, digit or
// not, until a comma or a carriage return; the end of the text ends a value as
// a carriage return does.
Fault ReadEntry(CharReader& in, std::string& name, std::span<int> values) {
    // The first character after the marker belongs to the name even when it is a comma.
    if (in.Eof()) return Fault::kAmount;
    name += in.Read();
    for (;;) {
        if (in.Eof()) return Fault::kAmount;
        char c = in.Read();
        if (c == ',') break;
        name += c;
    }
    if (in.Eof()) return Fault::kAmount;
    char c = in.Read();
    for (std::size_t k = 0; k < values.size(); ++k) {
        const bool last = k + 1 == values.size();
        std::int64_t value = 0;
        bool endedbycr = false;
        for (;;) {
            value = (value + static_cast<unsigned char>(c) - 48) * 10;
            value = std::clamp(value, -kSaturation, kSaturation);
            if (in.Eof()) {
                endedbycr = true;
                break;
            }
            c = in.Read();
            if (c == ',' || c == '\r') {
                endedbycr = c == '\r';
                break;
            }
        }
        if (endedbycr && !last) return Fault::kAmount;
        // The character after the separator: the next value's first, or after
        // the last value dropped unseen (a marker standing there is missed).
        const bool nextmissing = !last && in.Eof();
        c = in.Read();
        value /= 10;
        values[k] = static_cast<int>(value);
        if (value < 1 || value > 12) return Fault::kValue;
        if (nextmissing) return Fault::kAmount;
    }
    return Fault::kNone;
}

std::optional<std::string> Message(Fault f, const char* section, const std::string& name) {
    if (f == Fault::kAmount)
        return std::string("Invalid amount of data ! ") + section + ": " + name;
    if (f == Fault::kValue) return std::string("Invalid value ! ") + section + ": " + name;
    return std::nullopt;
}

// One of the library's three sections: entries that each follow a marker,
// until the marker of the next section, the end of the text or a full table.
struct Section {
    char marker;         // before each entry
    char next;           // of the section after this one; 0 for the last
    const char* name;    // in the fault messages
    const char* missing; // the message when the section has no entry
};

// Reads a section into table from index first on. ended holds the marker
// that ended the section before (0 for the first) and gets the one that
// ended this one; last gets the index of the last entry read.
template <std::size_t N, class Record>
std::optional<std::string> ReadSection(CharReader& in, const Section& section,
                                       std::array<Record, N>& table, int first, int& last,
                                       char& ended) {
    // A marker as the last character opens no section.
    if (ended != section.marker) in.SkipTo(std::string_view(&section.marker, 1));
    if (in.Eof()) return std::string(section.missing);
    const char both[] = {section.marker, section.next};
    const std::string_view markers(both, section.next ? 2 : 1);
    for (int i = first;; ++i) {
        auto& entry = table[static_cast<std::size_t>(i)];
        const Fault f = ReadEntry(in, entry.name, std::span(entry.notes).subspan(1));
        if (f != Fault::kNone) return Message(f, section.name, entry.name);
        ended = in.SkipTo(markers);
        // Entries beyond a full table are skipped.
        if ((section.next && ended == section.next) || in.Eof() || i == kTableSize) {
            last = i;
            return std::nullopt;
        }
    }
}

std::optional<std::string> LoadSections(ByteSource& source);

// The fault of a library cut at the size limit: an entry it cut short, or
// the data past a whole last tuning, is no fault of the entry it names.
std::string TooLarge() {
    return "Chords.cfg is larger than " + std::to_string(kMaxLibraryBytes >> 20) + " MiB !";
}

std::optional<std::string> Load(ByteSource& source) {
    auto fault = LoadSections(source);
    if (fault && source.Cut() && fault->starts_with("Invalid amount of data !")) return TooLarge();
    return fault;
}

std::optional<std::string> LoadSections(ByteSource& source) {
    CharReader in(source);
    char ended = 0;
    int chordsread = 0, scalesread = 0, tuningsread = 0;
    // The scale table starts at slot 0, the user scale.
    if (auto fault = ReadSection(in, {'^', '~', "Chord", "No chords in chords.cfg !"}, chords, 1,
                                 chordsread, ended))
        return fault;
    if (auto fault = ReadSection(in, {'~', '%', "Scale", "No scales in chords.cfg !"}, scales, 0,
                                 scalesread, ended))
        return fault;
    if (auto fault = ReadSection(in, {'%', 0, "Tuning", "No tunings in chords.cfg !"}, tunings, 1,
                                 tuningsread, ended))
        return fault;
    // Cut off at the size limit after a whole tuning: more data than a
    // library holds follows it.
    if (source.Cut() && tuningsread < kTableSize) return TooLarge();
    // The counts are set only once the whole library has been read.
    chordcount = chordsread;
    scalecount = scalesread;
    tuningcount = tuningsread;
    return std::nullopt;
}

} // namespace

LibraryLoad ReadChordFile(const std::string& path) {
    const std::string notfound = "Chords.cfg not found !";
    // Only a regular file is a library: a folder, a FIFO or a device is
    // refused before a byte is read, so nothing can block or run on forever.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return {notfound, LibraryFileFault::CannotOpen, errno};
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        const int err = errno;
        ::close(fd);
        return {notfound, LibraryFileFault::CannotOpen, err};
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return {notfound, LibraryFileFault::NotRegular, 0};
    }
    ByteSource source(fd);
    LibraryLoad load{Load(source)};
    ::close(fd);
    // A fault met once the text was cut is the cut's doing.
    if (load.message && source.ReadError()) {
        load.file = LibraryFileFault::ReadError;
        load.error = source.ReadError();
    } else if (load.message && source.Cut()) {
        load.file = LibraryFileFault::TooLarge;
    }
    return load;
}

std::optional<std::string> LoadChordFile(const std::string& path) {
    return ReadChordFile(path).message;
}

std::optional<std::string> LoadChordText(const std::string& bytes) {
    ByteSource source(bytes);
    return Load(source);
}

} // namespace Globals
