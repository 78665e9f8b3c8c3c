// SPDX-License-Identifier: GPL-3.0-or-later
// sorvanto-cli songbook: the PDF read back as its reader would, with
// poppler's tools: the words and their boxes, the fonts, the pixels.
#include "tests/cli/cli_process.h"
#include "tests/cli/pdf_reader.h"
#include "tests/cli/shell_run.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace {

#define SKIP_WITHOUT_POPPLER()                                                                     \
    if (!HavePoppler()) GTEST_SKIP() << "poppler-utils (pdftotext, pdffonts, pdftoppm) missing"

const char* const kPlain = "{title: Walking Bass}\n"
                           "{artist: The Testers}\n"
                           "{key: G}\n"
                           "\n"
                           "[G]Down the [C]stairs and [D]out the [G]door,\n"
                           "Hel[Am]lo [Em]again\n";

class Songbook : public CliFolderTest {
  protected:
    // The book of the songs written as files, made with the options.
    CliRun Make(const std::vector<std::pair<std::string, std::string>>& songs,
                const std::string& options = {}) {
        std::string names;
        for (const auto& [name, text] : songs) {
            Write(name, text);
            names += " " + name;
        }
        return Run("songbook --output book.pdf " + options + names);
    }
    std::string Book() const { return dir + "/book.pdf"; }
};

// The chord named in the row right above the lyric word, nearest to x.
const PdfWord* ChordAbove(const std::vector<PdfWord>& words, const std::string& name,
                          const PdfWord& lyric, double x) {
    const PdfWord* best = nullptr;
    for (const auto& w : words)
        if (w.text == name && w.page == lyric.page && w.ymax <= lyric.ymin + 1 &&
            w.ymin > lyric.ymin - 20 && (!best || std::abs(w.xmin - x) < std::abs(best->xmin - x)))
            best = &w;
    return best;
}

// The chord standing right above the character it comes before: its box
// starts where that character does (at x) and ends above the lyric's line.
void ExpectChordOver(const std::vector<PdfWord>& words, const std::string& name, double x,
                     const PdfWord* lyric) {
    ASSERT_TRUE(lyric) << name;
    const PdfWord* chord = ChordAbove(words, name, *lyric, x);
    ASSERT_TRUE(chord) << name << " over " << lyric->text;
    EXPECT_NEAR(chord->xmin, x, 0.6) << name << " over " << lyric->text;
}

TEST_F(Songbook, EachChordStandsOverTheCharacterItComesBefore) {
    SKIP_WITHOUT_POPPLER();
    const CliRun r = Make({{"plain.cho", kPlain}}, "--diagrams none");
    ASSERT_EQ(r.status, 0) << r.err;
    const auto words = PdfWords(Book());
    struct Case {
        const char* chord;
        const char* word;
        std::size_t skip; // which of the words of that text
    };
    const Case cases[] = {{"G", "Down", 0},
                          {"C", "stairs", 0},
                          {"D", "out", 0},
                          {"G", "door,", 0},
                          {"Em", "again", 0}};
    for (const auto& c : cases) {
        const PdfWord* word = FindWord(words, c.word, 1, c.skip);
        ASSERT_TRUE(word) << c.word;
        ExpectChordOver(words, c.chord, word->xmin, word);
    }
    // Inside a word: over the 'l' of "Hel|lo", past the word's start.
    const PdfWord* hello = FindWord(words, "Hello");
    ASSERT_TRUE(hello);
    const PdfWord* am = ChordAbove(words, "Am", *hello, hello->xmin);
    ASSERT_TRUE(am);
    EXPECT_GT(am->xmin, hello->xmin + 10);
    EXPECT_LT(am->xmin, hello->xmax - 5);
    EXPECT_LE(am->ymax, hello->ymin + 1);
}

