// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/instrument_args.h"

#include "book/fingering/ranking.h"
#include "cli/music_args.h"
#include "cli/printable.h"
#include "model/neck.h"

#include <cctype>
#include <sstream>

namespace Cli {
namespace {

using Instruments::Instrument;

// getline gives no last piece after a closing separator, so it is added by hand: "E,A," makes
// three parts, the last one empty, and a stray comma shows up as a wrong count or a bad value.
// Empty text makes no parts.
std::vector<std::string> Split(const std::string& text, char by) {
    std::vector<std::string> parts;
    std::stringstream ss(text);
    for (std::string p; std::getline(ss, p, by);) parts.push_back(p);
    if (!text.empty() && text.back() == by) parts.push_back("");
    return parts;
}

// The last character decides: E2 has an octave, F# has none. The cast is needed because isdigit is
// undefined for a negative char.
bool HasOctave(const std::string& note) {
    return !note.empty() && std::isdigit(static_cast<unsigned char>(note.back()));
}

std::string StringsWord(int n) {
    return std::to_string(n) + (n == 1 ? " string" : " strings");
}

// "ukulele (4 strings)", for the messages.
std::string Named(const Instrument& i) {
    return i.name + " (" + StringsWord(i.strings) + ")";
}

// --tuning as a list of notes, from the highest-numbered string: with
// octaves, or without them in the octaves of base's strings.
std::optional<std::vector<int>> PitchList(const std::string& text, const Instrument* base) {
    // Returns the pitches in the order written, highest-numbered string first, or nothing as soon
    // as one part is wrong. With a base the number of notes must be its number of strings; without
    // one any number up to kMaxStrings will do.
    const std::vector<std::string> parts = Split(text, ',');
    if (parts.size() < 1 || parts.size() > static_cast<std::size_t>(Instruments::kMaxStrings))
        return std::nullopt;
    if (base && static_cast<int>(parts.size()) != base->strings) return std::nullopt;
    std::vector<int> pitches;
    for (std::size_t k = 0; k < parts.size(); ++k) {
        // Decided note by note, so a list may mix notes with and without octaves.
        if (HasOctave(parts[k])) {
            auto p = Instruments::ReadPitch(parts[k]);
            if (!p) return std::nullopt;
            pitches.push_back(*p);
            continue;
        }
        auto n = ParseNote(parts[k]);
        // A note without an octave needs a string of base to be placed near, so without a base it
        // is refused.
        if (!n || !base) return std::nullopt;
        // The list runs against the string numbers: of six notes the first (k = 0) is string 6 and
        // the last (k = 5) string 1.
        const int s = base->strings - static_cast<int>(k);
        pitches.push_back(Instruments::NearestPitch(*n, base->pitch[s]));
    }
    return pitches;
}

[[noreturn]] void BadTuning(const std::string& text, const Instrument& i) {
    UsageError("bad tuning " + Quoted(text) + " for the " + Named(i) + " (" +
               std::to_string(i.strings) + " notes from string " + std::to_string(i.strings) +
               " to string 1, with or without octaves, such as " +
               [&] {
                   // The spaces of the tuning's text become commas, so the example in the message
                   // can be typed as it stands after --tuning.
                   std::string t = Instruments::TuningText(i);
                   for (char& c : t)
                       if (c == ' ') c = ',';
                   return t;
               }() +
               ", or a tuning name of the instrument)");
}

Instrument BuiltInOrUsageError(const std::string& wanted) {
    std::vector<std::string> names;
    for (const auto& b : Instruments::BuiltIns()) names.push_back(b.name);
    // The names are collected in the order of BuiltIns(), so the index that comes back fits both
    // lists. A name that is not found ends the command inside the call.
    const int k = NameOrUsageError(names, wanted, "instrument");
    return Instruments::BuiltIns()[static_cast<std::size_t>(k)].instrument;
}

} // namespace

// The guitar comes first because it has more ways to be tuned: by the program's own reading of
// --tuning, or by notes with octaves, which without --instrument may describe an instrument with
// another number of strings. Any other instrument takes a list of notes or the name of one of its
// own tunings.
Instrument InstrumentOrUsageError(const Args& args) {
    const auto name = args.Value("--instrument");
    const auto tuning = args.Value("--tuning");
    const bool guitar = !name || BuiltInOrUsageError(*name).name == "guitar";
    if (guitar) {
        // Six notes or a tuning name of the library, as the program reads them.
        const bool octaves = tuning && HasOctave(Split(*tuning, ',').front());
        if (!octaves) {
            return Book::GuitarInTuning(TuningOrUsageError(args));
        }
        const Instrument standard = Instruments::Guitar();
        // With --instrument guitar the standard guitar is the base, so six notes are required.
        // With no --instrument there is none: B1,E2,A2,D3,G3,B3,E4 is accepted as seven strings,
        // but then each note needs its octave.
        const auto pitches = PitchList(*tuning, name ? &standard : nullptr);
        if (!pitches) BadTuning(*tuning, standard);
        Instrument i = standard;
        // The number of strings is set before Retuned is called, so that the list fits the
        // instrument and the result can be dereferenced. What is not changed here, such as the
        // number of frets, stays the guitar's.
        if (static_cast<int>(pitches->size()) != standard.strings) {
            i.name = StringsWord(static_cast<int>(pitches->size())) + " instrument";
            i.strings = static_cast<int>(pitches->size());
            i.pitch.fill(0);
        }
        return *Instruments::Retuned(i, *pitches);
    }
    const Instrument builtin = BuiltInOrUsageError(*name);
    if (!tuning) return builtin;
    // A comma or a closing digit marks the value as notes, and anything else is looked up as a
    // name. A built-in tuning whose name had either could not be reached.
    if (tuning->find(',') != std::string::npos || HasOctave(*tuning)) {
        const auto pitches = PitchList(*tuning, &builtin);
        if (!pitches) BadTuning(*tuning, builtin);
        return *Instruments::Retuned(builtin, *pitches);
    }
    // The name comes from the table of built-ins itself, so the lookup finds its entry.
    const Instruments::BuiltIn& entry = *Instruments::FindBuiltIn(builtin.name);
    std::vector<std::string> names;
    for (const auto& t : entry.tunings) names.push_back(t.name);
    const int k = NameOrUsageError(names, *tuning, "tuning",
                                   "notes from string " + std::to_string(builtin.strings) +
                                       " to string 1 such as " + Instruments::TuningText(builtin));
    return *Instruments::Retuned(builtin, entry.tunings[static_cast<std::size_t>(k)].pitches);
}

void RequireGuitarFor(const Instrument& instrument, const std::string& what,
                      const std::string& instead) {
    if (!instrument.IsSixStringGuitar())
        UsageError(what + " is the six-string guitar's; for the " + Named(instrument) + " " +
                   instead);
}

std::vector<Option> InstrumentOptions() {
    // Made from the table, so an instrument added there appears in the help by itself.
    std::string names;
    for (const auto& b : Instruments::BuiltIns()) names += (names.empty() ? "" : ", ") + b.name;
    return {{"--instrument", true, "the instrument the fingerings are for: " + names},
            TuningOptionHelp(),
            LibraryOptionHelp()};
}

Logic::Fingering FingeringOrUsageError(const std::string& text, const Instrument& instrument) {
    if (instrument.IsSixStringGuitar()) return Logic::FingeringOf(FingeringOrUsageError(text));
    const int n = instrument.strings;
    std::vector<std::string> parts;
    // Commas are looked for first, then blanks, and otherwise each character is one string: 0003
    // gives four values. Frets of 10 and more therefore need a separator. An empty value between
    // commas is kept and refused below, while a run of blanks counts as one.
    if (text.find(',') != std::string::npos) {
        parts = Split(text, ',');
    } else if (text.find_first_of(" \t") != std::string::npos) {
        std::stringstream ss(text);
        for (std::string p; ss >> p;) parts.push_back(p);
    } else {
        for (char c : text) parts.emplace_back(1, c);
    }
    // UsageError does not return, so neither does this lambda, and the code after each call relies
    // on the check having passed.
    auto bad = [&](const std::string& why) {
        UsageError("bad fingering " + Quoted(text) + " for the " + Named(instrument) + " (" + why +
                   ")");
    };
    const std::string form = std::to_string(n) + " values from string " + std::to_string(n) +
                             " to string 1, each x or a fret 0 to " +
                             std::to_string(instrument.frets);
    if (static_cast<int>(parts.size()) != n) bad(std::to_string(parts.size()) + " given; " + form);
    // Index 0 and the entries beyond the instrument's strings stay 0; they stand for no string.
    Logic::Fingering f{};
    for (int i = 0; i < n; ++i) {
        const std::string& p = parts[static_cast<std::size_t>(i)];
        const int s = n - i;
        int v = -1;
        if (p != "x" && p != "X") {
            // At most two characters, all digits, so stoi below can neither throw nor overflow.
            if (p.empty() || p.size() > 2 || p.find_first_not_of("0123456789") != std::string::npos)
                bad(form);
            v = std::stoi(p);
            // A fret can be missing because it lies past the neck or because the string starts
            // further up. For a string with firstfret 5, fret 3 gives "0 or 6 and up", while a
            // fret beyond the last one gets the general message.
            if (!instrument.HasFret(s, v)) {
                if (v <= instrument.frets)
                    bad("string " + std::to_string(s) + " starts at fret " +
                        std::to_string(instrument.firstfret[s]) + ": 0 or " +
                        std::to_string(instrument.firstfret[s] + 1) + " and up");
                bad(form);
            }
        }
        f[s] = v;
    }
    return f;
}

} // namespace Cli
