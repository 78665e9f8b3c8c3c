// SPDX-License-Identifier: GPL-3.0-or-later
#include "book/fingering/playability.h"

#include "book/fingering/weights.h"
#include "model/neck.h"
#include "model/notes.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <optional>

namespace Book {
namespace {

using Instruments::Instrument;
using namespace Weights;

std::string Count(int n, const std::string& one, const std::string& many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

int Semitones(int note, int root) {
    return Notes::IntervalOf(note, root) - 1;
}

std::string SharpName(int note) {
    return note >= 1 && note <= 12 ? Notes::kSharpNames[static_cast<std::size_t>(note)] : "?";
}

// Open strings ringing with the hand at the nut: a finger a fret there
// reaches fret 4 at most, so a shape that presses higher has moved the hand
// up the neck, open strings or not.
bool OpenPosition(int pressed, int open, int lowestfret, int highestfret) {
    return pressed == 0 || (open > 0 && lowestfret <= 3 && highestfret <= kFirstPositionFrets);
}

double HeightCost(int lowestfret, int highestfret) {
    return kPerFretUp * std::max(0, lowestfret - 1) +
           kPerFretAboveTwelfth * std::max(0, highestfret - 12);
}

// Whether a finger at fret on string low lies past the fingertip of
// another in that fret: the next string on its treble side pressed there
// by another finger (finger 0: a finger not yet put down) lies two strings
// or more away, with a string between them pressed higher (1 0 2 2 1 0,
// 1 x 3 2 1 0). One string between, as in D's fingers 1 and 2 on strings 3
// and 1, leaves the bass-side finger room to arch; a barre is one finger
// and lies past nothing.
bool LiesPast(int low, int fret, int finger, const Logic::Fingering& frets, const Hand& h) {
    for (int high = low - 1; high >= 1; --high) {
        if (frets[high] != fret || (finger && h.finger[high] == finger)) continue;
        if (low - high < 3) return false;
        for (int between = high + 1; between < low; ++between)
            if (frets[between] > fret) return true;
        return false;
    }
    return false;
}

// Whether the barre at the hand's lowest fret could be laid longer, down
// to string s: nothing above s is open there.
bool BarreCouldReach(int s, int fret, const Logic::Fingering& frets, const Hand& h) {
    if (fret != h.lowestfret) return false;
    for (int t = 1; t < s; ++t)
        if (frets[t] == 0) return false;
    return true;
}

// Whether an unplayed string below the lowest one played sounds the bass
// there or lower (never higher, which a re-entrant string may), open or at a
// fret the hand reaches without moving: its span stays within three frets,
// and a free finger presses it without lying past another in its fret, or
// the barre at the lowest fret laid longer does.
bool LowerBassInReach(int laststring, const Instruments::Sounded& bass, const Instrument& inst,
                      const Hand& h, const Logic::Fingering& frets) {
    for (int s = laststring + 1; s <= inst.strings; ++s) {
        for (int f = 0; f <= std::min(inst.frets, Neck::kFrets); ++f) {
            if (!inst.HasFret(s, f) || inst.NoteAt(s, f) != bass.bass) continue;
            if (inst.PitchAt(s, f) > bass.basspitch) continue;
            if (f == 0) return true;
            const int low = h.pressed ? std::min(h.lowestfret, f) : f;
            const int high = std::max(h.highestfret, f);
            if (high - low >= 3) continue;
            const bool freefinger = h.fingers < 4 && !LiesPast(s, f, 0, frets, h);
            if (freefinger || BarreCouldReach(s, f, frets, h)) return true;
        }
    }
    return false;
}

} // namespace

namespace {

// What a chord note is to the chord, for the cost of leaving it out or of
// putting it in the bass.
enum class Role { Root, Fifth, Third, Seventh, Ninth, Eleventh, Other };

Role RoleOf(int note, const ChordToRank& chord) {
    const int i = Semitones(note, chord.root);
    if (i == 0) return Role::Root;
    const bool majorthird = chord.notes.has(Notes::Wrap12(chord.root + 4));
    if (i == 7) return Role::Fifth;
    if (i == 4 || (i == 3 && !majorthird)) return Role::Third;
    if (i == 10 || i == 11) return Role::Seventh;
    if (i == 2) return Role::Ninth;
    if (i == 5) return Role::Eleventh;
    return Role::Other;
}

// Where no bass sounds, a chord is heard by its colour: only the fifth and
// the root go before a ninth or an eleventh, which cost then as much as the
// third or the seventh (C13 on four strings keeps 3rd, 7th, 9th and 13th).
// And where the strings have room for every note, the fifth left out only
// doubles another note in its place: it costs as much as the third.
double LeavingOutCost(Role role, bool soundsabass, bool room) {
    switch (role) {
    case Role::Root:
        return kNoRoot;
    case Role::Fifth:
        return soundsabass || !room ? kNoFifth : kNoThirdOrSeventh;
    case Role::Ninth:
    case Role::Eleventh:
        return soundsabass ? kNoInnerExtension : kNoThirdOrSeventh;
    default:
        return kNoThirdOrSeventh;
    }
}

Feature LeavingOutFeature(Role role, bool soundsabass, bool room) {
    switch (role) {
    case Role::Root:
        return Feature::NoRoot;
    case Role::Fifth:
        return soundsabass || !room ? Feature::NoFifth : Feature::NoThirdOrSeventh;
    case Role::Ninth:
    case Role::Eleventh:
        return soundsabass ? Feature::NoInnerExtension : Feature::NoThirdOrSeventh;
    default:
        return Feature::NoThirdOrSeventh;
    }
}

std::string RoleWord(Role role, int note) {
    switch (role) {
    case Role::Root:
        return "root";
    case Role::Fifth:
        return "fifth";
    case Role::Third:
        return "third";
    case Role::Seventh:
        return "seventh";
    case Role::Ninth:
        return "ninth";
    case Role::Eleventh:
        return "eleventh";
    default:
        return SharpName(note);
    }
}

// What bass under chord costs at least, whatever sounds above it.
double BassCost(int bass, const ChordToRank& chord) {
    if (bass == chord.root || bass == chord.bass) return 0;
    return RoleOf(bass, chord) == Role::Fifth ? kFifthUnderRoot : kInversion;
}

// What bass costs with next, the note on the string just above it, and
// strings played: a low fifth is added under a chord already full without
// it.
double BassCost(int bass, int next, int strings, const ChordToRank& chord) {
    const double cost = BassCost(bass, chord);
    const bool underfullchord = next == chord.root && strings > kFullStrings;
    return cost == kFifthUnderRoot && !underfullchord ? kInversion : cost;
}

constexpr std::array<double, kFeatureCount> kWeights{kFinger,
                                                     kBarre,
                                                     kStretchPerMm,
                                                     kPerFretUp,
                                                     kPerFretAboveTwelfth,
                                                     kMutedInside,
                                                     kMutedBesideOpen,
                                                     kTopNotPlayed,
                                                     kLowerBassInReach,
                                                     kLowSecond,
                                                     kLowFourth,
                                                     kThin,
                                                     kOpenFarFromHand,
                                                     kInversion,
                                                     kFifthUnderRoot,
                                                     kNoRoot,
                                                     kNoFifth,
                                                     kNoInnerExtension,
                                                     kNoThirdOrSeventh,
                                                     kBarreString,
                                                     kRingBarreString,
                                                     kAddedBassDoubled,
                                                     kFingerSpread,
                                                     kStraddle,
                                                     kPowerChordHigh};

constexpr const char* kWeightNames[kFeatureCount] = {"kFinger",
                                                     "kBarre",
                                                     "kStretchPerMm",
                                                     "kPerFretUp",
                                                     "kPerFretAboveTwelfth",
                                                     "kMutedInside",
                                                     "kMutedBesideOpen",
                                                     "kTopNotPlayed",
                                                     "kLowerBassInReach",
                                                     "kLowSecond",
                                                     "kLowFourth",
                                                     "kThin",
                                                     "kOpenFarFromHand",
                                                     "kInversion",
                                                     "kFifthUnderRoot",
                                                     "kNoRoot",
                                                     "kNoFifth",
                                                     "kNoInnerExtension",
                                                     "kNoThirdOrSeventh",
                                                     "kBarreString",
                                                     "kRingBarreString",
                                                     "kAddedBassDoubled",
                                                     "kFingerSpread",
                                                     "kStraddle",
                                                     "kPowerChordHigh"};

constexpr double Weighed(Feature f) {
    return kWeights[static_cast<int>(f)];
}

// The amounts of one fingering and the cost parts they make, the words made
// only when asked for: ranking every candidate needs the sum alone.
class Parts {
  public:
    explicit Parts(std::vector<CostPart>* out) : out(out) {}
    // One part of the cost: so much of each feature, and words for them.
    struct Term {
        template <typename Amount>
        Term(Feature feature, Amount amount)
            : feature(feature), amount(static_cast<double>(amount)) {}
        Feature feature;
        double amount;
    };
    template <typename Words> void Add(std::initializer_list<Term> terms, Words words) {
        double cost = 0;
        for (const Term& t : terms) {
            amounts[static_cast<int>(t.feature)] += t.amount;
            cost += Weighed(t.feature) * t.amount;
        }
        if (out) out->push_back({cost, words()});
    }
    FeatureAmounts amounts{};