TEST_F(Songbook, TheHeadingAndTheLinesReadInOrder) {
    SKIP_WITHOUT_POPPLER();
    const CliRun r = Make({{"plain.cho", "{title: Walking Bass}\n{subtitle: Slowly}\n"
                                         "{artist: The Testers}\n{composer: Jo Doe}\n{key: G}\n"
                                         "{capo: 2}\n{tempo: 96}\n{time: 3/4}\n"
                                         "[G]first line\n{comment: a comment}\n"
                                         "{comment_italic: in italics}\n{comment_box: boxed}\n"
                                         "[C]last line\n"}},
                          "--diagrams none");
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string text = PdfText(Book(), 1);
    std::size_t at = 0;
    for (const char* part :
         {"Walking Bass", "Slowly", "The Testers", "Jo Doe", "Key G", "Capo 2", "Tempo 96",
          "Time 3/4", "G", "first line", "a comment", "in italics", "boxed", "C", "last line"}) {
        const std::size_t found = text.find(part, at);
        ASSERT_NE(found, std::string::npos) << part << " after byte " << at << " of\n" << text;
        at = found + 1;
    }
}

TEST_F(Songbook, CollidingChordsSpaceTheWordsOut) {
    SKIP_WITHOUT_POPPLER();
    const CliRun r = Make({{"tight.cho", "{title: Tight}\n[Cmaj7]a[Dm7b5]b[G7sus4]c [E]d\n"}},
                          "--diagrams none");
    ASSERT_EQ(r.status, 0) << r.err;
    const auto words = PdfWords(Book());
    const char* chords[] = {"Cmaj7", "Dm7b5", "G7sus4", "E"};
    const PdfWord* previous = nullptr;
    const PdfWord* row = FindWord(words, "a");
    ASSERT_TRUE(row);
    for (const char* name : chords) {
        const PdfWord* c = ChordAbove(words, name, *row, 0);
        ASSERT_TRUE(c) << name;
        if (previous) {
            EXPECT_GT(c->xmin, previous->xmax + 2) << previous->text << " | " << name;
        }
        previous = c;
    }
    // Each letter still stands under its own chord.
    const char* letters[] = {"a", "b", "c", "d"};
    for (int i = 0; i < 4; ++i) {
        const PdfWord* l = FindWord(words, letters[i]);
        ExpectChordOver(words, chords[i], l ? l->xmin : 0, l);
    }
}

// The chorus bar: dark pixels left of the chorus's lines, none left of a verse.
TEST_F(Songbook, TheChorusHasABarAndIsCalledAgainByItsLabel) {
    SKIP_WITHOUT_POPPLER();
    const CliRun r = Make({{"chorus.cho", "{title: Round}\nverse [G]words\n{start_of_chorus}\n"
                                          "[C]chorus one\n[D]chorus two\n{end_of_chorus}\n"
                                          "[G]verse again\n{chorus}\n"}},
                          "--diagrams none");
    ASSERT_EQ(r.status, 0) << r.err;
    const auto words = PdfWords(Book());
    const PdfWord* verse = FindWord(words, "verse");
    const PdfWord* one = FindWord(words, "one");
    const PdfWord* two = FindWord(words, "two");
    const PdfWord* chorusword = FindWord(words, "chorus");
    ASSERT_TRUE(verse && one && two && chorusword);
    // The chorus is set in from the verse, and its bar stands in the room.
    EXPECT_GT(chorusword->xmin, verse->xmin + 6);
    const GreyPage page = RenderPage(Book(), 1);
    ASSERT_GT(page.width, 0);
    // Along the chord row over the lyric, left of where the chorus's text starts.
    auto darkleft = [&](const PdfWord& w) {
        for (double x = verse->xmin; x < chorusword->xmin - 1; x += 1)
            if (page.At(x, w.ymin - 5) < 128) return true;
        return false;
    };
    EXPECT_TRUE(darkleft(*one));
    EXPECT_TRUE(darkleft(*two));
    EXPECT_FALSE(darkleft(*verse));
    // {chorus} prints its label after the last verse.
    const std::string text = PdfText(Book(), 1);
    EXPECT_NE(text.find("Chorus", text.find("again")), std::string::npos) << text;
}

