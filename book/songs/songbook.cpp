// SPDX-License-Identifier: GPL-3.0-or-later
#include "book/songs/songbook.h"

#include "book/fingering/ranking.h"
#include "book/songs/chordpro_define.h"
#include "book/songs/song_chords.h"
#include "book/symbols/spelling.h"
#include "book/symbols/symbol.h"
#include "model/notes.h"

#include <algorithm>
#include <functional>
#include <map>
#include <span>
#include <tuple>
#include <unordered_map>
#include <unordered_set>

namespace Book {
namespace {

// Marks that stand where a chord would but ask for silence.
bool IsNoChord(std::string_view text) {
    return text == "N.C." || text == "N.C" || text == "NC" || text == "n.c.";
}

// A chord definition made for every reader or for the instrument: no
// selector, or the instrument's own ("guitar", "ukulele"). A {chord} that
// gives frets defines its chord as a {define} does.
bool IsDefinitionFor(const SongDirective& d, const Instruments::Instrument& instrument) {
    return (d.name == "define" || d.name == "chord") &&
           (d.selector.empty() || d.selector == instrument.name);
}

// The fret of a {capo} value ("3"), if it is one a guitar takes.
std::optional<int> ReadCapo(const std::string& value) {
    if (value.empty() || value.size() > 2 ||
        value.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    const int fret = std::stoi(value);
    if (fret > kMaxCapo) return std::nullopt;
    return fret;
}

// The key moved by semitones: its tonic as the user's key writes it, else
// with the smaller signature.
Key MoveKey(const Key& key, int semitones, const std::optional<Key>& userkey) {
    const int pitch = Notes::Wrap12(key.tonic.Pitch() + semitones % 12 + 12);
    Key moved = key;
    moved.tonic = userkey ? SpellInKey(pitch, *userkey) : SpellRoot(pitch, key.minor, Spelling{});
    return moved;
}

std::string KeyText(const Key& key) {
    return key.tonic.Text() + (key.minor ? "m" : "");
}

// What a chord's text says, read once for every chord written so.
struct ChordText {
    SymbolReading reading;
    bool nochord = false; // N.C.
    bool blanks = false;  // a chord holds no blanks
};

// Looks names up by their view in the song, without a string made for each.
struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

struct UsedChord {
    std::string name;         // as written out
    ChordSymbol symbol;       // as it sounds
    int line = 0, column = 0; // first use
};

class Job {
  public:
    Job(std::string_view song, const SongbookSettings& settings)
        : song(song), settings(settings), scanned(ScanSong(song)) {
        if (settings.key) userkey = ReadKey(*settings.key);
    }

    SongbookResult Run() {
        result.problems = scanned.problems;
        problemcount = scanned.problemcount;
        writecapo = settings.capogiven || settings.shapesforcapo;
        // Each song of the file has its own definitions, as readers scope them.
        // Directives and chords stand in file order, so each song takes the
        // next run of them.
        std::size_t d = 0, c = 0;
        for (std::size_t i = 0; i < scanned.songs.size(); ++i) {
            const std::size_t end =
                i + 1 < scanned.songs.size() ? scanned.songs[i + 1].start : song.size();
            const std::size_t dfirst = d, cfirst = c;
            while (d < scanned.directives.size() && scanned.directives[d].where.offset < end) ++d;
            while (c < scanned.chords.size() && scanned.chords[c].where.offset < end) ++c;
            Song(scanned.songs[i], {scanned.directives.data() + dfirst, d - dfirst},
                 {scanned.chords.data() + cfirst, c - cfirst});
        }
        // Every song's chords are known before any is defined, so that the
        // fingerings of them all are ranked at once.
        RankUsedChords();
        for (std::size_t i = 0; i < scanned.songs.size(); ++i) DefineUsedChords(i);
        KeepFirstProblems();
        result.problemcount = problemcount;
        result.text = ApplySongEdits(song, std::move(edits));
        return std::move(result);
    }

  private:
    // The song of part, with its directives and chords: what it defines and uses.
    void Song(const SongPart& part, std::span<const SongDirective> directives,
              std::span<const SongChord> chords) {
        usedindex.clear();
        lastused = nullptr;
        firstkey = currentkey = std::nullopt;
        result.songs.emplace_back();
        songs.push_back({&part, {}, {}, false, 0});
        ReadSongDefines(directives);
        result.songs.back().capo = songs.back().capo;
        WalkInOrder(directives, chords);
    }

    // What the song says of itself before its chords are read: its title,
    // key, capo and chord definitions.
    void ReadSongDefines(std::span<const SongDirective> directives) {
        SongbookSong& own = result.songs.back();
        SongUse& use = songs.back();
        std::optional<int> owncapo;
        for (const SongDirective& d : directives) {
            if (d.name == "title" && own.title.empty()) own.title = d.value;
            if (d.name == "key" && !firstkey) firstkey = ReadKey(d.value);
            if (d.name == "capo" && d.selector.empty() && !owncapo) {
                owncapo = ReadCapo(d.value);
                if (!owncapo) {
                    Problem(d.valuespan, "cannot read the capo '" + d.value +
                                             "' (a fret from 0 to " + std::to_string(kMaxCapo) +
                                             "); the shapes are counted from the nut");
                    owncapo = 0;
                }
            }
            if (!IsDefinitionFor(d, settings.instrument)) continue;
            auto read = ReadDefineValue(d.value, settings.instrument.strings);
            if (read && (d.name == "define" || read->frets))
                use.defines.emplace(read->name, read->frets);
        }
        if (result.title.empty()) result.title = own.title;
        use.capo = settings.capogiven       ? settings.capo
                   : settings.shapesforcapo ? *settings.shapesforcapo
                                            : owncapo.value_or(0);
        // Shapes for the new capo sound what the old ones did.
        semitones = settings.transpose;
        if (settings.shapesforcapo) semitones += owncapo.value_or(0) - *settings.shapesforcapo;
    }

    // How a chord at this point is spelled: in the user's key, else in the
    // song's key in force (moved with the chords), else each root with the
    // smaller key signature.
    Spelling SpellingHere() const {
        Spelling s;
        if (userkey)
            s.key = userkey;
        else if (currentkey || firstkey)
            s.key = MoveKey(currentkey ? *currentkey : *firstkey, semitones, std::nullopt);
        return s;
    }

    // Chords and directives in the order they stand, so that each chord is
    // spelled in the key in force where it stands.
    void WalkInOrder(std::span<const SongDirective> directives, std::span<const SongChord> chords) {
        std::size_t d = 0;
        for (const SongChord& chord : chords) {
            for (; d < directives.size() && directives[d].where.offset < chord.where.offset; ++d)
                Directive(directives[d]);
            Chord(chord);
        }
        for (; d < directives.size(); ++d) Directive(directives[d]);
    }

    void Directive(const SongDirective& d) {
        if (d.name == "capo" && d.selector.empty()) {
            songs.back().hascapo = true;
            if (writecapo) WriteCapo(d, songs.back().capo);
        }
        if (d.name != "key") return;
        auto key = ReadKey(d.value);
        if (key) currentkey = key;
        if (semitones % 12 == 0) return;
        if (!key) {
            Problem(d.valuespan, "cannot read the key '" + d.value + "'; it is left as it is");
            return;
        }
        const Key moved = MoveKey(*key, semitones, userkey);
        edits.push_back({d.valuespan.offset, d.valuespan.length, KeyText(moved)});
    }

    // The song's {capo} set to the capo asked for; no capo removes the line.
    void WriteCapo(const SongDirective& d, int capo) {
        if (capo == 0) {
            std::size_t end = d.where.offset + d.where.length;
            if (end < song.size() && song[end] == '\r') ++end;
            if (end < song.size() && song[end] == '\n') ++end;
            edits.push_back({d.where.offset, end - d.where.offset, ""});
        } else if (d.value.empty()) {
            edits.push_back({d.where.offset, d.where.length, CapoDirective(capo)});
        } else {
            edits.push_back({d.valuespan.offset, d.valuespan.length, std::to_string(capo)});
        }
    }

    void Chord(const SongChord& chord) {
        const ChordText& read = Reading(chord.text);
        if (read.nochord) return;
        if (!read.reading.symbol || read.blanks) {
            const std::string text(chord.text);
            // The reader's reason, without the symbol it starts with.
            std::string why = read.blanks ? "a chord holds no blanks" : read.reading.error;
            if (why.rfind(text + ": ", 0) == 0) why.erase(0, text.size() + 2);
            Problem(chord.where,
                    "cannot read the chord '" + text + "': " + why + "; it is left as it is");
            return;
        }
        // Most songs are neither moved nor respelled: the symbol read is the one written.
        const ChordSymbol* symbol = &*read.reading.symbol;
        ChordSymbol moved;
        if (semitones % 12 != 0) {
            moved = TransposeSymbol(*symbol, semitones, SpellingHere());
            symbol = &moved;
        } else if (userkey) {
            moved = *symbol;
            moved.text = SymbolText(moved, SpellingHere());
            symbol = &moved;
        }
        const std::string& name = symbol->text;
        if (name != chord.text) edits.push_back({chord.where.offset, chord.where.length, name});
        if (lastused && *lastused == name) return;
        const auto [at, fresh] = usedindex.insert(name);
        if (fresh)
            songs.back().used.push_back({name, *symbol, chord.where.line, chord.where.column});
        lastused = &*at;
    }

    // The fingerings of every chord of the file not defined by its song, each
    // sound ranked once, in the order the songs ask for them.
    void RankUsedChords() {
        std::vector<ChordSymbol> torank;
        std::vector<SoundKey> keys;
        for (const SongUse& use : songs)
            for (const UsedChord& u : use.used) {
                if (use.defines.count(u.name)) continue;
                const SoundKey key = SoundOf(u.symbol);
                if (!fingerings.emplace(key, std::nullopt).second) continue;
                torank.push_back(u.symbol);
                keys.push_back(key);
            }
        const auto best = settings.fingerings
                              ? settings.fingerings->Best(torank, settings.instrument, 0)
                              : BestSongFingerings(torank, settings.instrument, 0);
        for (std::size_t i = 0; i < keys.size(); ++i) fingerings[keys[i]] = best[i];
    }

    void DefineUsedChords(std::size_t songindex) {
        const SongUse& use = songs[songindex];
        const SongPart& part = *use.part;
        const int capo = use.capo;
        std::string lines;
        if (writecapo && !use.hascapo && capo > 0) lines += CapoDirective(capo) + scanned.lineend;
        const DefineFingers fingers =
            settings.fingers ? DefineFingers::With : DefineFingers::Without;
        for (const auto& u : use.used) {
            SongbookChord c{u.name, std::nullopt, false};
            if (auto own = use.defines.find(u.name); own != use.defines.end()) {
                c.frets = own->second;
                c.definedbysong = true;
            } else if (auto frets = fingerings.at(SoundOf(u.symbol))) {
                // The chord written is the shape: found as if played without
                // a capo, and counted from the capo when there is one.
                c.frets = frets;
                lines += DefineDirective(u.name, *frets, fingers, settings.instrument.strings) +
                         scanned.lineend;
            } else {
                Problem({0, 0, u.line, u.column},
                        "no playable fingering for the chord '" + u.name + "'; it is not defined");
            }
            result.songs[songindex].chords.push_back(c);
            if (listed.insert(c.name).second) result.chords.push_back(std::move(c));
        }
        if (lines.empty()) return;
        if (part.headerneedslineend) lines.insert(0, scanned.lineend);
        // A CR set just before an LF would make one CRLF of the two and swallow
        // the line that follows, in a song whose lines end in more than one way.
        if (lines.back() == '\r' && part.headerend < song.size() && song[part.headerend] == '\n')
            lines += '\n';
        edits.push_back({part.headerend, 0, lines});
    }

    // A song names the same few chords again and again, often one after
    // another: each is read once.
    const ChordText& Reading(std::string_view text) {
        if (lastreading && lastreading->first == text) return lastreading->second;
        auto found = readings.find(text);
        if (found == readings.end())
            found = readings
                        .emplace(std::string(text),
                                 ChordText{ReadChordSymbol(text), IsNoChord(text),
                                           text.find_first_of(" \t") != std::string_view::npos})
                        .first;
        lastreading = &*found;
        return found->second;
    }

    // The best fingering of a chord is found once for every chord that
    // sounds the same (C#7 and Db7, and a name used in several songs of the file).
    using SoundKey = std::tuple<std::uint16_t, int, int, std::uint16_t>;
    static SoundKey SoundOf(const ChordSymbol& symbol) {
        const ChordToRank rank = ChordOfSymbol(symbol);
        return {rank.notes.mask(), rank.root, rank.bass, rank.optional.mask()};
    }

    // The first problems by place are kept; a burst beyond them only counts.
    void Problem(const SongSpan& where, std::string message) {
        ++problemcount;
        result.problems.push_back({where.line, where.column, std::move(message)});
        if (result.problems.size() > 4 * kKeptSongProblems) KeepFirstProblems();
    }

    void KeepFirstProblems() {
        std::stable_sort(result.problems.begin(), result.problems.end(),
                         [](const SongProblem& a, const SongProblem& b) {
                             return a.line != b.line ? a.line < b.line : a.column < b.column;
                         });
        if (result.problems.size() > kKeptSongProblems) result.problems.resize(kKeptSongProblems);
    }

    std::string_view song;
    const SongbookSettings& settings;
    ScannedSong scanned;
    SongbookResult result;
    std::vector<SongEdit> edits;
    // What each song of the file defines and uses, in file order.
    struct SongUse {
        const SongPart* part = nullptr;
        std::map<std::string, std::optional<Logic::Fingering>> defines;
        std::vector<UsedChord> used;
        bool hascapo = false; // it has its own {capo}
        int capo = 0;         // the capo its shapes are played with
    };
    std::vector<SongUse> songs;
    std::unordered_set<std::string> usedindex; // the names the song being read uses
    const std::string* lastused = nullptr;     // the last of them written
    std::unordered_set<std::string> listed;    // the names in result.chords
    std::map<SoundKey, std::optional<Logic::Fingering>> fingerings;
    std::unordered_map<std::string, ChordText, NameHash, std::equal_to<>> readings;
    const std::pair<const std::string, ChordText>* lastreading = nullptr; // the last one asked for
    std::size_t problemcount = 0;
    std::optional<Key> userkey, firstkey, currentkey;
    bool writecapo = false; // the settings set every song's {capo}
    int semitones = 0;      // how far the song's chords move
};

} // namespace

SongbookResult MakeSongbook(std::string_view song, const SongbookSettings& settings) {
    return Job(song, settings).Run();
}

} // namespace Book
