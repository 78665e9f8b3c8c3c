// SPDX-License-Identifier: GPL-3.0-or-later
// sorvanto-cli name: the Chord and Inversion box texts of a set of notes.
#include "book/symbols/spelling.h"
#include "cli/command.h"
#include "cli/music_args.h"
#include "cli/printable.h"
#include "cli/program_state.h"
#include "cli/standard_streams.h"
#include "logic/naming.h"

#include <array>
#include <bit>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Both box texts of one note set, in UTF-8, joined by sep.
std::string BothNames(NoteSet notes, int root, const char* sep) {
    return Cli::Utf8(Logic::ChordName(notes, root, Logic::NameKind::FromRoot)) + sep +
           Cli::Utf8(Logic::ChordName(notes, root, Logic::NameKind::OverBass));
}

// How a line names each pitch 1..12: as the line wrote it (the last time,
// when it wrote it twice), else as the run spells it.
using PitchNames = std::array<std::string_view, 13>;

// The output line of a note set, put together from the parts of its two
// names as Logic::ChordName puts them: the root's name as the line spells
// it, the chord's quality, the bass. Qualities are named once for each
// interval set met (at most 4096 of them), so a long input of different
// chords costs little more than reading it.
class LineNamer {
  public:
    LineNamer() : state_(kQualities, kUnknown), quality_(kQualities) {}

    void Append(std::string& out, NoteSet notes, int root, const PitchNames& names) {
        AppendName(out, notes, root, Logic::NameKind::FromRoot, names);
        out += '\t';
        AppendName(out, notes, root, Logic::NameKind::OverBass, names);
        out += '\n';
    }

  private:
    // A quality depends only on the intervals and on whether the name counts
    // three notes or more: 4096 interval sets, each twice.
    static constexpr std::size_t kQualities = std::size_t{1} << 13;
    enum State : unsigned char { kUnknown, kNamed, kNoName };

    void AppendName(std::string& out, NoteSet notes, int root, Logic::NameKind kind,
                    const PitchNames& names) {
        const auto parts = Logic::ChordPartsOf(notes, root, kind);
        const std::string* quality = parts ? QualityOf(*parts) : nullptr;
        if (!quality) {
            out += "None";
            return;
        }
        out += names[static_cast<std::size_t>(parts->root)];
        out += *quality;
        if (kind == Logic::NameKind::OverBass) {
            out += '/';
            out += names[static_cast<std::size_t>(parts->bass)];
        }
    }

    // The quality in UTF-8, or nothing when no name fits.
    const std::string* QualityOf(const Logic::ChordParts& parts) {
        const std::size_t slot = static_cast<std::size_t>(parts.intervals.mask() >> 1) << 1 |
                                 (parts.notecount >= 3 ? 1u : 0u);
        if (state_[slot] == kUnknown) {
            const auto text = Logic::ChordQuality(parts.intervals, parts.notecount);
            state_[slot] = text ? kNamed : kNoName;
            if (text) quality_[slot] = Cli::Utf8(*text);
        }
        return state_[slot] == kNamed ? &quality_[slot] : nullptr;
    }

    std::vector<State> state_; // small, read for every name
    std::vector<std::string> quality_;
};

constexpr bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

// A note as ParseNote reads it (a letter A to G in either case, then
// perhaps # or b), with the text the output writes it with; 0 for a word
// that is no note.
struct WrittenPitch {
    int pitch = 0;
    char text[2] = {};
    std::size_t size = 0;
};

WrittenPitch ReadWord(std::string_view word) {
    static constexpr int kNatural[7] = {10, 12, 1, 3, 5, 6, 8}; // A B C D E F G
    WrittenPitch w;
    if (word.empty() || word.size() > 2) return w;
    const char letter = static_cast<char>(word[0] & ~0x20); // upper case
    if (letter < 'A' || letter > 'G') return w;
    int n = kNatural[letter - 'A'];
    if (word.size() == 2) {
        if (word[1] == '#')
            ++n;
        else if (word[1] == 'b')
            --n;
        else
            return w;
    }
    w.pitch = n > 12 ? n - 12 : n < 1 ? n + 12 : n;
    w.text[0] = letter;
    w.text[1] = word.size() == 2 ? word[1] : '\0';
    w.size = word.size();
    return w;
}