TEST_F(Songbook, AGridIsSetAsBarsInATable) {
    SKIP_WITHOUT_POPPLER();
    const CliRun r = Make({{"grid.cho", "{title: Grid}\n{start_of_grid}\n| Am . . . | F . G . |\n"
                                        "{end_of_grid}\n"}},
                          "--diagrams none");
    ASSERT_EQ(r.status, 0) << r.err;
    const auto words = PdfWords(Book());
    const PdfWord* am = FindWord(words, "Am");
    const PdfWord* f = FindWord(words, "F");
    const PdfWord* g = FindWord(words, "G");
    ASSERT_TRUE(am && f && g);
    // One row, the cells left to right, no bar line printed as text.
    EXPECT_NEAR(am->ymin, f->ymin, 0.5);
    EXPECT_NEAR(f->ymin, g->ymin, 0.5);
    EXPECT_LT(am->xmax, f->xmin);
    EXPECT_LT(f->xmax, g->xmin);
    EXPECT_EQ(FindWord(words, "|"), nullptr);
    // A bar line is drawn between the first bar's last beat and F.
    const GreyPage page = RenderPage(Book(), 1);
    const PdfWord* lastbeat = FindWord(words, ".", 0, 2);
    ASSERT_TRUE(lastbeat);
    bool bar = false;
    for (double x = lastbeat->xmax; x < f->xmin; x += 0.5)
        bar = bar || (page.At(x, am->ymin + 1) < 100 && page.At(x, am->ymax - 1) < 100);
    EXPECT_TRUE(bar);
}

TEST_F(Songbook, AWideGridFitsItsColumn) {
    SKIP_WITHOUT_POPPLER();
    const CliRun r =
        Make({{"grid.cho", "{title: Wide}\n{start_of_grid}\n"
                           "| Am . . . | C . . . | G . . . | F . . . |\n"
                           "| Am . . . | C . . . | G . . . | F . . . |\n{end_of_grid}\n"}},
             "--diagrams none --columns 2");
    ASSERT_EQ(r.status, 0) << r.err;
    const auto words = PdfWords(Book());
    // Within the left column (half the page less the gap), the rows aligned.
    for (const auto& w : words) {
        if (w.ymin < 760) { // the footer aside
            EXPECT_LT(w.xmax, 595.28 / 2) << w.text;
        }
    }
    const PdfWord* f1 = FindWord(words, "F");
    const PdfWord* f2 = FindWord(words, "F", 0, 1);
    ASSERT_TRUE(f1 && f2);
    EXPECT_NEAR(f1->xmin, f2->xmin, 0.1);
}

TEST_F(Songbook, ATabIsSetInAMonospacedFont) {
    SKIP_WITHOUT_POPPLER();
    const CliRun r = Make({{"tab.cho", "{title: Tab}\n[C]iiiiii\nMMMMMM\n{start_of_tab}\n"
                                       "iiiiii|\nMMMMMM|\n{end_of_tab}\n"}},
                          "--diagrams none");
    ASSERT_EQ(r.status, 0) << r.err;
    const auto words = PdfWords(Book());
    const PdfWord* li = FindWord(words, "iiiiii");
    const PdfWord* lm = FindWord(words, "MMMMMM");
    const PdfWord* ti = FindWord(words, "iiiiii|");
    const PdfWord* tm = FindWord(words, "MMMMMM|");
    ASSERT_TRUE(li && lm && ti && tm);
    EXPECT_GT(lm->xmax - lm->xmin, 2 * (li->xmax - li->xmin)); // the lyrics' font is not
    EXPECT_NEAR(ti->xmax - ti->xmin, tm->xmax - tm->xmin, 0.5);
    bool mono = false;
    for (const auto& font : PdfFonts(Book()))
        mono = mono || font.name.find("Mono") != std::string::npos;
    EXPECT_TRUE(mono);

    // A tab line wider than its column is set smaller, whole.
    const std::string wide(120, '-');
    const CliRun w =
        Make({{"wide.cho", "{title: Wide}\n{sot}\ne|" + wide + "|\n{eot}\n"}}, "--diagrams none");
    ASSERT_EQ(w.status, 0) << w.err;
    const auto widewords = PdfWords(Book());
    const PdfWord* line = FindWord(widewords, "e|" + wide + "|");
    ASSERT_TRUE(line);
    EXPECT_LT(line->xmax, 595.28 - 49);
}

