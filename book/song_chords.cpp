// SPDX-License-Identifier: GPL-3.0-or-later
#include "book/song_chords.h"

#include "book/chordpro_define.h"
#include "model/globals.h"
#include "model/notes.h"

#include <algorithm>
#include <vector>

namespace Book {
namespace {

constexpr std::string_view kSharp = "\u266F", kFlat = "\u266D";

// The note of a letter and its accidental at the start of text; advances used.
std::optional<int> ReadNote(std::string_view text, std::size_t& used) {
    if (text.empty() || text[0] < 'A' || text[0] > 'G') return std::nullopt;
    static constexpr int kNatural[7] = {10, 12, 1, 3, 5, 6, 8}; // A B C D E F G
    int note = kNatural[text[0] - 'A'];
    used = 1;
    std::string_view rest = text.substr(1);
    if (!rest.empty() && rest[0] == '#') {
        ++note, used += 1;
    } else if (!rest.empty() && rest[0] == 'b') {
        --note, used += 1;
    } else if (rest.substr(0, kSharp.size()) == kSharp) {
        ++note, used += kSharp.size();
    } else if (rest.substr(0, kFlat.size()) == kFlat) {
        --note, used += kFlat.size();
    }
    return Notes::Wrap12(note);
}

bool Eat(std::string_view& s, std::string_view word) {
    if (s.substr(0, word.size()) != word) return false;
    s.remove_prefix(word.size());
    return true;
}

// The intervals (semitones over the root) of a chord kind, or nothing.
struct Kind {
    std::vector<int> intervals;
    std::vector<int> optional;
};

std::optional<Kind> ReadKind(std::string_view q) {
    int third = 4, fifth = 7;
    bool major7 = false, power = false, dim = false;
    std::vector<int> extra;
    int seventh = 0; // 0: none
    bool fifthoptional = true;
    if (Eat(q, "maj") || Eat(q, "ma") || Eat(q, "M") || Eat(q, "\u0394") || Eat(q, "^")) {
        major7 = true;
        if (q.empty()) major7 = false; // "Cmaj" is the major triad
    } else if (Eat(q, "min") || Eat(q, "mi") || Eat(q, "m") || Eat(q, "-")) {
        third = 3;
        if (Eat(q, "aj") || Eat(q, "M") || Eat(q, "\u0394")) major7 = true; // mMaj7, mM7
    } else if (Eat(q, "dim") || Eat(q, "\u00B0") || Eat(q, "o")) {
        third = 3, fifth = 6, dim = true, fifthoptional = false;
    } else if (Eat(q, "aug") || Eat(q, "+")) {
        fifth = 8, fifthoptional = false;
    } else if (Eat(q, "\u00F8")) {
        third = 3, fifth = 6, seventh = 10, fifthoptional = false;
    } else if (Eat(q, "5")) {
        power = true;
    }
    if (major7 && !(q.substr(0, 1) == "7" || q.substr(0, 1) == "9" || q.substr(0, 2) == "11" ||
                    q.substr(0, 2) == "13"))
        return std::nullopt;
    while (!q.empty()) {
        if (Eat(q, "(") || Eat(q, ")") || Eat(q, ",")) continue;
        if (Eat(q, "6/9") || Eat(q, "69")) {
            extra.push_back(9), extra.push_back(2);
        } else if (Eat(q, "13")) {
            seventh = seventh ? seventh : 10, extra.push_back(9);
        } else if (Eat(q, "11")) {
            seventh = seventh ? seventh : 10, extra.push_back(5), third = 0;
        } else if (Eat(q, "9")) {
            seventh = seventh ? seventh : 10, extra.push_back(2);
        } else if (Eat(q, "7")) {
            seventh = dim ? 9 : 10;
        } else if (Eat(q, "6")) {
            extra.push_back(9);
        } else if (Eat(q, "sus2")) {
            third = 2;
        } else if (Eat(q, "sus4") || Eat(q, "sus")) {
            third = 5;
        } else if (Eat(q, "add9") || Eat(q, "add2") || Eat(q, "2")) {
            extra.push_back(2);
        } else if (Eat(q, "add11") || Eat(q, "add4") || Eat(q, "4")) {
            extra.push_back(5);
        } else if (Eat(q, "b5") || Eat(q, "-5")) {
            fifth = 6, fifthoptional = false;
        } else if (Eat(q, "#5") || Eat(q, "+5")) {
            fifth = 8, fifthoptional = false;
        } else if (Eat(q, "b9")) {
            extra.push_back(1);
        } else if (Eat(q, "#9")) {
            extra.push_back(3);
        } else if (Eat(q, "#11")) {
            extra.push_back(6);
        } else if (Eat(q, "b13")) {
            extra.push_back(8);
        } else {
            return std::nullopt;
        }
    }
    if (seventh && major7) seventh = 11;
    Kind k;
    k.intervals.push_back(0);
    if (!power && third) k.intervals.push_back(third);
    k.intervals.push_back(fifth);
    if (seventh) k.intervals.push_back(seventh);
    for (int e : extra) k.intervals.push_back(e);
    if (fifthoptional && k.intervals.size() >= 4) k.optional.push_back(fifth);
    return k;
}

bool UsesFlats(int tonic, bool minor) {
    const int major = minor ? Notes::Wrap12(tonic + 3) : tonic;
    // Db Eb F Ab Bb take flats; C, and the sharp keys, sharps.
    return major == 2 || major == 4 || major == 6 || major == 9 || major == 11;
}

std::string NoteName(int note, bool flats) {
    static constexpr const char* kSharps[13] = {"",   "C", "C#", "D", "D#", "E", "F",
                                                "F#", "G", "G#", "A", "A#", "B"};
    static constexpr const char* kFlats[13] = {"",   "C", "Db", "D", "Eb", "E", "F",
                                               "Gb", "G", "Ab", "A", "Bb", "B"};
    return (flats ? kFlats : kSharps)[Notes::Wrap12(note)];
}

int Mod12(int n) {
    return ((n % 12) + 12) % 12;
}

// The search for the best fingering: every shape in a four-fret window (or
// on open strings) that sounds the chord over its bass, scored by how easily
// a hand plays it.
class FingeringSearch {
  public:
    FingeringSearch(const SongChordSymbol& chord, const std::array<int, 7>& tuning, int capo)
        : chord(chord), tuning(tuning), topfret(Globals::kFrets - capo) {
        required = chord.notes.mask() & static_cast<std::uint16_t>(~chord.optional.mask());
    }

