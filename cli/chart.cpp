// SPDX-License-Identifier: GPL-3.0-or-later
// sorvanto-cli chart: the D key in scale mode, or the scale's picture.
#include "book/pictures/fingeringdiagram.h"
#include "book/pictures/scalechart.h"
#include "book/symbols/intervalnames.h"
#include "book/symbols/scalenames.h"
#include "cli/diagram_output.h"
#include "cli/instrument_args.h"
#include "cli/music_args.h"
#include "cli/picture_output.h"
#include "cli/printable.h"
#include "cli/program_state.h"
#include "logic/diagrams.h"
#include "logic/glue.h"
#include "logic/scale.h"
#include "model/cp1252.h"
#include "model/globals.h"
#include "model/notes.h"

#include <regex>
#include <vector>

namespace Cli {
namespace {

// Turns a root and a scale name into the text of the Diagrams window, an SVG picture of the neck,
// or both. Run checks the options, finds the scale among the library's names, sets the spelling
// and selects the scale; the picture is then filled from that state. Note names and the selected
// scale are shared through Globals, so the order of steps in Run matters. The helpers named
// OrUsageError do not return on input they refuse.
constexpr int kDefaultLastFret = 15;

// --frets A-B: 0 <= A < B <= 24.
std::pair<int, int> FretRangeOrUsageError(const Args& args) {
    // Without the option the range is 0 to 15. The pattern must match the whole text and allows
    // two digits at most, so stoi cannot overflow: 5-12 gives {5, 12}, while 12-5, 5-5 and 5-30
    // fall through to the error.
    const auto text = args.Value("--frets");
    if (!text) return {0, kDefaultLastFret};
    std::smatch m;
    static const std::regex range("([0-9]{1,2})-([0-9]{1,2})");
    if (std::regex_match(*text, m, range)) {
        const int first = std::stoi(m[1]), last = std::stoi(m[2]);
        if (first < last && last <= Neck::kFrets) return {first, last};
    }
    UsageError("bad frets " + Quoted(*text) + " (a range A-B with 0 <= A < B <= 24, such as 5-12)");
}

// The library scale (an index into names) that wanted means; a name that
// could mean several lists them.
int ScaleOrUsageError(const std::vector<std::string>& names, const std::string& wanted) {
    // Returns an index counted from 0 into names, not a slot of Globals::scales. One candidate is
    // taken as it is and several are an error; with none, the general name lookup decides.
    const auto candidates = Book::ScaleCandidates(names, wanted);
    if (candidates.size() == 1) return candidates.front();
    if (candidates.empty()) return NameOrUsageError(names, wanted, "scale");
    std::string listed;
    for (int i : candidates)
        listed += (listed.empty() ? "" : ", ") + names[static_cast<std::size_t>(i)];
    UsageError("ambiguous scale " + Quoted(wanted) + " (it could be " + listed + ")");
}

// The notes of the library scale at index.
NoteSet ScaleIntervals(int index) {
    // Slots 1 to 12 of the scale's notes are gathered into a set. The members are intervals
    // counted from 1, the root, so a minor third is 4 and a fifth is 8.
    NoteSet intervals;
    for (int i = 1; i <= 12; ++i)
        intervals.add(
            Globals::scales[static_cast<std::size_t>(index)].notes[static_cast<std::size_t>(i)]);
    return intervals;
}

// Makes the program write the scale's notes as the scale spells them: from
// its root, each degree on its own letter (C minor pentatonic: Eb and Bb,
// Bb Major: Eb, not D#), unless --key, --flats or --sharps spell them.
void UseScaleSpelling(int root, const NoteSet& intervals, const Book::Spelling& spelling) {
    // A spelling the user asked for wins; the note names set by UseSpelling are then left alone.
    if (spelling.key || spelling.side != Book::Spelling::Side::Either) return;
    // The second argument tells whether the scale is minor: it has the minor third (4) and lacks
    // the major third (5). A scale with both thirds is not taken as minor.
    const Book::NoteName rootname =
        Book::SpellRoot(root, !intervals.has(5) && intervals.has(4), spelling);
    for (int n = 1; n <= 12; ++n) {
        const int interval = Notes::IntervalOf(n, root);
        // Notes outside the scale keep the names they had.
        if (!intervals.has(interval)) continue;
        // The degree picks the letter and the distance in semitones picks the accidental. In C
        // minor pentatonic interval 4 is the third degree, 3 semitones up, hence Eb and not D#.
        const int degree = Book::DegreeNumber(Book::ScaleDegreeName(interval, intervals));
        // Changes the program's shared table of names, which holds CP1252 text, so the UTF-8
        // spelling is converted first.
        Globals::notename[static_cast<std::size_t>(n)] =
            Cp1252::FromUtf8(Book::SpellDegree(rootname, degree, interval - 1).Text());
    }
}

// stringnames: the open strings as the tool writes them outside the scale.
Book::ScaleChart
ChartOrUsageError(const Args& args, const Instruments::Instrument& instrument, int root,
                  int scaleindex,
                  const std::array<std::string, Instruments::kMaxStrings + 1>& stringnames) {
    Book::ScaleChart chart;
    chart.title = Utf8(Logic::ScaleChartTitle());
    // Drops the blanks in front of the title. A title of nothing but blanks becomes empty, as
    // erase then runs to the end.
    chart.title.erase(0, chart.title.find_first_not_of(' '));
    chart.instrument = instrument;
    chart.stringnames = stringnames;
    chart.root = root;
    // Run has already called SelectScale, so this is the scale just chosen.
    chart.scale = Globals::scaleset;
    std::tie(chart.firstfret, chart.lastfret) = FretRangeOrUsageError(args);
    // The range was checked against the guitar neck's limit alone; another instrument may have
    // fewer frets.
    if (chart.lastfret > instrument.frets)
        UsageError("the " + instrument.name + " has " + std::to_string(instrument.frets) +
                   " frets: --frets goes up to " + std::to_string(instrument.frets));
    chart.lefthanded = args.Has("--left-handed");

    auto labels = Book::DotLabels::Notes;
    if (auto text = args.Value("--labels")) {
        // Fingers is a valid label for chord boxes, but a scale chart has no fingering to take
        // fingers from, so it is refused like an unknown word.
        const auto read = Book::ReadDotLabels(*text);
        if (!read || *read == Book::DotLabels::Fingers)
            UsageError("bad labels " + Quoted(*text) + " for a chart (notes, intervals or none)");
        labels = *read;
    }
    const NoteSet intervals = ScaleIntervals(scaleindex);
    // Labels are stored by note, not by position, so a note reads the same on every string. With
    // none, neither branch applies and the labels stay as the chart was created. NoteNames must be
    // asked after UseScaleSpelling has run.
    for (int n = 1; n <= 12; ++n) {
        if (labels == Book::DotLabels::Notes) chart.labels[n] = NoteNames()[n];
        if (labels == Book::DotLabels::Intervals)
            chart.labels[n] = Book::ScaleDegreeName(Notes::IntervalOf(n, root), intervals);
    }
    return chart;
}

int Run(const Args& args) {
    if (args.positional.size() != 2)
        UsageError("chart needs a root and the name of a scale, such as: chart A \"Major\"");
    const int root = NoteOrUsageError(args.positional[0]);
    // Picture options without a picture are refused rather than silently ignored.
    if (!WantsPicture(args)) {
        for (const char* option : {"--labels", "--frets"})
            if (args.Value(option))
                UsageError(std::string(option) + " is for pictures: give --svg FILE too");
        if (args.Has("--left-handed"))
            UsageError("--left-handed is for pictures: give --svg FILE too");
    }
    // The root is passed as it was typed, so that Bb can stay Bb instead of becoming A#.
    const Book::Spelling spelling = SpellingOrUsageError(args, {WrittenNote(args.positional[0])});
    const Instruments::Instrument instrument = BeginDiagramCommand(args, true);
    // Text is produced when no picture is asked for, or beside the picture when --output is given.
    // Both cases need the guitar.
    if (!WantsPicture(args) || args.Value("--output"))
        RequireGuitarFor(instrument, "the Diagrams text", "give --svg FILE");
    UseSpelling(spelling);
    std::vector<std::string> names;
    // Scales are listed from slot 1 while names counts from 0, hence the + 1 below: names[0] is
    // slot 1.
    for (int k = 1; k <= Globals::scalecount; ++k)
        names.push_back(Utf8(Globals::scales[static_cast<std::size_t>(k)].name));
    const int found = ScaleOrUsageError(names, args.positional[1]) + 1;
    // Must come before UseScaleSpelling, which renames the scale's notes; the open strings keep
    // their names from outside the scale.
    const auto stringnames = StringNames(instrument);
    UseScaleSpelling(root, ScaleIntervals(found), spelling);
    SelectScale(root, found);
    Logic::ShowScale();
    if (WantsPicture(args)) {
        const Book::ScaleChart chart =
            ChartOrUsageError(args, instrument, root, found, stringnames);
        // A failed picture ends the command before any text is written.
        if (const int status = WritePicture(args, Book::ScaleChartSvg(chart)); status != 0)
            return status;
        if (!args.Value("--output")) return 0;
    }
    // Reached without --svg, or with both --svg and --output.
    Logic::AddScaleChart();
    return FinishDiagramCommand(args);
}

std::vector<Option> Options() {
    auto options = DiagramOptions();
    options.insert(
        options.end(),
        {{"--svg", true, "draw the chart as an SVG picture into FILE (- for standard output)"},
         {"--frets", true, "the frets the picture shows, A-B with 0 <= A < B <= 24 (default 0-15)"},
         {"--labels", true,
          "what the dots of the picture show: notes (default), intervals or none"},
         {"--left-handed", false, "draw the picture mirrored, the nut on the right"}});
    for (auto& o : SpellingOptions()) options.push_back(o);
    return options;
}

// Constructed at start-up, which is what makes the command known; Options() therefore runs before
// main.
Registrar registrar(
    {"chart",
     "chart [--library FILE] [--tuning T] [--output FILE] [--key K | --flats | "
     "--sharps] [--svg FILE [--frets A-B] [--labels L] [--left-handed] "
     "[--instrument I]] ROOT SCALE",
     "      Charts the listed scale named SCALE over ROOT on every string from fret\n"
     "      0 to 24 (the Diagrams window after a clear and the D key in scale\n"
     "      mode). A name with blanks goes in quotes; it may be written in any case,\n"
     "      as the library names it (\"Nat. minor\") or as musicians do (minor,\n"
     "      \"natural minor\", aeolian, major, ionian, \"minor pentatonic\",\n"
     "      \"harmonic minor\", blues ...), and cut short while only one scale\n"
     "      begins so (\"minor pent\"); a name that could mean several lists them.\n"
     "      The notes are spelt from ROOT and the scale, each degree on its own\n"
     "      letter (C minor pentatonic: C Eb F G Bb; ROOT as written, Bb not A#);\n"
     "      --key K writes them as the key does, --flats and --sharps one way.\n"
     "      --svg draws it instead as a picture of the neck into FILE: the open\n"
     "      strings left of the nut and frets 1 to 15 (or --frets A-B), every note\n"
     "      of the scale a dot on every string, the root's dots filled, the note\n"
     "      names or the degrees in the dots, markers at frets 3, 5, 7, 9, 12 and\n"
     "      15. --output then also writes the text.\n"
     "      --instrument I charts the neck of another instrument (with --svg): its\n"
     "      strings, its open notes, the banjo's fifth string from fret 5\n"
     "      (chart --instrument bass --svg e.svg E \"minor pent\").\n",
     Options(), Run, "charts a scale on the neck as text or SVG (the D key in scale mode)"});

} // namespace
} // namespace Cli