TEST_F(Songbook, TwoSongsGetAContentsPageAndPageNumbers) {
    SKIP_WITHOUT_POPPLER();
    const CliRun r = Make({{"one.cho", "{title: First Song}\n[G]one\n{new_page}\n[C]more\n"},
                           {"two.cho", "{title: Second Song}\n[D]two\n"}});
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(PdfPages(Book()), 4);
    const auto words = PdfWords(Book());
    const PdfWord* contents = FindWord(words, "Contents", 1);
    ASSERT_TRUE(contents);
    // Each title with its first page at the right: 2 and 4.
    const PdfWord* first = FindWord(words, "First", 1);
    const PdfWord* second = FindWord(words, "Second", 1);
    ASSERT_TRUE(first && second);
    EXPECT_LT(first->ymin, second->ymin);
    auto numberbeside = [&](const PdfWord& title) -> std::string {
        for (const auto& w : words)
            if (w.page == 1 && std::abs(w.ymin - title.ymin) < 1 && w.xmin > 400) return w.text;
        return "";
    };
    EXPECT_EQ(numberbeside(*first), "2");
    EXPECT_EQ(numberbeside(*second), "4");
    // Every song starts on a page of its own; each page has its number at the foot.
    EXPECT_TRUE(FindWord(words, "First", 2));
    EXPECT_TRUE(FindWord(words, "more", 3));
    EXPECT_TRUE(FindWord(words, "Second", 4));
    for (int p = 1; p <= 4; ++p) {
        std::string footer;
        for (const auto& w : words)
            if (w.page == p && w.ymin > 760) footer += w.text;
        EXPECT_EQ(footer, std::to_string(p)) << "page " << p;
    }
}

// A long book's songs are set several at once: they still come in the
// order given, each where the contents say, every page numbered in turn.
TEST_F(Songbook, ALongBookKeepsItsSongsInOrderWhereTheContentsSay) {
    SKIP_WITHOUT_POPPLER();
    std::vector<std::pair<std::string, std::string>> songs;
    for (int k = 10; k < 50; ++k) {
        std::string song = "{title: Tune" + std::to_string(k) + "}\n[G]la [C]la\n";
        for (int extra = 0; extra < k % 3; ++extra) song += "{new_page}\n[D]more\n";
        songs.push_back({"tune" + std::to_string(k) + ".cho", song});
    }
    const CliRun r = Make(songs);
    ASSERT_EQ(r.status, 0) << r.err;
    const auto words = PdfWords(Book());
    int page = 2; // after the contents page
    for (int k = 10; k < 50; ++k) {
        const std::string title = "Tune" + std::to_string(k);
        const PdfWord* listed = FindWord(words, title, 1);
        ASSERT_TRUE(listed) << title;
        std::string number;
        for (const auto& w : words)
            if (w.page == 1 && std::abs(w.ymin - listed->ymin) < 1 && w.xmin > 400) number = w.text;
        EXPECT_EQ(number, std::to_string(page)) << title;
        EXPECT_TRUE(FindWord(words, title, page)) << title << " on page " << page;
        page += 1 + k % 3;
    }
    ASSERT_EQ(PdfPages(Book()), page - 1);
    for (int p = 1; p < page; ++p) {
        std::string footer;
        for (const auto& w : words)
            if (w.page == p && w.ymin > 760) footer += w.text;
        EXPECT_EQ(footer, std::to_string(p)) << "page " << p;
    }
}

