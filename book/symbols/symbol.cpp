// SPDX-License-Identifier: GPL-3.0-or-later
#include "book/symbols/symbol.h"

#include "model/notes.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

namespace Book {
namespace {

// What a symbol has said so far, read from left to right.
struct Parts {
    enum class Triad { Major, Minor, Diminished, Augmented, HalfDiminished, Power };
    Triad triad = Triad::Major;
    bool marker = false;      // maj, M, Δ: the seventh is major
    bool impliedmaj7 = false; // Δ alone is a major 7th
    bool dim7sign = false;    // º alone is a diminished 7th
    int number = 0;           // 6, 7, 9, 11, 13
    bool sixnine = false;
    int sus = 0;                               // 2 or 4
    std::vector<SymbolDegree> added;           // add9, sus4add9
    std::vector<std::string_view> alterations; // b5 #5 b9 #9 #11 b13
    bool alt = false;
    bool no3 = false, no5 = false;
    std::vector<NoteName> addednotes; // addD: a note added by its name
    bool Has(NoteName n) const {
        return std::find(addednotes.begin(), addednotes.end(), n) != addednotes.end();
    }
    bool inparens = false;
    bool readany = false; // anything after the root
    bool Has(std::string_view a) const {
        return std::find(alterations.begin(), alterations.end(), a) != alterations.end();
    }
};

using Triad = Parts::Triad;

enum class Place {
    Quality,  // right after the root: m, dim, aug, ø, maj, 5
    Number,   // 6, 7, 9, 11, 13, 6/9
    Modifier, // sus, add, alterations, omissions, parentheses
};

struct Token {
    std::string_view text;
    Place place;
    // Applies the token; false when it cannot stand where it is.
    bool (*apply)(Parts&, std::string_view);
};

bool Fresh(const Parts& p) {
    return !p.readany;
}

bool Minor(Parts& p, std::string_view) {
    if (!Fresh(p)) return false;
    p.triad = Triad::Minor;
    return true;
}

bool MajorMarker(Parts& p, std::string_view t) {
    // After nothing, or after a minor sign (mMaj7, mM7, m(maj7)).
    const bool afterminor = p.triad == Triad::Minor && p.number == 0 && !p.marker;
    if (!Fresh(p) && !afterminor) return false;
    if (p.marker || p.triad == Triad::Power) return false;
    p.marker = true;
    p.impliedmaj7 = t == "\xCE\x94"; // Δ
    return true;
}

bool Diminished(Parts& p, std::string_view t) {
    if (!Fresh(p)) return false;
    p.triad = Triad::Diminished;
    p.dim7sign = t == "\xC2\xBA"; // º, the program's own diminished-7th sign
    return true;
}

bool Augmented(Parts& p, std::string_view) {
    if (!Fresh(p)) return false;
    p.triad = Triad::Augmented;
    return true;
}

bool HalfDiminished(Parts& p, std::string_view) {
    if (!Fresh(p)) return false;
    p.triad = Triad::HalfDiminished;
    return true;
}

bool Power(Parts& p, std::string_view) {
    if (!Fresh(p)) return false;
    p.triad = Triad::Power;
    return true;
}

bool Number(Parts& p, std::string_view t) {
    if (p.number || p.sixnine || p.inparens || p.sus || !p.added.empty() ||
        !p.alterations.empty() || p.triad == Triad::Power || p.dim7sign)
        return false;
    if (t == "69" || t == "6/9" || t == "6") {
        if (p.marker || (p.triad != Triad::Major && p.triad != Triad::Minor)) return false;
        if (t == "6")
            p.number = 6;
        else
            p.sixnine = true;
        return true;
    }
    const int n = t == "7" ? 7 : t == "9" ? 9 : t == "11" ? 11 : 13;
    // A diminished chord takes only its 7th; ø only its own.
    if ((p.triad == Triad::Diminished || p.triad == Triad::HalfDiminished) && n != 7) return false;
    if (p.triad == Triad::Diminished && p.marker) return false;
    p.number = n;
    return true;
}

bool Add(Parts& p, std::string_view t);

bool Sus(Parts& p, std::string_view t) {
    // Books write the fourth over a minor chord (Emsus4 sounds E G A B) and
    // a minor seventh suspended (Am7sus4 sounds A D E G, no third).
    // Bmsus9 sounds B C# F#: the suspension takes the minor third's place.
    if (p.triad == Triad::Minor && !p.marker && !p.sus && !p.no3) {
        const bool second = t == "sus2" || t == "sus9";
        if (p.number == 0 && !second) return Add(p, "add4");
        if (p.number == 7 || (p.number == 0 && second)) p.triad = Triad::Major;
    }
    if (p.sus || p.no3 || p.triad != Triad::Major) return false;
    // maj7sus4 suspends a major 7th; a bare maj is no chord to suspend.
    if (p.marker && p.number == 0 && !p.impliedmaj7) return false;
    p.sus = t == "sus2" || t == "2" || t == "sus9" ? 2 : 4;
    return true;
}

// A bare 4 or 2 is the suspension lead sheets mean (C4, D2), never a number
// of its own.
bool BareSus(Parts& p, std::string_view t) {
    if (p.number || p.sixnine || p.inparens || !p.added.empty() || !p.alterations.empty())
        return false;
    return Sus(p, t);
}

bool Add(Parts& p, std::string_view t) {
    if (p.triad == Triad::Power) return false;
    const std::string_view n = t.substr(3);
    if (n == "6" && p.number == 9 && !p.marker) {
        // 9add6 as the books' shape sounds it: the six-nine, no seventh.
        p.number = 0;
        p.sixnine = true;
        return true;
    }
    if (n == "6" && (p.number || p.sixnine)) return false;
    SymbolDegree d = n == "2"    ? SymbolDegree{2, 2}
                     : n == "4"  ? SymbolDegree{4, 5}
                     : n == "6"  ? SymbolDegree{6, 9}
                     : n == "9"  ? SymbolDegree{9, 14}
                     : n == "11" ? SymbolDegree{11, 17}
                                 : SymbolDegree{13, 21};
    if (std::find(p.added.begin(), p.added.end(), d) != p.added.end()) return false;
    // An added note the chord already has is no addition.
    if ((d.number == 9 && (p.number >= 9 || p.sixnine)) || (d.number == 11 && p.number >= 11) ||
        (d.number == 13 && p.number >= 13))
        return false;
    p.added.push_back(d);
    return true;
}

bool SusAdd9(Parts& p, std::string_view) {
    return Sus(p, "sus4") && Add(p, "add9");
}

bool Alteration(Parts& p, std::string_view t) {
    // The older spellings: +5 and 5+ for #5, -5 and 5b for b5, +9, -9, +11.
    if (t == "+5" || t == "+")
        t = "#5";
    else if (t == "-5" || t == "5b")
        t = "b5";
    else if (t == "+9")
        t = "#9";
    else if (t == "-9")
        t = "b9";
    else if (t == "+11")
        t = "#11";
    if (p.triad == Triad::Power || p.alt || p.Has(t)) return false;
    const bool fifth = t == "b5" || t == "#5";
    if (fifth && (p.Has("b5") || p.Has("#5") || p.no5)) return false;
    if (fifth && p.triad != Triad::Major && p.triad != Triad::Minor) return false;
    p.alterations.push_back(t);
    return true;
}

bool Alt(Parts& p, std::string_view) {
    // alt alone, as chord books file it: the major triad with a flat fifth.
    if (p.number == 0 && !p.alt && p.triad == Triad::Major && !p.marker && !p.sus &&
        p.alterations.empty() && !p.inparens)
        return Alteration(p, "b5");
    if (p.alt || p.number != 7 || p.triad != Triad::Major || p.marker || !p.alterations.empty())
        return false;
    p.alt = true;
    return true;
}

bool Omit(Parts& p, std::string_view t) {
    if (p.triad == Triad::Power) return false;
    if (t.back() == '3') {
        if (p.no3 || p.sus) return false;
        p.no3 = true;
    } else {
        if (p.no5 || p.Has("b5") || p.Has("#5")) return false;
        p.no5 = true;
    }
    return true;
}

bool Open(Parts& p, std::string_view) {
    if (p.inparens || p.triad == Triad::Power) return false;
    p.inparens = true;
    return true;
}

bool Close(Parts& p, std::string_view) {
    if (!p.inparens) return false;
    p.inparens = false;
    return true;
}

bool Comma(Parts& p, std::string_view) {
    return p.inparens;
}

bool MinorMajorSeventh(Parts& p, std::string_view t) {
    // m(maj7), m(maj9), m(M7)...: the marker and the number in one.
    if (p.triad != Triad::Minor || p.marker || p.number) return false;
    p.marker = true;
    const std::string_view n = t.substr(t.find_first_of("0123456789"));
    return Number(p, n.substr(0, n.size() - 1));
}

// 7(5b): the flat fifth written the other way round, only in parentheses.
bool FlatFiveInParentheses(Parts& p, std::string_view t) {
    return p.inparens && Alteration(p, t);
}

// 7+ is the seventh with a raised fifth (B7+ sounds B D# G A).
bool PlusAfterSeventh(Parts& p, std::string_view) {
    if (p.number != 7 && p.number != 9) return false;
    return Alteration(p, "#5");
}

// m#7, m(#7), m(7#): the minor chord with a major seventh.
bool SharpSeventh(Parts& p, std::string_view) {
    if (p.triad != Triad::Minor || p.marker || p.number) return false;
    p.marker = true;
    p.number = 7;
    return true;
}

// m9maj7, m9(maj7): the major seventh named after the number.
bool MajorSeventhAfter(Parts& p, std::string_view) {
    if (p.number < 9 || p.marker || (p.triad != Triad::Minor && p.triad != Triad::Major))
        return false;
    p.marker = true;
    return true;
}

// 7(9+), 9(11), 7(11): a degree in parentheses added to the chord, as the
// books' shapes sound it (A7(9+) sounds A C# E G B).
bool AddedInParentheses(Parts& p, std::string_view t) {
    if (!p.number) return false;
    return Add(p, t == "(9+)" ? "add9" : t == "(11)" ? "add11" : "add13");
}

// Every spelling the reader knows, in one table. Where one token begins
// another (m, maj), both are tried, the longer first.
constexpr Token kTokens[] = {
    {"m", Place::Quality, Minor},
    {"min", Place::Quality, Minor},
    {"mi", Place::Quality, Minor},
    {"-", Place::Quality, Minor},
    {"maj", Place::Quality, MajorMarker},
    {"Maj", Place::Quality, MajorMarker},
    {"ma", Place::Quality, MajorMarker},
    {"M", Place::Quality, MajorMarker},
    {"\xCE\x94", Place::Quality, MajorMarker}, // Δ
    {"dim", Place::Quality, Diminished},
    {"\xC2\xB0", Place::Quality, Diminished}, // °
    {"o", Place::Quality, Diminished},
    {"\xC2\xBA", Place::Quality, Diminished}, // º
    {"aug", Place::Quality, Augmented},
    {"+", Place::Quality, Augmented},
    {"\xC3\xB8", Place::Quality, HalfDiminished}, // ø
    {"5", Place::Quality, Power},
    {"6/9", Place::Number, Number},
    {"69", Place::Number, Number},
    {"6", Place::Number, Number},
    {"7", Place::Number, Number},
    {"9", Place::Number, Number},
    {"11", Place::Number, Number},
    {"13", Place::Number, Number},
    {"(maj7)", Place::Modifier, MinorMajorSeventh},
    {"(maj7)", Place::Modifier, MajorSeventhAfter},
    {"maj7", Place::Modifier, MajorSeventhAfter},
    {"#7", Place::Modifier, SharpSeventh},
    {"(#7)", Place::Modifier, SharpSeventh},
    {"(7#)", Place::Modifier, SharpSeventh},
    {"(9+)", Place::Modifier, AddedInParentheses},
    {"(11)", Place::Modifier, AddedInParentheses},
    {"(13)", Place::Modifier, AddedInParentheses},
    {"4", Place::Modifier, BareSus},
    {"2", Place::Modifier, BareSus},
    {"sus9", Place::Modifier, Sus},
    {"add6", Place::Modifier, Add},
    {"+", Place::Modifier, PlusAfterSeventh},
    {"+5", Place::Modifier, Alteration},
    {"-5", Place::Modifier, Alteration},
    {"5b", Place::Modifier, FlatFiveInParentheses},
    {"+9", Place::Modifier, Alteration},
    {"-9", Place::Modifier, Alteration},
    {"+11", Place::Modifier, Alteration},
    {"(maj9)", Place::Modifier, MinorMajorSeventh},
    {"(maj11)", Place::Modifier, MinorMajorSeventh},
    {"(maj13)", Place::Modifier, MinorMajorSeventh},
    {"(M7)", Place::Modifier, MinorMajorSeventh},
    {"sus4add9", Place::Modifier, SusAdd9},
    {"sus4", Place::Modifier, Sus},
    {"sus2", Place::Modifier, Sus},
    {"sus", Place::Modifier, Sus},
    {"add2", Place::Modifier, Add},
    {"add4", Place::Modifier, Add},
    {"add9", Place::Modifier, Add},
    {"add11", Place::Modifier, Add},
    {"add13", Place::Modifier, Add},
    {"b5", Place::Modifier, Alteration},
    {"#5", Place::Modifier, Alteration},
    {"b9", Place::Modifier, Alteration},
    {"#9", Place::Modifier, Alteration},
    {"#11", Place::Modifier, Alteration},
    {"b13", Place::Modifier, Alteration},
    {"alt", Place::Modifier, Alt},
    {"no3", Place::Modifier, Omit},
    {"omit3", Place::Modifier, Omit},
    {"no5", Place::Modifier, Omit},
    {"omit5", Place::Modifier, Omit},
    {"(", Place::Modifier, Open},
    {")", Place::Modifier, Close},
    {",", Place::Modifier, Comma},
};

struct Reader {
    std::string_view suffix;
    std::size_t furthest = 0;

