// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/instrument.h"

#include "model/notes.h"

#include <cctype>

namespace Instruments {
namespace {

// Scientific pitch: C4 is middle C, octave numbers change between B and C.
int Pitch(int note, int octave) {
    // Notes start at 1, so one is taken off: A4 is note 10, (4 + 1) * 12 + 10 - 1 = 69.
    return (octave + 1) * 12 + note - 1;
}

// letter 0..6 for C D E F G A B, octave as written.
constexpr const std::array<int, 7>& kNaturalNote = Notes::kNaturalNotes;

// pitches runs from the highest-numbered string down to string 1, so of four, string 1 takes
// pitches[3] and string 4 takes pitches[0].
Instrument Make(std::string name, const std::vector<int>& pitches, double scalemm, int frets) {
    Instrument i;
    i.name = std::move(name);
    i.strings = static_cast<int>(pitches.size());
    // A new Instrument holds the guitar's six pitches; unless cleared, a four-string one would
    // keep 45 and 40 in slots 5 and 6, where comparisons of whole arrays see them.
    i.pitch.fill(0);
    i.firstfret.fill(0);
    for (int s = 1; s <= i.strings; ++s)
        i.pitch[static_cast<std::size_t>(s)] =
            pitches[pitches.size() - static_cast<std::size_t>(s)];
    i.scalemm = scalemm;
    i.frets = frets;
    return i;
}

BuiltIn Entry(std::string name, std::string description, double scalemm, int frets,
              std::vector<NamedTuning> tunings) {
    BuiltIn b;
    // The first tuning becomes the instrument's own, so the list must not be empty. name and
    // tunings are still needed here, which is why the moves come after.
    b.instrument = Make(name, tunings.front().pitches, scalemm, frets);
    b.name = std::move(name);
    b.description = std::move(description);
    b.tunings = std::move(tunings);
    return b;
}

// Pitches written as text, for the table below.
std::vector<int> P(std::initializer_list<const char*> names) {
    std::vector<int> pitches;
    for (const char* n : names) pitches.push_back(*ReadPitch(n));
    return pitches;
}

std::vector<BuiltIn> MakeBuiltIns() {
    std::vector<BuiltIn> all;
    all.push_back(Entry("guitar", "6 strings, E2 A2 D3 G3 B3 E4 and the library's tunings, 648 mm",
                        648, 24, {{"standard", P({"E2", "A2", "D3", "G3", "B3", "E4"})}}));
    all.push_back(Entry("7-string-guitar", "7 strings, B1 E2 A2 D3 G3 B3 E4, 648 mm", 648, 24,
                        {{"standard", P({"B1", "E2", "A2", "D3", "G3", "B3", "E4"})},
                         {"drop A", P({"A1", "E2", "A2", "D3", "G3", "B3", "E4"})}}));
    // The soprano and concert ukuleles share the tuning; the concert's scale.
    all.push_back(Entry("ukulele", "4 strings, G4 C4 E4 A4 (high G) or G3 C4 E4 A4 (low G), 380 mm",
                        380, 18,
                        {{"high G", P({"G4", "C4", "E4", "A4"})},
                         {"low G", P({"G3", "C4", "E4", "A4"})},
                         {"D", P({"A4", "D4", "F#4", "B4"})}}));
    all.push_back(Entry("baritone-ukulele", "4 strings, D3 G3 B3 E4, 510 mm", 510, 19,
                        {{"standard", P({"D3", "G3", "B3", "E4"})}}));
    // Each pair of strings tuned in unison is one course, fretted as one.
    all.push_back(Entry("mandolin", "4 courses, G3 D4 A4 E5, 350 mm", 350, 20,
                        {{"standard", P({"G3", "D4", "A4", "E5"})}}));
    BuiltIn banjo =
        Entry("banjo", "5 strings, open G: G4 D3 G3 B3 D4, the fifth from fret 5, 667 mm", 667, 22,
              {{"open G", P({"G4", "D3", "G3", "B3", "D4"})},
               {"double C", P({"G4", "C3", "G3", "C4", "D4"})}});
    // Make has set every start to 0, so the short string's is put in afterwards, before the move.
    banjo.instrument.firstfret[5] = 5;
    all.push_back(std::move(banjo));
    all.push_back(Entry(
        "bass", "4 strings, E1 A1 D2 G2, 864 mm", 864, 20,
        {{"standard", P({"E1", "A1", "D2", "G2"})}, {"drop D", P({"D1", "A1", "D2", "G2"})}}));
    all.push_back(Entry("5-string-bass", "5 strings, B0 E1 A1 D2 G2, 864 mm", 864, 24,
                        {{"standard", P({"B0", "E1", "A1", "D2", "G2"})}}));
    return all;
}

} // namespace

int Instrument::OpenNote(int s) const {
    // Pitches divisible by 12 are C, which is note 1, hence the one added: 40 gives 41, wrapped to
    // 5, E.
    return Notes::Wrap12(pitch[static_cast<std::size_t>(s)] + 1);
}

bool Instrument::HasFret(int s, int f) const {
    // With a start of 5, fret 5 is refused and 6 accepted; -1 fails both tests, so a string not
    // played has no fret.
    return f == 0 || (f > firstfret[static_cast<std::size_t>(s)] && f <= frets);
}

// Frets are counted from the nut even on a short string: the banjo's fifth, open at 67, sounds 69
// at fret 7. A fret at or below the start gives the open pitch.
int Instrument::PitchAt(int s, int f) const {
    const int start = firstfret[static_cast<std::size_t>(s)];
    return pitch[static_cast<std::size_t>(s)] + (f > start ? f - start : 0);
}

int Instrument::NoteAt(int s, int f) const {
    return Notes::Wrap12(PitchAt(s, f) + 1);
}

bool Instrument::IsReentrant() const {
    for (int s = 1; s < strings; ++s)
        if (pitch[static_cast<std::size_t>(s)] < pitch[static_cast<std::size_t>(s) + 1])
            return true;
    return false;
}

bool Instrument::IsSixStringGuitar() const {
    return strings == 6 && frets == 24 && firstfret == Instrument{}.firstfret && !IsReentrant();
}

// Strings are visited from 1 up, so without bypitch each played string replaces the one before and
// the highest-numbered is left. With it, only a pitch no higher than the current bass does: the
// open ukulele's 69, 64, 60, 67 end on string 3, C.
Sounded SoundOf(const Frets& frets, const Instrument& instrument) {
    Sounded out;
    const bool bypitch = instrument.IsReentrant();
    for (int s = 1; s <= instrument.strings; ++s) {
        const int f = frets[static_cast<std::size_t>(s)];
        if (f < 0) continue;
        const int pitch = instrument.PitchAt(s, f);
        out.notes.add(Notes::Wrap12(pitch + 1));
        // The lower string wins a unison.
        if (!out.bassstring || !bypitch || pitch <= out.basspitch) {
            out.bassstring = s;
            out.basspitch = pitch;
            out.bass = Notes::Wrap12(pitch + 1);
        }
    }
    return out;
}

const std::vector<BuiltIn>& BuiltIns() {
    // Built on the first call and never changed, so the pointers FindBuiltIn returns into it stay
    // valid.
    static const std::vector<BuiltIn> all = MakeBuiltIns();
    return all;
}

const BuiltIn* FindBuiltIn(std::string_view name) {
    for (const auto& b : BuiltIns())
        if (b.name == name) return &b;
    return nullptr;
}

Instrument Guitar() {
    return Instrument{};
}

bool IsUsualTuning(const Instrument& instrument) {
    const BuiltIn* b = FindBuiltIn(instrument.name);
    // Retuned keeps the name, so the pitches decide: a ukulele in low G is found by name but
    // differs in string 4.
    return b && b->instrument.pitch == instrument.pitch;
}

std::optional<Instrument> Retuned(const Instrument& instrument, const std::vector<int>& pitches) {
    if (static_cast<int>(pitches.size()) != instrument.strings) return std::nullopt;
    Instrument out = instrument;
    for (int s = 1; s <= out.strings; ++s)
        out.pitch[static_cast<std::size_t>(s)] =
            pitches[pitches.size() - static_cast<std::size_t>(s)];
    return out;
}

Instrument WithCapo(const Instrument& instrument, int capo) {
    Instrument sounding = instrument;
    for (int s = 1; s <= sounding.strings; ++s) sounding.pitch[static_cast<std::size_t>(s)] += capo;
    return sounding;
}

// Twelve neighbouring pitches hold each note once, so a note in 1..12 always matches; leaving out
// +6 settles the tie downwards. Note 3 near 40 gives d = -2, pitch 38.
int NearestPitch(int note, int near) {
    // The candidates lie within six semitones below and five above.
    for (int d = -6; d <= 5; ++d)
        if (Notes::Wrap12(near + d + 1) == note) return near + d;
    return near;
}

std::optional<int> ReadPitch(std::string_view text) {
    if (text.size() < 2 || text.size() > 3) return std::nullopt;
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    const auto at = std::string_view(Notes::kLetters).find(letter);
    if (at == std::string_view::npos) return std::nullopt;
    int note = kNaturalNote[at];
    std::size_t i = 1;
    if (text[i] == '#' || text[i] == 'b') {
        // note may leave 1..12 here, 13 for B# or 0 for Cb; it stays unwrapped because the return
        // needs its distance from the letter's own note.
        note += text[i] == '#' ? 1 : -1;
        ++i;
    }
    // Just one character, a digit, must remain. The length is tested first, so that for "C#"
    // text[2] is not read.
    if (i + 1 != text.size() || !std::isdigit(static_cast<unsigned char>(text[i])))
        return std::nullopt;
    // B#3 is C4 and Cb4 is B3: the octave belongs to the letter.
    return Pitch(kNaturalNote[at], text[i] - '0') + (note - kNaturalNote[at]);
}

std::string PitchText(int pitch) {
    // Undoes Pitch for pitches from 0 up: 61 / 12 - 1 is octave 4 and 61 % 12 + 1 is note 2, so
    // "C#4".
    const int octave = pitch / 12 - 1;
    return Notes::kSharpNames[static_cast<std::size_t>(pitch % 12 + 1)] + std::to_string(octave);
}

std::string TuningText(const Instrument& instrument) {
    std::string out;
    for (int s = instrument.strings; s >= 1; --s)
        out += (out.empty() ? "" : " ") + PitchText(instrument.pitch[static_cast<std::size_t>(s)]);
    return out;
}

} // namespace Instruments