TEST_F(Songbook, OneSongHasNoContentsPage) {
    SKIP_WITHOUT_POPPLER();
    const CliRun r = Make({{"plain.cho", kPlain}});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(PdfPages(Book()), 1);
    EXPECT_EQ(FindWord(PdfWords(Book()), "Contents"), nullptr);
}

TEST_F(Songbook, AccentedAndNonLatinLyricsComeBackAsWritten) {
    SKIP_WITHOUT_POPPLER();
    const CliRun r =
        Make({{"world.cho", "{title: Ça va, naïve}\n[G]Καλημέρα [C]κόσμε\n[Am]Привет мир\n"
                            "[D]ქართული ჰანგი\n[E]Grüße, señor\n[F]日本語 [G]노래\n"}});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto words = PdfWords(Book());
    for (const char* w :
         {"Ça", "naïve", "Καλημέρα", "κόσμε", "Привет", "ქართული", "Grüße,", "señor"})
        EXPECT_TRUE(FindWord(words, w)) << w << "\n" << PdfText(Book(), 1);
    // Georgian is not in the main font, nor are Japanese and Korean: the
    // fallback fonts set them.
    bool main = false, fallback = false, cjk = false;
    for (const auto& font : PdfFonts(Book())) {
        main = main || font.name.find("LiberationSans") != std::string::npos;
        fallback = fallback || font.name.find("DejaVuSans") != std::string::npos;
        cjk = cjk || font.name.find("WenQuanYi") != std::string::npos;
    }
    EXPECT_TRUE(main);
    EXPECT_TRUE(fallback);
    EXPECT_TRUE(cjk);
    const PdfWord* kalimera = FindWord(words, "Καλημέρα");
    ExpectChordOver(words, "G", kalimera ? kalimera->xmin : 0, kalimera);
}

// Hebrew and Arabic words stay whole; their chords stand over their
// characters, right to left as the words read, and apart.
TEST_F(Songbook, RightToLeftLyricsKeepTheirChordsApart) {
    SKIP_WITHOUT_POPPLER();
    const CliRun r =
        Make({{"rtl.cho", "{title: Shalom}\n[Am]שלום [C]עולם [G]טוב\n"}}, "--diagrams none");
    ASSERT_EQ(r.status, 0) << r.err;
    const auto words = PdfWords(Book());
    const PdfWord* am = FindWord(words, "Am");
    const PdfWord* c = FindWord(words, "C");
    const PdfWord* g = FindWord(words, "G");
    ASSERT_TRUE(am && c && g);
    EXPECT_GT(am->xmin, c->xmax); // the first word read stands rightmost
    EXPECT_GT(c->xmin, g->xmax);
    EXPECT_NE(PdfText(Book(), 1).find("טוב"), std::string::npos) << PdfText(Book(), 1);
}

TEST_F(Songbook, EveryFontIsEmbeddedAsASubsetAndTheFileIsSound) {
    SKIP_WITHOUT_POPPLER();
    if (!HaveQpdf()) GTEST_SKIP() << "qpdf missing";
    const CliRun r = Make({{"one.cho", kPlain},
                           {"two.cho", "{title: Two}\n{start_of_tab}\ne|--3--|\n{end_of_tab}\n"
                                       "[Am]Привет\n"}});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto fonts = PdfFonts(Book());
    ASSERT_FALSE(fonts.empty());
    for (const auto& f : fonts) {
        EXPECT_TRUE(f.embedded) << f.name;
        EXPECT_TRUE(f.subset) << f.name;
    }
    EXPECT_EQ(QpdfProblems(Book()), "");
}

