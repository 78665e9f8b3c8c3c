// SPDX-License-Identifier: GPL-3.0-or-later
#include "book/songbook.h"

#include "book/chordpro_define.h"
#include "book/song_chords.h"
#include "book/spelling.h"
#include "book/symbol.h"
#include "model/notes.h"

#include <algorithm>
#include <map>

namespace Book {
namespace {

// Marks that stand where a chord would but ask for silence.
bool IsNoChord(const std::string& text) {
    return text == "N.C." || text == "N.C" || text == "NC" || text == "n.c.";
}

// A define made for every reader or for the instrument: no selector, or the
// instrument's own ("guitar", "ukulele").
bool IsDefineFor(const SongDirective& d, const Instruments::Instrument& instrument) {
    // The scanner lower-cases selectors, so one matches only if the instrument's name is lower
    // case too.
    return d.name == "define" && (d.selector.empty() || d.selector == instrument.name);
}

// The key moved by semitones: its tonic as the user's key writes it, else
// with the smaller signature.
Key MoveKey(const Key& key, int semitones, const std::optional<Key>& userkey) {
    // The remainder of a negative number is negative or zero in C++, so 12 is added to keep the
    // sum from going below zero: a tonic of pitch 2 moved by -15 gives 2 - 3 + 12 = 11.
    const int pitch = Notes::Wrap12(key.tonic.Pitch() + semitones % 12 + 12);
    Key moved = key;
    moved.tonic = userkey ? SpellInKey(pitch, *userkey) : SpellRoot(pitch, key.minor, Spelling{});
    return moved;
}

std::string KeyText(const Key& key) {
    return key.tonic.Text() + (key.minor ? "m" : "");
}

// The symbol is kept beside its name so that the fingering search need not read the text again,
// and the place so that a chord without a shape can be reported where it first stands.
struct UsedChord {
    std::string name;         // as written out
    ChordSymbol symbol;       // as it sounds
    int line = 0, column = 0; // first use
};

// Rewrites one text, song by song. Nothing in the text changes while it is walked: edits are
// collected as offsets into the original and applied together at the end, so no edit shifts
// another. A job runs once, as Run moves its edits and result out. The text and the settings must
// outlive it.
class Job {
  public:
    Job(std::string_view song, const SongbookSettings& settings)
        : song(song), settings(settings), scanned(ScanSong(song)) {
        if (settings.key) userkey = ReadKey(*settings.key);
    }

    SongbookResult Run() {
        result.problems = scanned.problems;
        // Each song of the file has its own definitions, as readers scope them.
        for (std::size_t i = 0; i < scanned.songs.size(); ++i) {
            const std::size_t end =
                i + 1 < scanned.songs.size() ? scanned.songs[i + 1].start : song.size();
            Song(scanned.songs[i], end);
        }
        // Missing fingerings are found only after a song's walk, so the problems are out of order
        // until here. The stable sort keeps the scanner's problem first where two share a place.
        std::stable_sort(result.problems.begin(), result.problems.end(),
                         [](const SongProblem& a, const SongProblem& b) {
                             return a.line != b.line ? a.line < b.line : a.column < b.column;
                         });
        result.text = ApplySongEdits(song, std::move(edits));
        return std::move(result);
    }

  private:
    // The song of part, which ends at offset end.
    void Song(const SongPart& part, std::size_t end) {
        // These belong to one song. The edits, problems, chord list and title carry on through the
        // whole file.
        songdefines.clear();
        used.clear();
        firstkey = currentkey = std::nullopt;
        songhascapo = false;
        auto inpart = [&](std::size_t offset) { return offset >= part.start && offset < end; };
        std::vector<const SongDirective*> directives;
        for (const auto& d : scanned.directives)
            if (inpart(d.where.offset)) directives.push_back(&d);
        std::vector<const SongChord*> chords;
        for (const auto& c : scanned.chords)
            if (inpart(c.where.offset)) chords.push_back(&c);
        // The order matters: the walk needs the first key for chords that stand before any {key},
        // and the definitions need the complete list of used chords and whether the walk met a
        // {capo}.
        ReadSongDefines(directives);
        WalkInOrder(directives, chords);
        DefineUsedChords(part);
    }

    void ReadSongDefines(const std::vector<const SongDirective*>& directives) {
        for (const SongDirective* p : directives) {
            const SongDirective& d = *p;
            if (d.name == "title" && result.title.empty()) result.title = d.value;
            if (d.name == "key" && !firstkey) firstkey = ReadKey(d.value);
            if (!IsDefineFor(d, settings.instrument)) continue;
            // emplace keeps the first define of a name. One whose frets could not be read is
            // stored as well, without frets, and still counts as the song's own.
            if (auto read = ReadDefineValue(d.value, settings.instrument.strings))
                songdefines.emplace(read->name, read->frets);
        }
    }

    // How a chord at this point is spelled: in the user's key, else in the
    // song's key in force (moved with the chords), else each root with the
    // smaller key signature.
    Spelling SpellingHere() const {
        Spelling s;
        if (userkey)
            s.key = userkey;
        else if (currentkey || firstkey)
            s.key = MoveKey(currentkey ? *currentkey : *firstkey, settings.transpose, std::nullopt);
        return s;
    }