    // Reads suffix from pos on; on success parts holds what it says.
    bool Read(std::size_t pos, Parts& parts) {
        furthest = std::max(furthest, pos);
        if (pos == suffix.size()) return !parts.inparens;
        const std::string_view rest = suffix.substr(pos);
        // addD: a note added by its name.
        NoteName added;
        if (rest.substr(0, 3) == "add" && parts.triad != Triad::Power) {
            if (const std::size_t n = ReadNoteNamePrefix(rest.substr(3), added);
                n && !parts.Has(added)) {
                Parts next = parts;
                next.addednotes.push_back(added);
                next.readany = true;
                if (Read(pos + 3 + n, next)) {
                    parts = next;
                    return true;
                }
            }
        }
        // Longest spellings first, so that maj is tried before ma and m.
        std::vector<const Token*> matches;
        for (const auto& t : kTokens)
            if (rest.substr(0, t.text.size()) == t.text) matches.push_back(&t);
        std::sort(matches.begin(), matches.end(),
                  [](const Token* a, const Token* b) { return a->text.size() > b->text.size(); });
        for (const Token* t : matches) {
            Parts next = parts;
            if (!t->apply(next, t->text)) continue;
            next.readany = true;
            if (Read(pos + t->text.size(), next)) {
                parts = next;
                return true;
            }
        }
        return false;
    }
};

void Put(std::vector<SymbolDegree>& ds, SymbolDegree d) {
    if (std::find(ds.begin(), ds.end(), d) == ds.end()) ds.push_back(d);
}

void Drop(std::vector<SymbolDegree>& ds, int number) {
    std::erase_if(ds, [&](const SymbolDegree& d) { return d.number == number; });
}

// The degrees the parts spell, from the root up.
std::vector<SymbolDegree> DegreesOf(const Parts& p, NoteName root) {
    std::vector<SymbolDegree> ds{{1, 0}};
    if (p.triad == Triad::Power) return {{1, 0}, {5, 7}};
    const bool minorthird =
        p.triad == Triad::Minor || p.triad == Triad::Diminished || p.triad == Triad::HalfDiminished;
    if (p.sus == 4)
        ds.push_back({4, 5});
    else if (p.sus == 2)
        ds.push_back({2, 2});
    else if (!p.no3)
        ds.push_back({3, minorthird ? 3 : 4});
    const bool flatfive = p.triad == Triad::Diminished || p.triad == Triad::HalfDiminished;
    ds.push_back({5, flatfive ? 6 : p.triad == Triad::Augmented ? 8 : 7});
    if (p.number == 6 || p.sixnine) ds.push_back({6, 9});
    const bool seventh =
        p.number >= 7 || p.triad == Triad::HalfDiminished || p.impliedmaj7 || p.dim7sign;
    if (seventh) {
        if (p.triad == Triad::Diminished)
            ds.push_back({7, 9});
        else
            ds.push_back({7, p.marker ? 11 : 10});
    }
    if (p.number >= 9 || p.sixnine) ds.push_back({9, 14});
    if (p.number == 11) ds.push_back({11, 17});
    if (p.number == 13) ds.push_back({13, 21});
    for (const auto& d : p.added) Put(ds, d);
    if (p.alt) {
        Drop(ds, 5);
        for (SymbolDegree d : {SymbolDegree{5, 6}, {5, 8}, {9, 13}, {9, 15}}) ds.push_back(d);
    }
    // Each alteration takes the place of its plain degree; a second one of
    // the same number (b9 and #9) stands beside the first.
    bool ninealtered = false;
    for (std::string_view a : p.alterations) {
        const int up = a[0] == '#' ? 1 : -1;
        const int number = a[1] == '5' ? 5 : a[1] == '9' ? 9 : a == "#11" ? 11 : 13;
        const int plain = number == 5 ? 7 : number == 9 ? 14 : number == 11 ? 17 : 21;
        if (number == 9 && ninealtered) {
        } else {
            Drop(ds, number);
        }
        if (number == 9) ninealtered = true;
        ds.push_back({number, plain + up});
    }
    if (p.no5) Drop(ds, 5);
    // A note added by its name takes the degree its letter stands at over
    // the root; a second, fourth or sixth an octave up, as add9 does.
    for (const NoteName& n : p.addednotes) {
        int number = (n.letter - root.letter + 7) % 7 + 1;
        int semitones = (n.Pitch() - root.Pitch() + 12) % 12;
        if (number == 2 || number == 4 || number == 6) {
            number += 7;
            semitones += 12;
        }
        Put(ds, {number, semitones});
    }
    std::sort(ds.begin(), ds.end(), [](const SymbolDegree& a, const SymbolDegree& b) {
        return a.semitones < b.semitones;
    });
    return ds;
}

// The shared table's quality with exactly these degrees.
const Logic::ChordQuality* KnownQuality(const std::vector<SymbolDegree>& ds) {
    using Degrees = std::vector<std::pair<int, int>>;
    // The table's degrees in the same form, made once: every symbol read asks.
    static const std::vector<Degrees> kTable = [] {
        std::vector<Degrees> table;
        for (const auto& q : Logic::ChordQualities()) {
            Degrees theirs;
            Logic::ForEachDegree(q.degrees, [&](const Logic::ChordDegree& d) {
                theirs.emplace_back(d.number == 2 ? 9 : d.number, d.semitones);
            });
            std::sort(theirs.begin(), theirs.end());
            table.push_back(std::move(theirs));
        }
        return table;
    }();
    Degrees mine;
    for (const auto& d : ds) mine.emplace_back(d.number == 2 ? 9 : d.number, d.semitones % 12);
    std::sort(mine.begin(), mine.end());
    for (std::size_t i = 0; i < kTable.size(); ++i)
        if (kTable[i] == mine) return &Logic::ChordQualities()[i];
    return nullptr;
}

std::string_view Trimmed(std::string_view t) {
    while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
    while (!t.empty() && (t.back() == ' ' || t.back() == '\t' || t.back() == '\r'))
        t.remove_suffix(1);
    return t;
}

} // namespace

bool ChordSymbol::Minor() const {
    return std::any_of(degrees.begin(), degrees.end(),
                       [](const SymbolDegree& d) { return d.number == 3 && d.semitones == 3; });
}

NoteSet ChordSymbol::MayOmit(bool rootless) const {
    NoteSet s = omittable;
    if (rootless && degrees.size() > 2) s.add(Root());
    return s;
}

namespace {
SymbolReading ReadAfterRoot(std::string_view text, ChordSymbol c, std::size_t rootlength);
} // namespace

SymbolReading ReadChordSymbol(std::string_view text) {
    text = Trimmed(text);
    const std::string whole(text);
    if (text.empty()) return {std::nullopt, "empty chord symbol"};
    // The longest symbols books print (C13(b9,#11)/Bb) are a third of this;
    // the reader tries its spellings one after another, so it stays bounded.
    constexpr std::size_t kLongest = 48;
    if (text.size() > kLongest) {
        std::size_t cut = 16; // not inside a character of several bytes
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
        return {std::nullopt,
                std::string(text.substr(0, cut)) + "...: too long for a chord symbol"};
    }
    ChordSymbol c;
    c.text = whole;
    std::size_t rootlength = ReadNoteNamePrefix(text, c.root);
    if (!rootlength)
        return {std::nullopt, whole + ": a chord symbol starts with its root, a letter A to G"};
    // Bbb5 is Bb with a flat fifth, as lead sheets mean it; Bbb7 can only be
    // the double flat.
    if (c.root.accidental == -2 && rootlength < text.size() &&
        std::isdigit(static_cast<unsigned char>(text[rootlength]))) {
        ChordSymbol flat = c;
        flat.root.accidental = -1;
        auto single = ReadAfterRoot(text, std::move(flat), 2);
        if (single.symbol) return single;
    }
    return ReadAfterRoot(text, std::move(c), rootlength);
}

namespace {

SymbolReading ReadAfterRoot(std::string_view text, ChordSymbol c, std::size_t rootlength) {
    const std::string& whole = c.text;
    std::string_view suffix = text.substr(rootlength);
    // A slash bass is a note name after the last slash (6/9 has none).
    if (const std::size_t slash = suffix.rfind('/'); slash != std::string_view::npos) {
        if (auto bass = ReadNoteName(suffix.substr(slash + 1))) {
            c.slash = bass;
            suffix = suffix.substr(0, slash);
        } else if (suffix.substr(slash + 1) != "9" || slash == 0 || suffix[slash - 1] != '6') {
            const std::string before(text.substr(0, rootlength + slash + 1));
            return {std::nullopt, whole + ": cannot read '" +
                                      std::string(suffix.substr(slash + 1)) + "' after '" + before +
                                      "' (a bass note A to G)"};
        }
    }

    Reader reader{suffix};
    Parts parts;
    if (!reader.Read(0, parts)) {
        const std::size_t at = std::min(reader.furthest, suffix.size());
        std::string rest(suffix.substr(at));
        if (rest.empty()) rest = suffix.empty() ? "" : std::string(suffix);
        const std::string before(text.substr(0, rootlength + at));
        if (at == suffix.size()) // everything read but a parenthesis left open
            return {std::nullopt, whole + ": a '(' is not closed"};
        return {std::nullopt, whole + ": cannot read '" + rest + "' after '" + before + "'"};
    }
    c.quality = std::string(suffix);
    c.degrees = DegreesOf(parts, c.root);
    const int root = c.Root();
    for (const auto& d : c.degrees) c.notes.add(Notes::Wrap12(root + d.semitones));
    c.bass = c.slash ? c.slash->Pitch() : root;
    c.notes.add(c.bass);
    c.known = KnownQuality(c.degrees);

    // The fifth goes first, but for a sus chord, which it makes one; the
    // extended chords drop what the table says their voicings drop.
    const bool sustriad = parts.sus && c.degrees.size() == 3;
    for (const auto& d : c.degrees)
        if (d.number == 5 && d.semitones == 7 && c.degrees.size() > 2 && !sustriad)
            c.omittable.add(Notes::Wrap12(root + 7));
    if (c.known && c.degrees.size() >= 5) {
        Logic::ForEachDegree(c.known->omittable, [&](const Logic::ChordDegree& d) {
            if (d.semitones != 0) c.omittable.add(Notes::Wrap12(root + d.semitones));
        });
    }
    if (c.slash) c.omittable.remove(c.bass);
    return {std::move(c), {}};
}

} // namespace

namespace {

NoteName RootName(const ChordSymbol& s, const Spelling& spelling) {
    return spelling.Neutral() ? s.root : SpellRoot(s.Root(), s.Minor(), spelling);
}

// The note of degree d over root; a forced side writes every note its way.
NoteName ToneName(const ChordSymbol& s, NoteName root, const SymbolDegree& d,
                  const Spelling& spelling) {
    if (!spelling.key && spelling.side != Spelling::Side::Either)
        return SpellSide(Notes::Wrap12(s.Root() + d.semitones),
                         spelling.side == Spelling::Side::Flats);
    return SpellDegree(root, d.number, d.semitones);
}

// The chord's spelling of pitch when it is one of its degrees.
std::optional<NoteName> ChordToneName(const ChordSymbol& s, NoteName root, int pitch,
                                      const Spelling& spelling) {
    for (const auto& d : s.degrees)
        if (Notes::Wrap12(s.Root() + d.semitones) == pitch) return ToneName(s, root, d, spelling);
    return std::nullopt;
}

NoteName BassName(const ChordSymbol& s, NoteName root, const Spelling& spelling) {
    if (auto tone = ChordToneName(s, root, s.bass, spelling)) return *tone;
    if (spelling.Neutral() && s.slash) return *s.slash;
    return SpellRoot(s.bass, false, spelling);
}

// Whether text reads back as the chord s.
bool ReadsAs(const std::string& text, const ChordSymbol& s) {
    const SymbolReading back = ReadChordSymbol(text);
    return back.symbol && back.symbol->Root() == s.Root() && back.symbol->degrees == s.degrees &&
           back.symbol->bass == s.bass && back.symbol->slash.has_value() == s.slash.has_value();
}

// The written symbol of s with its root (and bass) spelt anew. A quality
// that starts with an accidental would join a root written without one
// (B and #5 read as B#5, E and b5 as Eb5): the alteration then stands in
// parentheses, B(#5), as lead sheets write it. A root that no writing of
// the quality can follow (Bbb and 5) is written as its other name.
// A note added by its name ("addD") stands at an interval over its root: over
// another root the same interval has another name (F addBb moved up a third is
// A addD). The name is kept where no single or double accidental spells it.
std::string MoveNamedNotes(const std::string& quality, NoteName from, NoteName to) {
    std::string out;
    std::size_t i = 0;
    while (i < quality.size()) {
        NoteName n;
        const std::size_t len = quality.compare(i, 3, "add") == 0
                                    ? ReadNoteNamePrefix(std::string_view(quality).substr(i + 3), n)
                                    : 0;
        if (len == 0) {
            out += quality[i++];
            continue;
        }
        const int steps = (n.letter - from.letter + 7) % 7;
        const int semitones = (n.Pitch() - from.Pitch() + 12) % 12;
        NoteName moved{(to.letter + steps) % 7, 0};
        int off = Notes::Wrap12(to.Pitch() + semitones) - moved.Pitch();
        off = ((off % 12) + 18) % 12 - 6; // -6..5
        moved.accidental = off;
        out += "add";
        out += off >= -2 && off <= 2 ? moved.Text() : quality.substr(i + 3, len);
        i += 3 + len;
    }
    return out;
}

std::string Written(ChordSymbol& s, NoteName root, std::optional<NoteName> slash) {
    const std::string after = slash ? "/" + slash->Text() : "";
    const std::string quality = s.quality;
    auto candidates = [&](const NoteName& r) {
        const std::string q = MoveNamedNotes(quality, root, r);
        std::vector<std::string> texts{r.Text() + q + after};
        if (!q.empty() && (q[0] == '#' || q[0] == 'b')) {
            const std::size_t digits = q.find_first_not_of("0123456789", 1);
            const std::size_t end = digits == std::string::npos ? q.size() : digits;
            texts.push_back(r.Text() + "(" + q.substr(0, end) + ")" + q.substr(end) + after);
        }
        texts.push_back(r.Text() + "(" + q + ")" + after);
        return texts;
    };
    const int pitch = root.Pitch();
    for (const NoteName& r :
         {root, SpellSide(pitch, root.accidental < 0), SpellSide(pitch, root.accidental >= 0)})
        for (const std::string& text : candidates(r))
            if (ReadsAs(text, s)) {
                s.root = r;
                s.quality = MoveNamedNotes(quality, root, r);
                return text;
            }
    return root.Text() + s.quality + after;
}

} // namespace

std::vector<NoteName> SpellSymbolNotes(const ChordSymbol& s, const Spelling& spelling) {
    const NoteName root = RootName(s, spelling);
    std::vector<NoteName> out{BassName(s, root, spelling)};
    NoteSet done;
    done.add(s.bass);
    for (const auto& d : s.degrees) {
        const int pitch = Notes::Wrap12(s.Root() + d.semitones);
        if (done.has(pitch)) continue;
        done.add(pitch);
        out.push_back(ToneName(s, root, d, spelling));
    }
    return out;
}

std::string SymbolText(const ChordSymbol& s, const Spelling& spelling) {
    const NoteName root = RootName(s, spelling);
    ChordSymbol written = s;
    written.quality = MoveNamedNotes(s.quality, s.root, root);
    return Written(written, root,
                   s.slash ? std::optional<NoteName>(BassName(s, root, spelling)) : std::nullopt);
}

ChordSymbol TransposeSymbol(const ChordSymbol& s, int semitones, const Spelling& spelling) {
    ChordSymbol t = s;
    const int shift = ((semitones % 12) + 12) % 12;
    auto move = [&](int p) { return Notes::Wrap12(p + shift); };
    t.root = SpellRoot(move(s.Root()), s.Minor(), spelling);
    t.quality = MoveNamedNotes(s.quality, s.root, t.root);
    t.notes.clear();
    for (int p = 1; p <= 12; ++p)
        if (s.notes.has(p)) t.notes.add(move(p));
    t.omittable.clear();
    for (int p = 1; p <= 12; ++p)
        if (s.omittable.has(p)) t.omittable.add(move(p));
    t.bass = move(s.bass);
    if (s.slash) {
        auto tone = ChordToneName(t, t.root, t.bass, spelling);
        t.slash = tone ? *tone : SpellRoot(t.bass, false, spelling);
    }
    t.text = Written(t, t.root, t.slash);
    return t;
}

} // namespace Book
