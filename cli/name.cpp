// SPDX-License-Identifier: GPL-3.0-or-later
// sorvanto-cli name: the Chord and Inversion box texts of a set of notes.
#include "cli/command.h"
#include "cli/music_args.h"
#include "cli/printable.h"
#include "cli/program_state.h"
#include "cli/standard_streams.h"
#include "logic/naming.h"

#include <cstdint>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace {

// Both box texts of one note set, in UTF-8, joined by sep.
std::string BothNames(NoteSet notes, int root, const char* sep) {
    return Cli::Utf8(Logic::ChordName(notes, root, 1)) + sep +
           Cli::Utf8(Logic::ChordName(notes, root, 2));
}

// The output line of every note set, root and spelling of its notes met so
// far: a long input repeats the same chords, and naming costs far more than
// a look-up. The spelling matters only when the run leaves each line its
// own: then two bits a pitch say how the line wrote it (natural, sharp, flat).
class NameCache {
  public:
    NameCache(std::optional<int> fixedroot, bool ownspelling)
        : fixedroot(fixedroot), ownspelling(ownspelling), plain(4096 * 13) {}

    const std::string& Line(NoteSet notes, int first, std::uint32_t written,
                            const Book::Spelling& own) {
        const int root = fixedroot.value_or(first ? first : 1);
        const std::size_t slot =
            static_cast<std::size_t>(notes.mask() >> 1) * 13 + static_cast<std::size_t>(root);
        if (!ownspelling || written == 0) {
            std::string& line = plain[slot];
            if (line.empty()) line = Name(notes, root, nullptr);
            return line;
        }
        std::string& line = spelt[(static_cast<std::uint64_t>(written) << 16) | slot];
        if (line.empty()) line = Name(notes, root, &own);
        return line;
    }

  private:
    std::string Name(NoteSet notes, int root, const Book::Spelling* own) {
        // Each line keeps the spelling of its own notes; the run's spelling
        // is put back for the next line.
        if (own) Cli::UseSpelling(*own);
        std::string line = BothNames(notes, root, "\t") + '\n';
        if (own) Cli::UseSpelling(Book::Spelling{});
        return line;
    }

    std::optional<int> fixedroot;
    bool ownspelling;
    std::vector<std::string> plain;                       // by note set and root
    std::unordered_map<std::uint64_t, std::string> spelt; // with written black keys
};

constexpr bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

// How a note is written: 0 natural, 1 sharp, 2 flat.
std::uint32_t Accidental(const std::string& word) {
    if (word.size() < 2) return 0;
    return word[1] == '#' ? 1 : 2;
}

// One note set a line; a bad line is reported with its number and skipped.
int NameLines(std::optional<int> fixedroot, const Book::Spelling& spelling) {
    NameCache names(fixedroot, spelling.Neutral());
    std::string out;
    bool failed = false;
    long lineno = 0;
    auto nameline = [&](std::string_view line) {
        ++lineno;
        NoteSet notes;
        int first = 0;
        std::uint32_t written = 0;
        Book::Spelling own = spelling;
        for (std::size_t i = 0; i < line.size();) {
            if (IsBlank(line[i])) {
                ++i;
                continue;
            }
            std::size_t end = i;
            while (end < line.size() && !IsBlank(line[end])) ++end;
            const std::string word(line.substr(i, end - i));
            i = end;
            const auto n = Cli::ParseNote(word);
            if (!n) {
                std::cout << out << std::flush;
                out.clear();
                Cli::Error("line " + std::to_string(lineno) + ": bad note " + Cli::Quoted(word) +
                           " (a letter A to G, optionally followed by # or b)");
                failed = true;
                return;
            }
            if (!first) first = *n;
            notes.add(*n);
            const int shift = 2 * (*n - 1);
            written = (written & ~(3u << shift)) | (Accidental(word) << shift);
            if (spelling.Neutral()) own.Remember(Cli::WrittenNote(word));
        }
        out += names.Line(notes, first, written, own);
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
        for (auto nl = rest.find('\n'); nl != std::string_view::npos; nl = rest.find('\n')) {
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
