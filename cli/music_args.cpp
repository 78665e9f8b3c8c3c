// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/music_args.h"
#include "cli/program_state.h"

#include "cli/printable.h"
#include "model/chordfile.h"
#include "model/cp1252.h"
#include "model/datafolder.h"
#include "model/instrument.h"
#include "model/neck.h"
#include "model/notes.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <sstream>

namespace Cli {
namespace {

// The fields between commas; a trailing comma leaves an empty last field.
std::vector<std::string> SplitCommas(const std::string& text) {
    std::vector<std::string> parts;
    std::stringstream ss(text);
    // getline yields no field after a final comma, and none at all for an empty text; the next
    // line restores the former. Thus "x,3," gives three fields, the last empty, and a caller sees
    // the gap instead of a shorter list.
    for (std::string p; std::getline(ss, p, ',');) parts.push_back(p);
    if (!text.empty() && text.back() == ',') parts.push_back("");
    return parts;
}

} // namespace

std::optional<int> ParseNote(const std::string& text) {
    if (text.empty() || text.size() > 2) return std::nullopt;
    int n = Notes::NoteOfLetter(text[0]);
    // Zero means the character is no note letter. It has to be caught before the accidental is
    // applied, or a bad letter followed by # would become note 1.
    if (n == 0) return std::nullopt;
    if (text.size() == 2) {
        if (text[1] == '#')
            n += 1;
        else if (text[1] == 'b')
            n -= 1;
        else
            return std::nullopt;
    }
    // An accidental can step just outside 1..12, so the scale is closed into a circle: 12 raised
    // is 13 and becomes 1, and 1 lowered is 0 and becomes 12.
    if (n > 12) n -= 12;
    if (n < 1) n += 12;
    return n;
}

int NoteOrUsageError(const std::string& text) {
    auto n = ParseNote(text);
    if (!n)
        UsageError("bad note " + Quoted(text) +
                   " (a letter A to G, optionally followed by # or b)");
    return *n;
}

NoteSet NotesOrUsageError(const std::vector<std::string>& notes, int& first, bool maxsix) {
    NoteSet set;
    // Zero is no note, so it marks that none has been seen yet; it is also what the caller gets
    // for an empty list.
    first = 0;
    for (const auto& t : notes) {
        int n = NoteOrUsageError(t);
        if (!first) first = n;
        set.add(n);
    }
    // The set is counted, not the arguments, so a repeated note, or Db beside C#, counts once.
    if (maxsix && set.count() > 6)
        UsageError("a chord has at most six different notes, " + std::to_string(set.count()) +
                   " given");
    return set;
}

Book::NoteName WrittenNote(const std::string& text) {
    std::string t = text;
    // Only the letter is raised. A following 'b' is the flat sign and must stay small, so "bb"
    // becomes "Bb". Text that still cannot be read gives a default NoteName, not an error.
    if (!t.empty()) t[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(t[0])));
    return Book::ReadNoteName(t).value_or(Book::NoteName{});
}

bool AllNotes(const std::vector<std::string>& texts) {
    // An empty list passes, so a caller that needs a note must check for that itself.
    for (const auto& t : texts)
        if (!ParseNote(t)) return false;
    return true;
}

ChordArgs ChordOrUsageError(const std::vector<std::string>& positional, bool maxsix) {
    std::string why;
    // ChordOf does the reading and fills why when it fails; this wrapper only turns that failure
    // into a usage error.
    auto chord = ChordOf(positional, maxsix, why);
    if (!chord) UsageError(why);
    return std::move(*chord);
}

Book::SymbolReading ReadCommandChord(const std::string& text) {
    Book::SymbolReading reading = Book::ReadChordSymbol(text);
    // The text is tried as typed first, and a second reading is made only when that failed and the
    // first letter is a to g. Checking for empty text comes before text[0].
    if (reading.symbol || text.empty() || text[0] < 'a' || text[0] > 'g') return reading;
    std::string capital = text;
    capital[0] = static_cast<char>(capital[0] - 'a' + 'A');
    Book::SymbolReading again = Book::ReadChordSymbol(capital);
    if (!again.symbol) {
        // What could not be read after the root, said of the text as given.
        if (again.error.rfind(capital, 0) == 0 &&
            again.error.find("a chord symbol starts with") == std::string::npos)
            reading.error = text + again.error.substr(capital.size());
        return reading;
    }
    // The reading came from the capitalized copy, so the user's own text is put back: "am" is read
    // as Am but still shown as "am".
    again.symbol->text = text;
    return again;
}