    std::optional<Logic::Fingering> Run() {
        for (window = 1; window <= kMaxDefineBaseFret; ++window) Place(Globals::kStrings, false);
        if (!found) return std::nullopt;
        return best;
    }

  private:
    int NoteAt(int s, int f) const {
        return Notes::Wrap12(tuning[static_cast<std::size_t>(s)] + f);
    }

    // Chooses string s's value, the lowest string (6) first.
    void Place(int s, bool sounding) {
        if (s == 0) {
            Score();
            return;
        }
        auto& f = shape[static_cast<std::size_t>(s)];
        f = -1;
        Place(s - 1, sounding);
        for (int v = 0; v <= window + kDefineFretRows - 1 && v <= topfret;
             v = v == 0 ? window : v + 1) {
            const int n = NoteAt(s, v);
            if (!chord.notes.has(n)) continue;
            if (!sounding && n != chord.bass) continue;
            f = v;
            Place(s - 1, true);
        }
        f = -1;
    }

    void Score() {
        NoteSet heard;
        int soundingcount = 0, lowest = 0, highest = 0, minfret = 99, maxfret = 0, pressed = 0;
        int opens = 0;
        for (int s = Globals::kStrings; s >= 1; --s) {
            const int f = shape[static_cast<std::size_t>(s)];
            if (f < 0) continue;
            heard.add(NoteAt(s, f));
            ++soundingcount;
            if (!lowest) lowest = s;
            highest = s;
            if (f == 0) {
                ++opens;
            } else {
                ++pressed;
                minfret = std::min(minfret, f);
                maxfret = std::max(maxfret, f);
            }
        }
        if ((heard.mask() & required) != required) return;
        if (soundingcount < std::min(3, chord.notes.count())) return;
        if (pressed && minfret != window) return; // counted in its own window
        if (!FitsDefine(shape)) return;
        // Four fingers, or a barre across the lowest fret and three more.
        bool barre = false;
        if (pressed > 4) {
            int barrefrom = 0;
            for (int s = Globals::kStrings; s >= 1 && !barrefrom; --s)
                if (shape[static_cast<std::size_t>(s)] == minfret) barrefrom = s;
            int above = 0;
            for (int s = barrefrom; s >= 1; --s) {
                const int f = shape[static_cast<std::size_t>(s)];
                if (f < minfret) return; // an open or unplayed string under the barre
                if (f > minfret) ++above;
            }
            for (int s = Globals::kStrings; s > barrefrom; --s)
                if (shape[static_cast<std::size_t>(s)] > 0) ++above;
            if (above > 3) return;
            barre = true;
        }
        int inner = 0;
        for (int s = lowest; s >= highest; --s)
            if (shape[static_cast<std::size_t>(s)] < 0) ++inner;
        const int below = Globals::kStrings - lowest, above = highest - 1;
        double cost = 0;
        if (pressed) cost += 1.0 * (minfret - 1) + 1.0 * (maxfret - minfret);
        cost += barre ? 2.0 : 0.0;
        cost += 4.0 * inner + 1.0 * above + 0.8 * below;
        cost += 0.25 * pressed - 0.3 * opens;
        if (!found || cost < bestcost) {
            found = true;
            bestcost = cost;
            best = shape;
        }
    }

