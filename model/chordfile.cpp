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

    in.SkipTo("^");
    if (in.Eof()) return std::string("No chords in chords.cfg !");
    int i = 0;
    char c;
    for (;;) {
        ++i;
        auto& entry = chords[static_cast<std::size_t>(i)];
        Fault f = ReadEntry(in, entry.name, std::span(entry.notes).subspan(1, 6));
        if (f != Fault::kNone) return Message(f, "Chord", entry.name);
        c = in.SkipTo("^~");
        if (c == '~' || in.Eof() || i == kTableSize) break;
    }

    // Chords beyond the hundredth are skipped; a ~ as the last character opens no section.
    if (c != '~') c = in.SkipTo("~");
    if (in.Eof()) return std::string("No scales in chords.cfg !");
    int j = -1;
    for (;;) {
        ++j;
        auto& entry = scales[static_cast<std::size_t>(j)];
        Fault f = ReadEntry(in, entry.name, std::span(entry.notes).subspan(1, 12));
        if (f != Fault::kNone) return Message(f, "Scale", entry.name);
        c = in.SkipTo("~%");
        if (c == '%' || in.Eof() || j == kTableSize) break;
    }

    if (c != '%') in.SkipTo("%");
    if (in.Eof()) return std::string("No tunings in chords.cfg !");
    int k = 0;
    for (;;) {
        ++k;
        auto& entry = tunings[static_cast<std::size_t>(k)];
        Fault f = ReadEntry(in, entry.name, std::span(entry.notes).subspan(1, 6));
        if (f != Fault::kNone) return Message(f, "Tuning", entry.name);
        in.SkipTo("%");
        if (in.Eof() || k == kTableSize) break;
    }

    // The counts are set only once the whole library has been read.
    chordcount = i;
    scalecount = j;
    tuningcount = k;
    return std::nullopt;
}

} // namespace Globals