// One note set a line; a bad line is reported with its number and skipped.
int NameLines(std::optional<int> fixedroot, const Book::Spelling& spelling) {
    LineNamer names;
    // A run without a key or a side leaves each line the spelling of its own notes.
    const bool ownspelling = spelling.Neutral();
    const std::array<std::string, 13> runtexts = Book::NoteTexts(spelling);
    PitchNames runnames;
    for (std::size_t p = 0; p < runnames.size(); ++p) runnames[p] = runtexts[p];
    std::array<WrittenPitch, 13> written{};
    PitchNames linenames = runnames;
    std::string out;
    out.reserve(std::size_t{1} << 17);
    bool failed = false;
    long lineno = 0;
    auto nameline = [&](std::string_view line) {
        ++lineno;
        NoteSet notes;
        int first = 0;
        for (std::size_t i = 0; i < line.size();) {
            if (IsBlank(line[i])) {
                ++i;
                continue;
            }
            std::size_t end = i;
            while (end < line.size() && !IsBlank(line[end])) ++end;
            const std::string_view word = line.substr(i, end - i);
            i = end;
            const WrittenPitch w = ReadWord(word);
            if (!w.pitch) {
                std::cout << out << std::flush;
                out.clear();
                Cli::Error("line " + std::to_string(lineno) + ": bad note " + Cli::Quoted(word) +
                           " (a letter A to G, optionally followed by # or b)");
                failed = true;
                return;
            }
            if (!first) first = w.pitch;
            notes.add(w.pitch);
            if (ownspelling) {
                WrittenPitch& kept = written[static_cast<std::size_t>(w.pitch)];
                kept = w;
                linenames[static_cast<std::size_t>(w.pitch)] =
                    std::string_view(kept.text, kept.size);
            }
        }
        names.Append(out, notes, fixedroot.value_or(first ? first : 1), linenames);
        // The next line starts from the run's names again.
        for (unsigned m = notes.mask(); m; m &= m - 1) {
            const auto p = static_cast<std::size_t>(std::countr_zero(m));
            linenames[p] = runnames[p];
        }
        if (out.size() > 1 << 16) {
            std::cout << out;
            out.clear();
        }
    };
    // Whole blocks of the input at a time, each line cut out where it ends.
    std::string pending;
    std::vector<char> block(1 << 16);
    for (;;) {
        const std::size_t got = Cli::ReadInput(block.data(), block.size());
        if (got == 0) break;
        std::string_view rest(block.data(), got);
        for (auto nl = rest.find('\n');; nl = rest.find('\n')) {
            // A line without an end in sight is not kept past the bound.
            if (pending.size() + std::min(nl, rest.size()) > Cli::kMaxInputLine) {
                std::cout << out << std::flush;
                Cli::Error(Cli::LineTooLong(lineno + 1));
                return 1;
            }
            if (nl == std::string_view::npos) break;
            if (pending.empty()) {
                nameline(rest.substr(0, nl));
            } else {
                pending.append(rest.substr(0, nl));
                nameline(pending);
                pending.clear();
            }
            rest.remove_prefix(nl + 1);
        }
        pending.append(rest);
    }
    if (!pending.empty()) nameline(pending);
    std::cout << out << std::flush;
    if (auto why = Cli::InputError()) {
        Cli::Error("cannot read standard input: " + *why);
        return 1;
    }
    return failed ? 2 : 0;
}

int RunName(const Cli::Args& args) {
    Cli::ResetProgramState();
    std::optional<int> root;
    if (auto r = args.Value("--root")) root = Cli::NoteOrUsageError(*r);
    if (args.positional.empty()) {
        const Book::Spelling spelling = Cli::SpellingOrUsageError(args);
        Cli::UseSpelling(spelling);
        return NameLines(root, spelling);
    }
    const Cli::ChordArgs chord = Cli::ChordOrUsageError(args.positional, false);
    Cli::UseSpelling(Cli::SpellingOrUsageError(args, chord.written));
    std::cout << BothNames(chord.notes, root.value_or(chord.bass), "\n") << "\n";
    return 0;
}

std::vector<Cli::Option> Options() {
    std::vector<Cli::Option> options{
        {"--root", true, "name over this note instead of the first one"}};
    for (auto& o : Cli::SpellingOptions()) options.push_back(o);
    return options;
}

Cli::Registrar reg({
    "name",
    "name [--root NOTE] [--key K | --flats | --sharps] [NOTE... | SYMBOL]",
    "    Names a set of notes as the program does: prints the Chord box text (the\n"
    "    chord named from its root), then the Inversion box text (the other notes\n"
    "    named over the root as the bass), one per line. The root is --root, else\n"
    "    the first note. A note is a letter A to G in either case, optionally\n"
    "    followed by # or b.\n"
    "    With no NOTE, reads note sets from standard input, one a line, notes\n"
    "    separated by blanks, and prints for each the Chord box text, a tab and the\n"
    "    Inversion box text; an empty line is the empty set. A bad note is reported\n"
    "    with its line number, the other lines are still named, and the exit\n"
    "    status is then 2.\n"
    "    Example: sorvanto-cli name C E G A#   prints C7 and Edim/C.\n"
    "    One chord SYMBOL (Cmaj7, Bb7sus4, Am7/G) names its notes over its bass,\n"
    "    as the program places the root in the bass: name C/E names C E G over E.\n"
    "    Notes are written as the user wrote them, else with the program's sharps;\n"
    "    --key K writes them as the key signature of K does (F, Bb, C#m, Ebm), and\n"
    "    --flats or --sharps write every black key one way.",
    Options(),
    RunName,
    "names a set of notes as the Chord and Inversion boxes do",
});

} // namespace