TEST_F(Songbook, TheChordBoxesOfEveryChordInTheOrderOfFirstUse) {
    SKIP_WITHOUT_POPPLER();
    const CliRun r =
        Make({{"boxes.cho", "{title: Boxes}\n{define: Am base-fret 5 frets x 0 2 2 1 0}\n"
                            "{chord: C base-fret 8 frets 1 3 3 2 1 1}\n"
                            "[G]one [Am]two [G]three [C]four\n"}});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto words = PdfWords(Book());
    const PdfWord* lyric = FindWord(words, "one");
    ASSERT_TRUE(lyric);
    // The names over the boxes, above the lyrics, each once and in order.
    std::vector<std::string> names;
    for (const auto& w : words)
        if (w.ymax < lyric->ymin - 20 && w.ymin > 60 &&
            (w.text == "G" || w.text == "Am" || w.text == "C"))
            names.push_back(w.text);
    EXPECT_EQ(names, (std::vector<std::string>{"G", "Am", "C"}));
    // The song's own Am (a shape from fret 5) and its C to show (from fret
    // 8) win: their boxes say 5fr and 8fr.
    EXPECT_TRUE(FindWord(words, "5fr"));
    EXPECT_TRUE(FindWord(words, "8fr"));
    // Finger numbers in the dots: G is 3 2 0 0 0 3 fingered 2 1 . . . 3.
    EXPECT_TRUE(FindWord(words, "3"));
}

// The strings of the first chord box, counted along its lowest row of frets.
int StringsOfTheFirstBox(const std::string& pdf) {
    const auto words = PdfWords(pdf);
    const PdfWord* name = FindWord(words, "C");
    if (!name) return 0;
    const GreyPage page = RenderPage(pdf, 1);
    const double y = name->ymax + 47, middle = (name->xmin + name->xmax) / 2;
    int strings = 0;
    bool dark = false;
    for (double x = middle - 30; x < middle + 30; x += 0.5) {
        const bool now = page.At(x, y) < 160;
        if (now && !dark) ++strings;
        dark = now;
    }
    return strings;
}

TEST_F(Songbook, TheBoxesAreForTheInstrument) {
    SKIP_WITHOUT_POPPLER();
    Write("c.cho", "{title: Box}\n[C]la\n");
    ASSERT_EQ(Run("songbook --output book.pdf c.cho").status, 0);
    EXPECT_EQ(StringsOfTheFirstBox(Book()), 6);
    const CliRun r = Run("songbook --instrument ukulele --output book.pdf c.cho");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(StringsOfTheFirstBox(Book()), 4);
}

TEST_F(Songbook, OptionsChangeThePages) {
    SKIP_WITHOUT_POPPLER();
    Write("plain.cho", kPlain);
    ASSERT_EQ(Run("songbook --output book.pdf --paper letter plain.cho").status, 0);
    EXPECT_EQ(PdfPageSize(Book()), "612 x 792");
    ASSERT_EQ(Run("songbook --output book.pdf plain.cho").status, 0);
    EXPECT_EQ(PdfPageSize(Book()), "595.28 x 841.89");

    // Two columns: a column break sends the rest to the right half.
    Write("cols.cho", "{title: Cols}\n[G]left\n{column_break}\n[C]right\n");
    ASSERT_EQ(Run("songbook --output book.pdf --columns 2 --diagrams none cols.cho").status, 0);
    auto words = PdfWords(Book());
    ASSERT_TRUE(FindWord(words, "left") && FindWord(words, "right"));
    EXPECT_LT(FindWord(words, "left")->xmin, 100);
    EXPECT_GT(FindWord(words, "right")->xmin, 290);
    EXPECT_NEAR(FindWord(words, "left")->ymin, FindWord(words, "right")->ymin, 0.5);

    // The boxes below the lyrics, or none.
    ASSERT_EQ(Run("songbook --output book.pdf --diagrams bottom plain.cho").status, 0);
    words = PdfWords(Book());
    const PdfWord* again = FindWord(words, "again");
    ASSERT_TRUE(again);
    const PdfWord* box = FindWord(words, "Em", 1, 1);
    ASSERT_TRUE(box);
    EXPECT_GT(box->ymin, again->ymax);
    ASSERT_EQ(Run("songbook --output book.pdf --diagrams none plain.cho").status, 0);
    EXPECT_EQ(FindWord(PdfWords(Book()), "Em", 1, 1), nullptr);

    // Moved up a tone and fingered from a capo.
    ASSERT_EQ(Run("songbook --output book.pdf --transpose 2 --capo 2 plain.cho").status, 0);
    const std::string text = PdfText(Book(), 1);
    EXPECT_NE(text.find("Key A"), std::string::npos) << text;
    EXPECT_NE(text.find("Capo 2"), std::string::npos) << text;
    words = PdfWords(Book());
    const PdfWord* down = FindWord(words, "Down");
    ExpectChordOver(words, "A", down ? down->xmin : 0, down);
}