    // Chords and directives in the order they stand, so that each chord is
    // spelled in the key in force where it stands.
    void WalkInOrder(const std::vector<const SongDirective*>& directives,
                     const std::vector<const SongChord*>& chords) {
        std::size_t d = 0;
        for (const SongChord* chord : chords) {
            // A merge of two lists sorted by offset: d is never reset, so each directive is
            // handled once, before the first chord that follows it.
            for (; d < directives.size() && directives[d]->where.offset < chord->where.offset; ++d)
                Directive(*directives[d]);
            Chord(*chord);
        }
        for (; d < directives.size(); ++d) Directive(*directives[d]);
    }

    void Directive(const SongDirective& d) {
        if (d.name == "capo" && d.selector.empty()) {
            // Noted even when the capo is left alone, so that no second {capo} is added to the
            // header.
            songhascapo = true;
            if (settings.capogiven) {
                const std::string capo = std::to_string(settings.capo);
                // Without a value there may be no colon either: inserting 3 into "{capo}" would
                // give "{capo3}", so the whole line is replaced. With a value, only its own bytes
                // change.
                if (d.value.empty())
                    edits.push_back({d.where.offset, d.where.length, "{capo: " + capo + "}"});
                else
                    edits.push_back({d.valuespan.offset, d.valuespan.length, capo});
            }
        }
        if (d.name != "key") return;
        auto key = ReadKey(d.value);
        // A key that cannot be read leaves the previous one in force. It is reported only when the
        // chords move, since otherwise the line needs no change.
        if (key) currentkey = key;
        if (settings.transpose % 12 == 0) return;
        if (!key) {
            Problem(d.valuespan, "cannot read the key '" + d.value + "'; it is left as it is");
            return;
        }
        const Key moved = MoveKey(*key, settings.transpose, userkey);
        edits.push_back({d.valuespan.offset, d.valuespan.length, KeyText(moved)});
    }

    void Chord(const SongChord& chord) {
        if (IsNoChord(chord.text)) return;
        const bool blanks = chord.text.find_first_of(" \t") != std::string::npos;
        SymbolReading reading = ReadChordSymbol(chord.text);
        if (!reading.symbol || blanks) {
            // The reader's reason, without the symbol it starts with.
            std::string why = blanks ? "a chord holds no blanks" : reading.error;
            // Removes the chord, the colon and the blank, as the message below names the chord
            // already.
            if (why.rfind(chord.text + ": ", 0) == 0) why.erase(0, chord.text.size() + 2);
            Problem(chord.where,
                    "cannot read the chord '" + chord.text + "': " + why + "; it is left as it is");
            return;
        }
        ChordSymbol symbol = *reading.symbol;
        // Whole octaves, such as 12 or -24, change no names and count as no move. The chord is
        // then respelled only if the user chose a key.
        if (settings.transpose % 12 != 0)
            symbol = TransposeSymbol(symbol, settings.transpose, SpellingHere());
        else if (userkey)
            symbol.text = SymbolText(symbol, SpellingHere());
        const std::string& name = symbol.text;
        // A chord whose name comes out the same gets no edit and keeps its bytes.
        if (name != chord.text) edits.push_back({chord.where.offset, chord.where.length, name});
        // Chords are told apart by written name, not by sound: C# and Db in one song are two
        // entries, and each gets its own define.
        const bool known = std::any_of(used.begin(), used.end(),
                                       [&](const UsedChord& u) { return u.name == name; });
        if (!known) used.push_back({name, symbol, chord.where.line, chord.where.column});
    }

    void DefineUsedChords(const SongPart& part) {
        std::string lines;
        if (settings.capogiven && !songhascapo && settings.capo > 0)
            lines += "{capo: " + std::to_string(settings.capo) + "}" + scanned.lineend;
        for (const auto& u : used) {
            SongbookChord c{u.name, std::nullopt, false};
            // The song's own define wins, even one without readable frets, and no line is written
            // for it. The lookup uses the name as written out, after any transposing.
            if (auto own = songdefines.find(u.name); own != songdefines.end()) {
                c.frets = own->second;
                c.definedbysong = true;
            } else if (auto frets =
                           BestSongFingering(u.symbol, settings.instrument, settings.capo)) {
                c.frets = frets;
                lines += "{define: " + DefineValue(u.name, *frets, settings.instrument.strings) +
                         "}" + scanned.lineend;
            } else {
                result.problems.push_back(
                    {u.line, u.column,
                     "no playable fingering for the chord '" + u.name + "'; it is not defined"});
            }
            // The list holds a name once for the whole file, with the frets of the first song that
            // uses it, while the define lines are written for each song.
            const bool listed =
                std::any_of(result.chords.begin(), result.chords.end(),
                            [&](const SongbookChord& other) { return other.name == c.name; });
            if (!listed) result.chords.push_back(std::move(c));
        }
        if (lines.empty()) return;
        // If the file ends on the header's last line without a line end, the first new line would
        // otherwise run on from that directive.
        if (part.headerneedslineend) lines.insert(0, scanned.lineend);
        edits.push_back({part.headerend, 0, lines});
    }

    void Problem(const SongSpan& where, std::string message) {
        result.problems.push_back({where.line, where.column, std::move(message)});
    }

    std::string_view song;
    const SongbookSettings& settings;
    ScannedSong scanned;
    SongbookResult result;
    std::vector<SongEdit> edits;
    // Three cases: a name not in the map has no define, one with an empty value has a define
    // without readable frets, and the others hold their frets.
    std::map<std::string, std::optional<Logic::Fingering>> songdefines;
    std::vector<UsedChord> used;
    std::optional<Key> userkey, firstkey, currentkey;
    bool songhascapo = false;
};

} // namespace

SongbookResult MakeSongbook(std::string_view song, const SongbookSettings& settings) {
    return Job(song, settings).Run();
}

} // namespace Book