std::optional<ChordArgs> ChordOf(const std::vector<std::string>& positional, bool maxsix,
                                 std::string& why) {
    ChordArgs c;
    // Sets why and gives the empty result in one step, for both the symbol and the list of notes.
    auto tooMany = [&](int count) {
        why = "a chord has at most six different notes, " + std::to_string(count) + " given";
        return std::nullopt;
    };
    if (positional.empty()) {
        why = "no chord given";
        return std::nullopt;
    }
    if (positional.size() == 1) {
        // The symbol reader goes first, so that a lone letter can be read as a chord; a plain note
        // is the fallback. That fallback leaves name and symbol empty, as for a list of notes.
        auto reading = ReadCommandChord(positional[0]);
        if (!reading.symbol) {
            if (auto n = ParseNote(positional[0])) {
                c.notes.add(*n);
                c.root = c.bass = *n;
                c.written.push_back(WrittenNote(positional[0]));
                return c;
            }
            why = reading.error;
            return std::nullopt;
        }
        Book::ChordSymbol& s = *reading.symbol;
        c.notes = s.notes;
        // Omittable notes are dropped in order from 1 to 12, and only while more than six remain:
        // a seven-note chord loses one even if more could go. If the omittable ones run out first,
        // the chord is refused.
        if (maxsix && c.notes.count() > 6) {
            for (int n = 1; n <= 12; ++n)
                if (s.MayOmit(false).has(n) && c.notes.count() > 6) c.notes.remove(n);
            if (c.notes.count() > 6) return tooMany(c.notes.count());
        }
        c.root = s.Root();
        c.bass = s.bass;
        c.name = positional[0];
        // The chord's own spelling of its notes, but for the rare names
        // (E#, Cb, Fx) that would look strange in a text of other chords.
        for (const auto& n : Book::SpellSymbolNotes(s, {})) {
            // Letters count from C as 0, so 2 and 6 are E and B, whose sharps are rare, and 0 and
            // 3 are C and F, whose flats are. Double accidentals are rare on any letter.
            const bool rare = n.accidental < -1 || n.accidental > 1 ||
                              (n.accidental == 1 && (n.letter == 2 || n.letter == 6)) ||
                              (n.accidental == -1 && (n.letter == 0 || n.letter == 3));
            // The root and the slash bass keep even a rare name, because the user typed them: a Cb
            // chord still writes its root as Cb.
            if (!rare || n == s.root || (s.slash && n == *s.slash)) c.written.push_back(n);
        }
        // s refers into reading and is moved from here, so this must stay after the last use of
        // its root, slash and notes.
        c.symbol = std::move(s);
        return c;
    }
    for (const auto& t : positional) {
        const auto note = ParseNote(t);
        if (!note) {
            why = "bad note " + Quoted(t) + " (a letter A to G, optionally followed by # or b)";
            return std::nullopt;
        }
        const int n = *note;
        // The first note becomes the root, with 0 standing for none yet. Later notes, even lower
        // ones, do not change it, and the bass is set to it below.
        if (!c.root) c.root = n;
        c.notes.add(n);
        c.written.push_back(WrittenNote(t));
    }
    c.bass = c.root;
    if (maxsix && c.notes.count() > 6) return tooMany(c.notes.count());
    return c;
}

Book::Spelling SpellingOrUsageError(const Args& args, const std::vector<Book::NoteName>& written) {
    Book::Spelling s;
    // The user's spellings are recorded whatever the options say; a side or a key is then set on
    // the same object beside them.
    for (const auto& n : written) s.Remember(n);
    const bool flats = args.Has("--flats"), sharps = args.Has("--sharps");
    if (flats && sharps) UsageError("--flats and --sharps cannot go together");
    if (flats) s.side = Book::Spelling::Side::Flats;
    if (sharps) s.side = Book::Spelling::Side::Sharps;
    if (auto k = args.Value("--key")) {
        // A key already decides between sharps and flats, so either flag beside it is refused, not
        // silently ignored.
        if (flats || sharps)
            UsageError("--key spells the notes itself; leave out --flats and --sharps");
        s.key = Book::ReadKey(*k);
        if (!s.key)
            UsageError("bad key " + Quoted(*k) +
                       " (a note such as F, Bb or C#, followed by m for a minor key: Ebm)");
    }
    return s;
}

std::vector<Option> SpellingOptions() {
    // These names must match the ones SpellingOrUsageError asks for. The boolean decides where the
    // parser in main stores an option: true puts it among the values, read with Value, false among
    // the flags, read with Has.
    return {{"--key", true, "spell the notes and names as the key K writes them (F, Bb, C#m, Ebm)"},
            {"--flats", false, "spell every black key as a flat"},
            {"--sharps", false, "spell every black key as a sharp"}};
}

Option LibraryOptionHelp() {
    return {"--library", true,
            "the chord library to read, whose tuning names --tuning takes (default chords.cfg)"};
}

