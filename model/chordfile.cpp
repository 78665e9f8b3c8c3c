// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/chordfile.h"

#include "model/globals.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <string_view>

namespace Globals {
namespace {

constexpr char kCtrlZ = 26;

// The library's text as the reader sees it: it ends at the first Ctrl-Z, and a
// line feed without its carriage return (a file saved on Linux) gets one, so
// that such a file reads exactly like its CR LF twin.
std::string Prepare(std::string_view bytes) {
    if (auto z = bytes.find(kCtrlZ); z != std::string_view::npos) bytes = bytes.substr(0, z);
    std::string text;
    text.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r')) text += '\r';
        text += bytes[i];
    }
    return text;
}

// Reads one character at a time; past the end every read yields Ctrl-Z.
class CharReader {
  public:
    explicit CharReader(std::string text) : text_(std::move(text)) {}
    bool Eof() const { return pos_ >= text_.size(); }
    char Read() { return Eof() ? kCtrlZ : text_[pos_++]; }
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
    std::string text_;
    std::size_t pos_ = 0;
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

} // namespace

std::optional<std::string> LoadChordFile(const std::string& path) {
    // A folder of that name opens on Linux but is no library either.
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) return std::string("Chords.cfg not found !");
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::string("Chords.cfg not found !");
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return LoadChordText(bytes);
}

std::optional<std::string> LoadChordText(const std::string& bytes) {
    CharReader in(Prepare(bytes));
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
    // The counts are set only once the whole library has been read.
    chordcount = chordsread;
    scalecount = scalesread;
    tuningcount = tuningsread;
    return std::nullopt;
}

} // namespace Globals