TEST_F(Songbook, ColumnsAndNewPagesOfTheSong) {
    SKIP_WITHOUT_POPPLER();
    const CliRun r = Make({{"song.cho", "{title: Parts}\n{columns: 2}\n[G]alpha\n{column_break}\n"
                                        "[C]beta\n{new_page}\n[D]gamma\n"}},
                          "--diagrams none");
    ASSERT_EQ(r.status, 0) << r.err;
    const auto words = PdfWords(Book());
    ASSERT_TRUE(FindWord(words, "alpha", 1) && FindWord(words, "beta", 1));
    EXPECT_GT(FindWord(words, "beta")->xmin, 290);
    EXPECT_TRUE(FindWord(words, "gamma", 2));
}

TEST_F(Songbook, ALongSongRunsOnToMorePagesAndLongLinesWrap) {
    SKIP_WITHOUT_POPPLER();
    std::string song = "{title: Long}\n";
    for (int i = 1; i <= 80; ++i) song += "[G]line " + std::to_string(i) + " [C]of the song\n";
    song += "[Am]a very long line of words that goes on and on [F]past the edge of the page and "
            "[G]further still until it [C]ends here\n";
    const CliRun r = Make({{"long.cho", song}}, "--diagrams none");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_GE(PdfPages(Book()), 2);
    const auto words = PdfWords(Book());
    for (const auto& w : words) EXPECT_LT(w.xmax, 595.28 - 40) << w.text;
    const PdfWord* very = FindWord(words, "very");
    const PdfWord* here = FindWord(words, "here");
    ASSERT_TRUE(very && here);
    EXPECT_GT(here->ymin, very->ymax); // on a line of its own below
    const PdfWord* ends = FindWord(words, "ends");
    ExpectChordOver(words, "C", ends ? ends->xmin : 0, ends);
}