Option TuningOptionHelp(bool instruments) {
    std::string help = "six notes from string 6 to string 1 (D,A,D,G,B,E) or a tuning name of the "
                       "library";
    if (instruments)
        help += "; with --instrument its open notes from its highest-numbered string, with "
                "octaves (G4,C4,E4,A4) or without, or one of its tunings";
    return {"--tuning", true, help};
}

std::string LibraryPath(const Args& args) {
    // The path is returned without checking that it exists; LibraryNotFoundHint covers that case
    // once loading has failed.
    return args.Value("--library").value_or(DataFolder::DataFile("chords.cfg"));
}

std::string LibraryNotFoundHint(const std::string& path) {
    std::error_code ec;
    // With an error code, exists reports false instead of throwing, so a path that cannot be
    // examined also gets the hint.
    if (std::filesystem::exists(path, ec)) return {};
    const std::string program = DataFolder::ProgramFolder();
    std::string places = "the working directory";
    if (!program.empty()) places += " and " + DataFolder::InstalledBeside(program);
    return " (no chords.cfg in " + places + "; name a library with --library FILE)";
}

std::array<int, 7> TuningOrUsageError(const Args& args) {
    auto t = args.Value("--tuning");
    if (!t) return Neck::kStandardTuning;
    // Six note names, string 6 first.
    const std::vector<std::string> parts = SplitCommas(*t);
    // Names in the library hold no comma, so a list of notes is meant.
    const bool notelist = t->find(',') != std::string::npos;
    // A comma settles that notes are meant, so a list of five or seven is refused here and not
    // looked up as a tuning name.
    if (notelist && parts.size() != 6)
        UsageError("bad tuning " + Quoted(*t) +
                   " (six notes from string 6 to string 1, such as D,A,D,G,B,E)");
    if (parts.size() == 6) {
        std::array<int, 7> notes{};
        bool ok = true;
        for (int i = 0; i < 6; ++i) {
            auto n = ParseNote(parts[static_cast<std::size_t>(i)]);
            if (!n)
                ok = false;
            else
                notes[static_cast<std::size_t>(6 - i)] = *n;
        }
        if (ok) return notes;
        if (notelist)
            UsageError("bad tuning " + Quoted(*t) +
                       " (six notes from string 6 to string 1, such as D,A,D,G,B,E)");
    }
    // The name of a tuning in the library, which is read for it.
    const auto tunings = LibraryTunings(args);
    std::vector<std::string> names;
    for (const auto& named : tunings) names.push_back(named.first);
    // names is built in the order of tunings, so the index found in one is valid in the other. An
    // unknown or ambiguous name does not return.
    const int k = NameOrUsageError(names, *t, "tuning",
                                   "six notes from string 6 to string 1 such as D,A,D,G,B,E, or a "
                                   "tuning name of the library");
    return tunings[static_cast<std::size_t>(k)].second;
}

namespace {

std::string Lower(const std::string& s) {
    std::string out = s;
    // Works byte by byte. The cast keeps bytes above 127, such as those in UTF-8 names, within the
    // range tolower accepts.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string Listed(const std::vector<std::string>& names) {
    std::string out;
    for (const auto& n : names) out += (out.empty() ? "" : ", ") + n;
    return out;
}

} // namespace

int NameOrUsageError(const std::vector<std::string>& names, const std::string& wanted,
                     const std::string& what, const std::string& hint) {
    // An exact match wins before case is ignored, so two names that differ only in case can both
    // still be chosen.
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == wanted) return static_cast<int>(i);
    const std::string low = Lower(wanted);
    // Three widening grades of match: equal but for case, beginning with the text, and containing
    // it. Each equal name is also in the other two lists, so the tests below go from the strictest
    // down.
    std::vector<std::size_t> same, prefixed, containing;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string name = Lower(names[i]);
        if (name == low) same.push_back(i);
        if (name.rfind(low, 0) == 0) prefixed.push_back(i);
        if (name.find(low) != std::string::npos) containing.push_back(i);
    }
    if (same.size() == 1) return static_cast<int>(same[0]);
    // A beginning counts only if no name is equal and just one name starts so. Empty text begins
    // every name and is therefore ruled out, or a library with one tuning would accept it.
    if (same.empty() && prefixed.size() == 1 && !low.empty()) return static_cast<int>(prefixed[0]);
    auto pick = [&](const std::vector<std::size_t>& idx) {
        std::vector<std::string> out;
        for (auto i : idx) out.push_back(names[i]);
        return out;
    };
    // Equal names are listed in preference to those that merely begin alike. With "Drop D" and
    // "Drop C" in the library, "drop" is ambiguous and both are shown.
    if (!same.empty() || (prefixed.size() > 1 && !low.empty()))
        UsageError("ambiguous " + what + " " + Quoted(wanted) + " (it could be " +
                   Listed(pick(same.empty() ? prefixed : same)) + ")");
    // Names that contain the text elsewhere are only suggested, never chosen: "g" does not select
    // "Open G" but brings up "did you mean Open G?".
    const auto near =
        pick(containing.empty() || low.empty() ? std::vector<std::size_t>() : containing);
    std::string message = "unknown " + what + " " + Quoted(wanted) + " (";
    if (!near.empty())
        message += "did you mean " + Listed(near) + "?";
    else if (!names.empty())
        message += "the library's " + what + "s: " + Listed(names);
    else
        message += "the library has none";
    if (!hint.empty()) message += "; " + hint;
    // This call does not return, which is why the function ends without a result.
    UsageError(message + ")");
}