    const SongChordSymbol& chord;
    const std::array<int, 7>& tuning;
    int topfret;
    std::uint16_t required = 0;
    int window = 1;
    Logic::Fingering shape{-1, -1, -1, -1, -1, -1, -1};
    Logic::Fingering best{};
    double bestcost = 0;
    bool found = false;
};

} // namespace

std::optional<SongChordSymbol> ReadSongChord(std::string_view text) {
    std::size_t used = 0;
    auto root = ReadNote(text, used);
    if (!root) return std::nullopt;
    std::string_view rest = text.substr(used);
    SongChordSymbol c;
    c.root = *root;
    c.bass = *root;
    // A slash followed by a note is the bass; "6/9" keeps its slash.
    std::string_view quality = rest;
    if (auto slash = rest.rfind('/'); slash != std::string_view::npos) {
        std::size_t bassused = 0;
        auto bass = ReadNote(rest.substr(slash + 1), bassused);
        if (bass && slash + 1 + bassused == rest.size()) {
            c.bass = *bass;
            quality = rest.substr(0, slash);
        }
    }
    auto kind = ReadKind(quality);
    if (!kind) return std::nullopt;
    c.quality = std::string(quality);
    for (int i : kind->intervals) c.notes.add(Notes::Wrap12(c.root + i));
    for (int i : kind->optional) c.optional.add(Notes::Wrap12(c.root + i));
    c.notes.add(c.bass);
    c.optional.remove(c.bass);
    return c;
}

std::optional<SongKey> ReadSongKey(std::string_view text) {
    std::size_t used = 0;
    auto tonic = ReadNote(text, used);
    if (!tonic) return std::nullopt;
    std::string_view rest = text.substr(used);
    SongKey k;
    k.tonic = *tonic;
    if (rest == "m" || rest == "min" || rest == "-")
        k.minor = true;
    else if (!rest.empty() && rest != "maj")
        return std::nullopt;
    const std::string_view accidental = text.substr(1, used - 1);
    k.flats = accidental.empty() ? UsesFlats(k.tonic, k.minor)
                                 : (accidental == "b" || accidental == kFlat);
    return k;
}

SongKey MoveSongKey(const SongKey& key, int semitones) {
    SongKey k = key;
    k.tonic = Notes::Wrap12(key.tonic + Mod12(semitones));
    k.flats = UsesFlats(k.tonic, k.minor);
    return k;
}

std::string SongKeyName(const SongKey& key) {
    return NoteName(key.tonic, key.flats) + (key.minor ? "m" : "");
}

SongKey KeyOfChord(const SongChordSymbol& chord) {
    SongKey k;
    k.tonic = chord.root;
    k.minor = chord.notes.has(Notes::Wrap12(chord.root + 3)) &&
              !chord.notes.has(Notes::Wrap12(chord.root + 4));
    k.flats = UsesFlats(k.tonic, k.minor);
    return k;
}

std::string SpellSongChord(const SongChordSymbol& chord, int semitones, const SongKey& key) {
    const int shift = Mod12(semitones);
    std::string name = NoteName(chord.root + shift, key.flats) + chord.quality;
    if (chord.bass != chord.root) name += "/" + NoteName(chord.bass + shift, key.flats);
    return name;
}

std::optional<Logic::Fingering> BestSongFingering(const SongChordSymbol& chord,
                                                  const std::array<int, 7>& tuning, int capo) {
    std::array<int, 7> open = tuning;
    for (int s = 1; s <= Globals::kStrings; ++s)
        open[static_cast<std::size_t>(s)] =
            Notes::Wrap12(tuning[static_cast<std::size_t>(s)] + capo);
    return FingeringSearch(chord, open, capo).Run();
}

} // namespace Book