  private:
    std::vector<CostPart>* out;
};

} // namespace

namespace {
// Whether the instrument has a string for each note of the chord.
bool RoomForAll(const ChordToRank& chord, const Instrument& instrument) {
    return chord.notes.count() <= instrument.strings;
}
} // namespace

CostPart LeavingOut(int note, const ChordToRank& chord, const Instrument& instrument) {
    const Role role = RoleOf(note, chord);
    return {LeavingOutCost(role, SoundsABass(instrument), RoomForAll(chord, instrument)),
            "no " + RoleWord(role, note)};
}

bool SoundsABass(const Instrument& instrument) {
    for (int s = 1; s <= instrument.strings; ++s)
        if (instrument.pitch[static_cast<std::size_t>(s)] < kBassBelowPitch) return true;
    return false;
}

CostPart Bass(int bass, const ChordToRank& chord, bool soundsabass) {
    if (bass == chord.root) return {0, "root in the bass"};
    if (bass == chord.bass)
        return {0, (chord.bassname.empty() ? SharpName(bass) : chord.bassname) + " in the bass"};
    return {soundsabass ? BassCost(bass, chord) : 0,
            RoleWord(RoleOf(bass, chord), bass) + " in the bass"};
}

namespace {

// Unplayed strings above the highest played one.
int TopNotPlayed(const Logic::Fingering& frets, int strings) {
    int top = 0;
    for (int s = 1; s <= strings && frets[s] < 0; ++s) ++top;
    return top;
}

// The highest-numbered string played, 0 for none.
int LastString(const Logic::Fingering& frets, int strings) {
    int last = 0;
    for (int s = 1; s <= strings; ++s)
        if (frets[s] >= 0) last = s;
    return last;
}

// A power chord or another shape of two notes: its upper strings stay unplayed.
bool TwoNoteShape(const ChordToRank& chord, NoteSet sounded) {
    return chord.notes.count() - chord.optional.count() <= 2 && sounded.count() == 2;
}

// Muted strings inside the shape with an open string sounding beside them.
int MutedBesideOpen(const Logic::Fingering& frets, int laststring, int strings) {
    int count = 0;
    for (int s = TopNotPlayed(frets, strings) + 2; s < laststring; ++s)
        if (frets[s] < 0 && (frets[s - 1] == 0 || frets[s + 1] == 0)) ++count;
    return count;
}

// Whether next, the note just above the bass, lies a semitone or a tone
// above it, the bass on one of the low strings (the three highest-numbered,
// tuned below middle C: strings 6 to 4 of the guitar, none of the ukulele's).
bool LowSecond(int bass, int next, int bassstring, const Instrument& inst) {
    const int interval = Semitones(next, bass);
    const bool low = inst.strings - bassstring < kLowStrings &&
                     inst.pitch[static_cast<std::size_t>(bassstring)] < Instruments::kMiddleC;
    return low && next && (interval == 1 || interval == 2);
}

// The note sounding just above the bass in pitch, 0 for none; of two in
// unison the higher-numbered string's.
int NoteAboveBass(const Logic::Fingering& frets, const Instruments::Sounded& bass,
                  const Instrument& inst) {
    int next = 0, pitch = 0;
    for (int s = 1; s <= inst.strings; ++s) {
        if (frets[s] < 0 || s == bass.bassstring) continue;
        const int p = inst.PitchAt(s, frets[s]);
        if (!next || p <= pitch) {
            next = inst.NoteAt(s, frets[s]);
            pitch = p;
        }
    }
    return next;
}

// Whether next lies a fourth above the bass on the low strings: over a
// bass that is the root, the chord sounds as a suspension.
bool LowFourth(int bass, int next, int bassstring, const Instrument& inst) {
    const bool low = inst.strings - bassstring < kLowStrings &&
                     inst.pitch[static_cast<std::size_t>(bassstring)] < Instruments::kMiddleC;
    return low && next && Semitones(next, bass) == 5;
}

// Whether the open strings sound three notes or fewer (D A D G A D, D G D G
// B D): a tuning made for chords whose open strings ring with them.
bool OpenTuning(const Instrument& inst) {
    NoteSet open;
    for (int s = 1; s <= inst.strings; ++s) open.add(inst.NoteAt(s, 0));
    return open.count() <= 3;
}

// A tuning made for chords rings on every string: a full chord there sounds
// on five, a string left out of it is missed.
int FullStrings(bool twonotes, const Instrument& inst) {
    if (twonotes) return kFullStringsTwoNotes;
    return OpenTuning(inst) ? kFullStringsOpenTuning : kFullStrings;
}

// Whether string s is tuned above the string on its treble side, as the
// ukulele's high G above its C.
bool ReentrantString(int s, const Instrument& inst) {
    return s > 1 &&
           inst.pitch[static_cast<std::size_t>(s)] > inst.pitch[static_cast<std::size_t>(s) - 1];
}

// Strings the first finger lies flat over beyond two where it is not the
// barre the hand sits at (x 0 2 2 2 4, with open strings ringing); and those a barre of another
// finger than the first covers beyond three.
int BarreStrings(const Hand& h, bool positionbarre) {
    int n = 0;
    for (const Barre& b : h.barres)
        if (b.finger == 1 && !(positionbarre && b.fret == h.lowestfret))
            n += std::max(0, b.lowstring - b.highstring + 1 - 2);
    return n;
}
int RingBarreStrings(const Hand& h) {
    int n = 0;
    for (const Barre& b : h.barres)
        if (b.finger != 1) n += std::max(0, b.lowstring - b.highstring + 1 - 3);
    return n;
}

// Frets beyond one a finger between fingers next to each other on the
// hand: a hand at rest lays a finger a fret, and two neighbouring fingers
// two frets apart spread (3 1 0 0 3 3: the middle finger two frets past
// the first). The span of the whole hand is the stretch.
int FingerSpread(const Logic::Fingering& frets, const Hand& h, int strings) {
    std::array<int, 5> fretof{}; // the fret of each finger, 0 for a finger not put down
    for (int s = 1; s <= strings; ++s)
        if (h.finger[s] >= 1 && h.finger[s] <= 4) fretof[h.finger[s]] = frets[s];
    int spread = 0, last = 0;
    for (int finger = 1; finger <= 4; ++finger) {
        if (!fretof[finger]) continue;
        if (last) spread += std::max(0, (fretof[finger] - fretof[last]) - (finger - last));
        last = finger;
    }
    return spread;
}

// Fingers that lie past another's fingertip in their fret.
int Straddles(const Logic::Fingering& frets, const Hand& h, int strings) {
    int n = 0;
    for (int low = strings; low >= 1; --low)
        if (frets[low] >= 1 && h.finger[low] != 0 &&
            LiesPast(low, frets[low], h.finger[low], frets, h))
            ++n;
    return n;
}

// Whether the chord's bass sounds on another string too.
bool BassDoubled(const Logic::Fingering& frets, const Instruments::Sounded& sound,
                 const Instrument& inst) {
    for (int s = 1; s <= inst.strings; ++s)
        if (s != sound.bassstring && frets[s] >= 0 && inst.NoteAt(s, frets[s]) == sound.bass)
            return true;
    return false;
}

// The amounts of frets held as h; with parts, each part and its words too:
// the position, the fingers and the bass first, then the rest, dearest first.
std::optional<FeatureAmounts> Rate(const Logic::Fingering& frets, const ChordToRank& chord,
                                   const Instrument& inst, const Hand& h,
                                   std::vector<CostPart>* parts, NoteSet* leftout) {
    if (!h.playable) return std::nullopt;
    const Instruments::Sounded sound = Instruments::SoundOf(frets, inst);
    const NoteSet sounded = sound.notes;
    const int bassstring = sound.bassstring;
    if (bassstring == 0) return std::nullopt;
    const int laststring = LastString(frets, inst.strings);

    const int bass = sound.bass;
    Parts fixed(parts);
    // The hand's place on the neck: open position near the nut with open
    // strings ringing (the hand stays at the nut whichever fret it
    // presses), else the barre or the lowest fret it stands at.
    const bool nut = OpenPosition(h.pressed, h.open, h.lowestfret, h.highestfret);
    const bool positionbarre = !nut && !h.barres.empty() && h.barres.front().fret == h.lowestfret;
    if (nut) {
        fixed.Add({}, [] { return std::string("open position"); });
    } else {
        fixed.Add({{Feature::FretUp, std::max(0, h.lowestfret - 1)},
                   {Feature::FretAboveTwelfth, std::max(0, h.highestfret - 12)},
                   {Feature::Barre, positionbarre ? 1 : 0}},
                  [&] {
                      return (positionbarre ? "barre at fret " : "at fret ") +
                             std::to_string(h.lowestfret);
                  });
    }
    fixed.Add({{Feature::Finger, h.fingers}}, [&] {
        return h.fingers == 0 ? std::string("open strings only")
                              : Count(h.fingers, "finger", "fingers");
    });
    const int next = NoteAboveBass(frets, sound, inst);
    const double basscost = SoundsABass(inst) ? BassCost(bass, next, h.strings, chord) : 0;
    const Feature bassfeature =
        basscost == kFifthUnderRoot ? Feature::FifthUnderRoot : Feature::Inversion;
    fixed.Add({{bassfeature, basscost > 0 ? 1 : 0}}, [&] {
        return basscost == kFifthUnderRoot ? std::string("fifth under the root")
                                           : Bass(bass, chord).words;
    });

    std::vector<CostPart> extraparts;
    Parts extra(parts ? &extraparts : nullptr);
    for (const Barre& b : h.barres) {
        if (positionbarre && b.fret == h.lowestfret) continue;
        extra.Add({{Feature::Barre, 1}}, [&] { return "barre at fret " + std::to_string(b.fret); });
    }
    if (const int n = BarreStrings(h, positionbarre))
        extra.Add({{Feature::BarreString, n}},
                  [&] { return Count(n + 2, "string", "strings") + " under a barre"; });
    if (const int n = RingBarreStrings(h))
        extra.Add({{Feature::RingBarreString, n}},
                  [&] { return std::string("a long barre of the ring finger"); });
    if (const int n = FingerSpread(frets, h, inst.strings))
        extra.Add({{Feature::FingerSpread, n}},
                  [] { return std::string("two fingers spread apart"); });
    if (const int n = Straddles(frets, h, inst.strings))
        extra.Add({{Feature::Straddle, n}},
                  [] { return std::string("two fingers in a fret on either side of a third"); });
    if (chord.addedbass && bass == chord.bass && BassDoubled(frets, sound, inst))
        extra.Add({{Feature::AddedBassDoubled, 1}},
                  [] { return std::string("the added bass doubled"); });
    if (h.stretchmm > kEasySpanMm)
        extra.Add({{Feature::StretchMm, h.stretchmm - kEasySpanMm}},
                  [&] { return "stretch of " + std::to_string(h.stretchfrets) + " frets"; });
    if (h.innermuted > 0)
        extra.Add(
            {{Feature::MutedInside, h.innermuted},
             {Feature::MutedBesideOpen, MutedBesideOpen(frets, laststring, inst.strings)}},
            [&] { return Count(h.innermuted, "muted string inside", "muted strings inside"); });
    const bool twonotes = TwoNoteShape(chord, sounded);
    const int top = TopNotPlayed(frets, inst.strings);
    if (top > 0 && !twonotes)
        extra.Add({{Feature::TopNotPlayed, top}}, [&] {
            return top == 1 ? std::string("top string not played")
                            : "top " + std::to_string(top) + " strings not played";
        });
    if (twonotes && SoundsABass(inst) && laststring < inst.strings)
        extra.Add({{Feature::PowerChordHigh, inst.strings - laststring}},
                  [] { return std::string("off the bass strings"); });
    const int full = FullStrings(twonotes, inst);
    if (h.strings < full)
        extra.Add({{Feature::Thin, full - h.strings}},
                  [&] { return "only " + Count(h.strings, "string", "strings"); });
    if (LowerBassInReach(laststring, sound, inst, h, frets))
        extra.Add({{Feature::LowerBassInReach, 1}}, [&] {
            return std::string(bass == chord.root ? "lower root in reach" : "lower bass in reach");
        });
    if (LowSecond(bass, next, bassstring, inst))
        extra.Add({{Feature::LowSecond, 1}}, [] { return std::string("a second over the bass"); });
    if (bass == chord.root && LowFourth(bass, next, bassstring, inst))
        extra.Add({{Feature::LowFourth, 1}}, [] { return std::string("a fourth over the bass"); });
    // An open bass string is a pedal under the hand; an instrument that
    // sounds no bass has none, and all its open strings count.
    int openabove = h.open;
    if (frets[bassstring] == 0 && SoundsABass(inst)) --openabove;
    // A re-entrant string sounds high, among the notes of a hand at the nut:
    // players let it ring with the chord there (0 4 3 2 for Em).
    for (int s = 1; nut && s <= inst.strings; ++s)
        if (frets[s] == 0 && ReentrantString(s, inst)) --openabove;
    if (h.pressed > 0 && h.highestfret >= kFarFromNut && openabove > 0 && !OpenTuning(inst))
        extra.Add({{Feature::OpenFarFromHand, openabove}}, [&] {
            return std::string(openabove == 1 ? "open string far from the hand"
                                              : "open strings far from the hand");
        });
    for (int n = 1; n <= 12; ++n) {
        if (!chord.notes.has(n) || sounded.has(n)) continue;
        if (leftout) leftout->add(n);
        const Role role = RoleOf(n, chord);
        extra.Add({{LeavingOutFeature(role, SoundsABass(inst), RoomForAll(chord, inst)), 1}},
                  [&] { return "no " + RoleWord(role, n); });
    }
    if (parts) {
        std::stable_sort(extraparts.begin(), extraparts.end(),
                         [](const CostPart& a, const CostPart& b) { return a.cost > b.cost; });
        parts->insert(parts->end(), extraparts.begin(), extraparts.end());
    }
    FeatureAmounts amounts = fixed.amounts;
    for (int i = 0; i < kFeatureCount; ++i) amounts[i] += extra.amounts[i];
    return amounts;
}

double CostOf(const FeatureAmounts& amounts) {
    double cost = 0;
    for (int i = 0; i < kFeatureCount; ++i) cost += kWeights[i] * amounts[i];
    return cost;
}

} // namespace

Hand HandOn(const Logic::Fingering& frets, const Instrument& instrument) {
    return AnalyseHand(frets, instrument.strings, instrument.scalemm);
}

double WeightOf(Feature feature) {
    return Weighed(feature);
}

const char* WeightName(Feature feature) {
    return kWeightNames[static_cast<int>(feature)];
}

Playability RateFingering(const Logic::Fingering& frets, const ChordToRank& chord,
                          const Instrument& sounding) {
    Playability p;
    p.hand = HandOn(frets, sounding);
    const auto amounts = Rate(frets, chord, sounding, p.hand, &p.parts, &p.leftout);
    p.playable = amounts.has_value();
    p.cost = amounts ? CostOf(*amounts) : 0;
    return p;
}

std::optional<FeatureAmounts> FingeringFeatures(const Logic::Fingering& frets,
                                                const ChordToRank& chord,
                                                const Instrument& sounding, const Hand& hand) {
    return Rate(frets, chord, sounding, hand, nullptr, nullptr);
}

double CostLowerBound(const Logic::Fingering& frets, const ChordToRank& chord,
                      const Instrument& sounding) {
    const Instruments::Sounded sound = Instruments::SoundOf(frets, sounding);
    const NoteSet sounded = sound.notes;
    int strings = 0, lowest = Neck::kFrets, highest = 0, distinct = 0;
    int open = 0;
    std::uint32_t fretsused = 0;
    for (int s = 1; s <= sounding.strings; ++s) {
        if (frets[s] < 0) continue;
        ++strings;
        if (frets[s] == 0) ++open;
        if (frets[s] < 1) continue;
        lowest = std::min(lowest, frets[s]);
        highest = std::max(highest, frets[s]);
        if (!(fretsused >> frets[s] & 1u)) ++distinct;
        fretsused |= 1u << frets[s];
    }
    if (sound.bassstring == 0) return 0;
    // Each pressed fret takes a finger at least; the rest as Rate counts it.
    const bool nut = OpenPosition(distinct, open, lowest, highest);
    double bound = kFinger * distinct + (nut ? 0 : HeightCost(lowest, highest)) +
                   (SoundsABass(sounding) ? BassCost(sound.bass, chord) : 0);
    const bool twonotes = TwoNoteShape(chord, sounded);
    if (!twonotes) bound += kTopNotPlayed * TopNotPlayed(frets, sounding.strings);
    bound += kThin * std::max(0, FullStrings(twonotes, sounding) - strings);
    for (int n = 1; n <= 12; ++n)
        if (chord.notes.has(n) && !sounded.has(n))
            bound += LeavingOutCost(RoleOf(n, chord), SoundsABass(sounding),
                                    RoomForAll(chord, sounding));
    return bound;
}

std::optional<double> FingeringCost(const Logic::Fingering& frets, const ChordToRank& chord,
                                    const Instrument& sounding, const Hand& hand) {
    const auto amounts = Rate(frets, chord, sounding, hand, nullptr, nullptr);
    if (!amounts) return std::nullopt;
    return CostOf(*amounts);
}

} // namespace Book