std::array<int, 7> FingeringOrUsageError(const std::string& text) {
    std::vector<std::string> parts;
    // The separators decide the form, commas before blanks. Without either, each character is a
    // value of its own, so a fret of 10 or more needs one of the separated forms.
    if (text.find(',') != std::string::npos) {
        parts = SplitCommas(text);
    } else if (text.find_first_of(" \t") != std::string::npos) {
        // The form positions prints: x 3 2 0 1 0.
        std::stringstream ss(text);
        for (std::string p; ss >> p;) parts.push_back(p);
    } else {
        for (char c : text) parts.emplace_back(1, c);
    }
    // Does not return, so the checks below may call it and go on as if the value were good.
    auto bad = [&]() {
        UsageError("bad fingering " + Quoted(text) +
                   " for the guitar (six values from string 6 to string 1, each x or 0 to 24, "
                   "such as x32010, "
                   "x,3,5,5,5,3 or x 3 5 5 5 3)");
    };
    if (parts.size() != 6) bad();
    std::array<int, 7> f{};
    for (int i = 0; i < 6; ++i) {
        const std::string& p = parts[static_cast<std::size_t>(i)];
        int v;
        if (p == "x" || p == "X") {
            v = -1;
        } else {
            // Two characters at most, all of them digits, keep stoi from throwing and let only 25
            // to 99 be left for the range test. "07" is read as fret 7.
            if (p.empty() || p.size() > 2) bad();
            for (char c : p)
                if (!std::isdigit(static_cast<unsigned char>(c))) bad();
            v = std::stoi(p);
            if (v > 24) bad();
        }
        // For x32010 the x goes to f[6] as -1, the 3 to f[5] and the last 0 to f[1]. Element 0 is
        // unused.
        f[static_cast<std::size_t>(6 - i)] = v;
    }
    return f;
}

std::string FingeringTextOrUsageError(const std::vector<std::string>& words,
                                      const std::string& needs) {
    // A single word is passed on unexamined, since it may be any of the three forms; the function
    // that reads the fingering judges it.
    if (words.size() == 1) return words.front();
    const bool frets = std::all_of(words.begin(), words.end(), [](const std::string& w) {
        return !w.empty() && w.size() <= 2;
    });
    // Several words are accepted up to the most strings an instrument may have. Whether the number
    // suits the instrument at hand is left to the reader of the text.
    if (words.size() < 2 || words.size() > static_cast<std::size_t>(Instruments::kMaxStrings) ||
        !frets)
        UsageError(needs);
    std::string text;
    // Joined with blanks, the words make the blank-separated form, so x 3 2 0 1 0 arrives as if it
    // had been quoted.
    for (const auto& w : words) text += (text.empty() ? "" : " ") + w;
    return text;
}

std::string Utf8(const std::string& cp1252) {
    // The conversion comes first, because Printable is meant to see the UTF-8 text and not the
    // single-byte code page.
    return Printable(Cp1252::ToUtf8(cp1252));
}

std::optional<long long> ReadWholeNumber(std::string_view text) {
    // from_chars accepts a minus but not a plus, so a leading plus is removed before it runs.
    if (!text.empty() && text[0] == '+') text.remove_prefix(1);
    const bool negative = !text.empty() && text[0] == '-';
    // Digits only after the sign: no blank, no second sign.
    if (text.size() <= (negative ? 1u : 0u) ||
        !std::isdigit(static_cast<unsigned char>(text[negative ? 1 : 0])))
        return std::nullopt;
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that is no digit, so the end must be checked as
    // well: "12a" would otherwise pass as 12. A number too large for long long comes back as an
    // error.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

int WholeNumberOrUsageError(const std::string& option, const std::string& text, int low, int high) {
    const auto value = ReadWholeNumber(text);
    // The comparison is made in long long, before narrowing. A value that passes lies between two
    // ints, so the cast below cannot change it.
    if (!value || *value < low || *value > high)
        UsageError("bad " + option + " " + Quoted(text) + " (a whole number from " +
                   std::to_string(low) + " to " + std::to_string(high) + ")");
    return static_cast<int>(*value);
}

} // namespace Cli