// Bad input is reported as song reports it; the book holds what could be read.
TEST_F(Songbook, BadInputIsReportedAndTheBookStillWritten) {
    SKIP_WITHOUT_POPPLER();
    Write("good.cho", "{title: Good}\n[G]fine\n");
    Write("bad.cho", "{title: Bad}\n[G]fine [Xq9]here [C\n");
    Write("latin1.cho", std::string("{title: Old}\nCa\xe7\xe3o\n"));
    const CliRun r = Run("songbook --output book.pdf good.cho bad.cho missing.cho latin1.cho");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("bad.cho:2:10: cannot read the chord 'Xq9'"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("bad.cho:2:19: chord bracket '[' is not closed"), std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find("cannot read 'missing.cho'"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("latin1.cho:2: not valid UTF-8"), std::string::npos) << r.err;
    const auto words = PdfWords(Book());
    EXPECT_TRUE(FindWord(words, "Good"));
    EXPECT_TRUE(FindWord(words, "Bad"));
    EXPECT_TRUE(FindWord(words, "Xq9")); // printed as it stands
    EXPECT_EQ(FindWord(words, "Old"), nullptr);
}

TEST_F(Songbook, ALatin1SongIsReadWithItsEncoding) {
    SKIP_WITHOUT_POPPLER();
    Write("old.cho", std::string("{title: Can\xe7\xe3o}\n[G]Cora\xe7\xe3o\n"));
    const CliRun r = Run("songbook --encoding latin1 --output book.pdf old.cho");
    ASSERT_EQ(r.status, 0) << r.err;
    const auto words = PdfWords(Book());
    EXPECT_TRUE(FindWord(words, "Canção"));
    EXPECT_TRUE(FindWord(words, "Coração"));
}

TEST_F(Songbook, NothingIsWrittenWhenNothingCanBe) {
    Write("plain.cho", kPlain);
    Write("book.pdf", "the old book");
    // No song to print: the old file stays as it was.
    CliRun r = Run("songbook --output book.pdf missing.cho");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("no song could be read"), std::string::npos) << r.err;
    EXPECT_EQ(ReadFile(Book()), "the old book");
    // An output that cannot be written leaves no file, and no partial one.
    r = Run("songbook --output nofolder/book.pdf plain.cho");
    EXPECT_EQ(r.status, 1);
    // (The leak checker of the sanitizer build may add its report after the line.)
    EXPECT_EQ(r.err.rfind("sorvanto-cli: nofolder/book.pdf: No such file or directory\n", 0), 0u)
        << r.err;
    EXPECT_FALSE(std::filesystem::exists(dir + "/nofolder"));
    std::filesystem::create_directory(dir + "/locked");
    std::filesystem::permissions(dir + "/locked", std::filesystem::perms::owner_read |
                                                      std::filesystem::perms::owner_exec);
    r = Run("songbook --output locked/book.pdf plain.cho");
    if (::geteuid() != 0) {
        EXPECT_EQ(r.status, 1);
        EXPECT_TRUE(std::filesystem::is_empty(dir + "/locked"));
    }
    std::filesystem::permissions(dir + "/locked", std::filesystem::perms::owner_all);
}

TEST_F(Songbook, UsageErrors) {
    Write("plain.cho", kPlain);
    const char* bad[] = {"songbook",
                         "songbook --paper a5 plain.cho",
                         "songbook --columns 0 plain.cho",
                         "songbook --columns 5 plain.cho",
                         "songbook --diagrams left plain.cho",
                         "songbook --capo 30 plain.cho",
                         "songbook --key H plain.cho",
                         "songbook - -"};
    for (const char* args : bad) {
        const CliRun r = Run(std::string(args) + " --output book.pdf");
        EXPECT_EQ(r.status, 2) << args << "\n" << r.err;
        EXPECT_EQ(r.err.rfind("sorvanto-cli: ", 0), 0u) << args << "\n" << r.err;
        EXPECT_FALSE(std::filesystem::exists(Book())) << args;
    }
}

TEST_F(Songbook, StandardInputAndStandardOutput) {
    SKIP_WITHOUT_POPPLER();
    const ShellRun r = RunShell("printf '{title: Piped}\\n[G]in\\n' | " + CliPath() +
                                " songbook - > " + ShellQuote(Book()));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(FindWord(PdfWords(Book()), "Piped"));
}

// The README shows a page of the tool's own PDF; it must be what the tool prints today.
TEST_F(Songbook, TheReadmePageIsWhatTheToolPrints) {
    SKIP_WITHOUT_POPPLER();
    const std::string docs = std::string(SORVANTO_SOURCE_DIR) + "/docs/";
    const CliRun r = RunCli({"songbook", "--output", Book(), docs + "songbook/walking-bass.cho"});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string png = docs + "pictures/songbook-page.png";
    const ShellRun render = RunShell("pdftoppm -png -r 60 -singlefile -f 1 -l 1 " +
                                     ShellQuote(Book()) + " " + ShellQuote(dir + "/page"));
    ASSERT_EQ(render.status, 0) << render.err;
    if (std::getenv("SORVANTO_UPDATE_PICTURES"))
        std::filesystem::copy_file(dir + "/page.png", png,
                                   std::filesystem::copy_options::overwrite_existing);
    EXPECT_TRUE(ReadFile(dir + "/page.png") == ReadFile(png))
        << "docs/pictures/songbook-page.png is out of date: run this test with "
           "SORVANTO_UPDATE_PICTURES=1";
}

} // namespace
