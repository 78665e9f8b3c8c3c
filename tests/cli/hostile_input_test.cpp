// SPDX-License-Identifier: GPL-3.0-or-later
// The tool against a faulty machine and careless or hostile input: output
// that cannot be written, input that cannot be read, control bytes, huge
// words, another locale.
#include "tests/cli/shell_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>

namespace {

// The path comes back already quoted for the shell, so callers join it straight into a command
// line and must not quote it a second time.
std::string Data(const std::string& name) {
    return ShellQuote(std::string(SORVANTO_TEST_DATA_DIR) + "/" + name);
}
std::string Shipped() {
    return ShellQuote(std::string(SORVANTO_DATA_DIR) + "/chords.cfg");
}

// No raw control byte other than the line feeds and the tabs that part fields.
bool HasRawControl(const std::string& text) {
    // The loop variable is unsigned on purpose: where plain char is signed, each byte from 0x80 up
    // would be negative, count as below 0x20, and turn ordinary UTF-8 text into a failure. C1
    // controls written in UTF-8 therefore pass here and have a test of their own further down.
    for (unsigned char c : text)
        if ((c < 0x20 && c != '\n' && c != '\t') || c == 0x7F) return true;
    return false;
}

// Every command that prints, as a shell command line after the tool's name.
std::vector<std::string> PrintingCommands() {
    // Each entry is shell text rather than an argument list, which is why one of them can carry
    // its own input redirect. The test adds an output redirect after it, so an entry must not end
    // in something that would swallow that.
    return {
        "--help",
        "positions C E G",
        "positions --explain C E G",
        "positions --allow-muted C E G",
        "check " + Shipped(),
        "check --dump " + Shipped(),
        "name C E G",
        "name < " + Data("name-lines.txt"),
        "readings C E G",
        "notes Cmaj7",
        "diagram x32010",
        "diagrams C E G",
        "diagrams --output - C E G",
        "scales --library " + Data("diagrams-library.cfg") + " C E G",
        "chart --library " + Data("diagrams-library.cfg") + " G Major",
    };
}

class UnwritableOutput : public ::testing::TestWithParam<std::string> {};

TEST_P(UnwritableOutput, IsAWriteErrorWithStatusOne) {
    // /dev/full can be opened but fails each write for lack of space, while >&- starts the tool
    // with descriptor 1 closed. The first fails on a good descriptor and the second on a missing
    // one, so the two reasons differ.
    const struct {
        const char* redirect;
        const char* why;
    } outputs[] = {
        {">/dev/full", "No space left on device"},
        {">&-", "Bad file descriptor"},
    };
    for (const auto& o : outputs) {
        const std::string script = CliPath() + " " + GetParam() + " " + o.redirect;
        const ShellRun r = RunShell(script);
        EXPECT_EQ(r.status, 1) << script;
        // The whole of standard error is compared, so a second message or a repeated one fails the
        // test as well.
        EXPECT_EQ(r.err, std::string("sorvanto-cli: write error: ") + o.why + "\n") << script;
    }
}

// The commands hold spaces, slashes and dashes, which a GoogleTest name may not, so cases are
// named by position from zero: Command0 is --help. An entry put in the middle of the list renames
// the cases after it.
INSTANTIATE_TEST_SUITE_P(Commands, UnwritableOutput, ::testing::ValuesIn(PrintingCommands()),
                         [](const auto& info) { return "Command" + std::to_string(info.index); });

// Without note arguments both commands read standard input. The shell can open the folder / for
// reading, and only the read itself fails; with <&- there is no descriptor 0 at all. Neither may
// pass for an empty input that ends with status 0.
TEST(HostileInput, UnreadableStandardInputIsAFailure) {
    for (const std::string command : {"name", "notes"}) {
        const ShellRun r = RunShell(CliPath() + " " + command + " < /");
        EXPECT_EQ(r.status, 1) << command;
        EXPECT_EQ(r.err, "sorvanto-cli: cannot read standard input: Is a directory\n") << command;
        const ShellRun closed = RunShell(CliPath() + " " + command + " <&-");
        EXPECT_EQ(closed.status, 1) << command;
        EXPECT_EQ(closed.err, "sorvanto-cli: cannot read standard input: Bad file descriptor\n")
            << command;
    }
}

TEST(HostileInput, BrokenLibraryLinkInTheWorkingFolderIsTheUsersOwn) {
    const std::string dir = MakeTempDir();
    for (const char* target : {"nowhere.cfg", "chords.cfg"}) { // dangling, looping
        // This removes the link itself and not what it points to. In the first round there is
        // nothing to remove, which is no error; in the second it makes room for the link that
        // points to itself.
        std::filesystem::remove(dir + "/chords.cfg");
        std::filesystem::create_symlink(target, dir + "/chords.cfg");
        const ShellRun r = RunShell("cd " + ShellQuote(dir) + " && " + CliPath() + " check");
        EXPECT_EQ(r.status, 1) << target;
        // A search backwards from position 0 can match only at the start, so this asks whether the
        // message begins with these words and leaves the rest of it open.
        EXPECT_EQ(r.err.rfind("Chords.cfg not found !", 0), 0u) << target << "\n" << r.err;
        EXPECT_EQ(r.out, "") << target;
    }
    std::filesystem::remove_all(dir);
}

TEST(HostileInput, TuningWithATrailingCommaIsAUsageError) {
    // The last case has its comma in front instead of at the end. Either way one of the names
    // between the commas is empty, and the tuning must be refused rather than read as the six
    // names that remain.
    for (const std::string command :
         {"diagram --tuning E,A,D,G,B,E, x32010", "positions --tuning E,A,D,G,B,E, C E G",
          "readings --frets x32010 --tuning E,A,D,G,B,E,",
          "diagram --tuning ,E,A,D,G,B,E x32010"}) {
        const ShellRun r = RunShell(CliPath() + " " + command);
        EXPECT_EQ(r.status, 2) << command;
        EXPECT_NE(r.err.find("bad tuning"), std::string::npos) << command << "\n" << r.err;
        EXPECT_EQ(r.out, "") << command;
    }
}

TEST(HostileInput, ReadingsTakeAtMostSixNotes) {
    // Seven different notes are one more than the limit, the smallest number that has to be
    // refused.
    const ShellRun r = RunShell(CliPath() + " readings C D E F G A B");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "sorvanto-cli: a chord has at most six different notes, 7 given\n");
    EXPECT_EQ(r.out, "");
}

TEST(HostileInput, ControlBytesNeverReachTheTerminalRaw) {
    // An escape sequence that clears the screen, followed by the bell: two control bytes with
    // printable characters between them.
    const std::string esc = "\x1B[2J\x07";
    const std::string dir = MakeTempDir();
    const std::string lib = dir + "/lib.cfg";
    // The stream is a temporary that closes at the end of this statement, so the library is
    // complete on disk before a command reads it. The control bytes sit in the name of its second
    // scale.
    std::ofstream(lib, std::ios::binary)
        << "^Major,1,5,8,1,5,8\r\n~User,1,1,1,1,1,1,1,1,1,1,1,1\r\n~Maj" << esc
        << ",1,3,5,6,8,10,12,1,1,1,1,1\r\n%Standard,5,10,3,8,12,5\r\n";
    const std::string q = ShellQuote("H" + esc);
    // The bytes reach the tool by different ways: from the library file, as a note, as a command,
    // option or scale name, inside a fingering or a tuning, through a pipe and in an output path.
    // In the printf entry the shell's printf turns \033 into the escape byte, so the tool meets it
    // on the second input line.
    const std::string commands[] = {
        "scales --library " + ShellQuote(lib) + " C E G",
        "check --dump " + ShellQuote(lib),
        "positions C " + q,
        "name " + q,
        "printf 'C E G\\nC " + std::string("\\033[2J") + "\\n' | " + CliPath() + " name",
        ShellQuote("pos" + esc),
        "positions " + ShellQuote("--x" + esc) + " C",
        "diagram " + ShellQuote("x3201" + esc),
        "diagram --tuning " + ShellQuote("E,A,D,G,B," + esc) + " x32010",
        "diagram --tuning " + ShellQuote("Open" + esc) + " --library " + ShellQuote(lib) +
            " x32010",
        "chart --library " + ShellQuote(lib) + " C " + ShellQuote("Maj" + esc + "x"),
        "diagram x32010 --output " + ShellQuote(dir + "/missing" + esc + "/out.txt"),
    };
    for (const auto& command : commands) {
        // The printf entry is a whole pipeline that names the tool itself, so only the other
        // entries get the tool's path put in front.
        const std::string script =
            command.rfind("printf", 0) == 0 ? command : CliPath() + " " + command;
        const ShellRun r = RunShell(script);
        EXPECT_FALSE(HasRawControl(r.out)) << command << "\n" << r.out;
        EXPECT_FALSE(HasRawControl(r.err)) << command << "\n" << r.err;
        // The escape has to show up in its written form. Without this check a command that printed
        // nothing, or dropped the bytes silently, would pass the two checks above.
        EXPECT_NE((r.out + r.err).find("\\x1B"), std::string::npos) << command;
    }
    std::filesystem::remove_all(dir);
}

TEST(HostileInput, AHugeBadWordIsEchoedCut) {
    // Linux takes at most 128 KiB in a single argument, so a much longer word would fail before
    // the tool ever started.
    const std::string word(100000, 'Q');
    const std::string commands[] = {"positions C " + word, word, "diagram " + word,
                                    "positions --" + word + " C"};
    for (const auto& command : commands) {
        const ShellRun r = RunShell(CliPath() + " " + command);
        EXPECT_EQ(r.status, 2);
        // The bound covers all of standard error, not just the echoed word, so a long usage text
        // after the message would fail too.
        EXPECT_LT(r.err.size(), 300u) << r.err.substr(0, 300);
        // The cut echo ends with its closing quote and then the dots, which tells a shortened word
        // from one that really ends in dots.
        EXPECT_NE(r.err.find(std::string(20, 'Q') + "'..."), std::string::npos)
            << r.err.substr(0, 300);
    }
}

TEST(HostileInput, LibraryThatIsNoRegularFileIsNamedSo) {
    const std::string dir = MakeTempDir();
    ASSERT_EQ(::mkfifo((dir + "/fifo.cfg").c_str(), 0600), 0);
    // Each path would trouble a plain read in its own way: /dev/zero never ends, opening a FIFO
    // without a writer blocks, and a folder cannot be read. If the tool hangs, timeout ends it
    // with status 124, and the check for 1 fails instead of the test run standing still.
    for (const std::string& path : {std::string("/dev/zero"), dir + "/fifo.cfg", dir}) {
        const ShellRun r = RunShell("timeout 20 " + CliPath() + " check " + ShellQuote(path));
        EXPECT_EQ(r.status, 1) << path;
        EXPECT_EQ(r.err, "sorvanto-cli: " + path + ": not a regular file\n") << path;
    }
    std::filesystem::remove_all(dir);
}

TEST(HostileInput, StrumWarnsAboutSamplesThatCannotSoundAsMeant) {
    const std::string dir = MakeTempDir();
    // Opening the file again empties it first, so a later call for the same number replaces the
    // earlier sample.
    auto sample = [&](int n, std::size_t bytes) {
        std::ofstream(dir + "/" + std::to_string(n) + ".snd", std::ios::binary)
            << std::string(bytes, '\x10');
    };
    // The samples are read beside the library of the working folder.
    std::ofstream(dir + "/chords.cfg") << "";
    // Six sound samples come first, then two are spoiled. At two bytes a frame, 2000 bytes are
    // 1000 whole frames, and 2001 leave one byte over.
    for (int n = 1; n <= 6; ++n) sample(n, 2000);
    sample(2, 0);
    sample(5, 2001);
    const std::string strum =
        "cd " + ShellQuote(dir) + " && " + CliPath() + " strum x32010 --wav out.wav";
    ShellRun r = RunShell(strum);
    // Both spoiled samples are only worth a warning: the strum is still rendered and the status
    // stays 0.
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "sorvanto-cli: warning: 2.snd is empty, so its string stays silent\n"
                     "sorvanto-cli: warning: 5.snd is not a whole number of 16-bit frames; its "
                     "last byte is left out\n");

    // A FIFO as a sample is a missing sample, not a hang.
    std::filesystem::remove(dir + "/1.snd");
    ASSERT_EQ(::mkfifo((dir + "/1.snd").c_str(), 0600), 0);
    // The command starts with cd and joins two parts with &&, which timeout cannot run as a
    // program. It is quoted once more and handed to a shell of its own, so that the time limit
    // covers all of it.
    r = RunShell("timeout 20 sh -c " + ShellQuote(strum));
    EXPECT_EQ(r.status, 1);
    // The samples 2.snd and 5.snd are still the spoiled ones, yet the error is expected alone,
    // with no warning before it.
    EXPECT_EQ(r.err, "sorvanto-cli: cannot render the strum: no sample for string 1: Cannot open "
                     "sample file \"1.snd\": not a regular file\n");
    std::filesystem::remove_all(dir);
}

// Numbers read the same in every locale. A German locale is built into a
// folder of the test's own, as the system may have none installed.
class OtherLocale : public ::testing::Test {
  protected:
    // This runs once for the whole suite, so the locale is built a single time and shared through
    // the two static members.
    static void SetUpTestSuite() {
        folder = new std::string(MakeTempDir());
        const ShellRun made = RunShell("localedef -i de_DE -f UTF-8 " +
                                       ShellQuote(*folder + "/de_DE.UTF-8") + " >/dev/null 2>&1");
        // localedef can end with a non-zero status after mere warnings although it has written its
        // output, so the presence of the number rules counts as success too.
        built = made.status == 0 || std::filesystem::exists(*folder + "/de_DE.UTF-8/LC_NUMERIC");
    }
    static void TearDownTestSuite() {
        // The suite owns both the folder and the string that names it; no test may use either
        // after this.
        std::filesystem::remove_all(*folder);
        delete folder;
    }
    static std::string* folder;
    static bool built;
};
std::string* OtherLocale::folder = nullptr;
bool OtherLocale::built = false;

TEST_F(OtherLocale, PrintsNumbersAsInTheCLocale) {
    if (!built)
        GTEST_SKIP()
            << "localedef cannot build de_DE.UTF-8 here (the locales' sources are missing)";
    // LOCPATH makes glibc look for locales in the test's folder, and LC_ALL overrides any other
    // locale setting. Standing before a command, the two hold for that command only.
    const std::string german = "LOCPATH=" + ShellQuote(*folder) + " LC_ALL=de_DE.UTF-8 ";
    // The check that the locale took: the shell's own printf follows it.
    ASSERT_EQ(RunShell(german + "/usr/bin/printf %.1f 1.5").out, "1,5");
    for (const std::string command :
         {"positions --explain C E G", "positions --explain --allow-muted C E G"}) {
        const ShellRun c = RunShell("LC_ALL=C " + CliPath() + " " + command);
        const ShellRun de = RunShell(german + CliPath() + " " + command);
        EXPECT_EQ(de.status, 0) << command;
        EXPECT_EQ(de.out, c.out) << command;
        // The output must hold a decimal fraction in the first place, or the comparison above
        // would say nothing about the decimal point.
        EXPECT_NE(c.out.find(".1 mm"), std::string::npos) << command;
    }
}

} // namespace

namespace {

TEST(HostileInput, EndlessOrUnreadableSongFailsAtOnce) {
    const struct {
        std::string script, err;
    } cases[] = {
        {CliPath() + " song /dev/zero",
         "sorvanto-cli: cannot read '/dev/zero': larger than 16 MiB, more than a song holds\n"},
        {CliPath() + " song - < /", "sorvanto-cli: cannot read '<stdin>': Is a directory\n"},
        {CliPath() + " song /", "sorvanto-cli: cannot read '/': Is a directory\n"},
    };
    // Each script begins with the tool's path, so timeout can start it directly; a redirect after
    // it is set on timeout and inherited by the tool.
    for (const auto& c : cases) {
        const ShellRun r = RunShell("timeout 20 " + c.script);
        EXPECT_EQ(r.status, 1) << c.script;
        EXPECT_EQ(r.err, c.err) << c.script;
    }
}

// A line from standard input has a bound: an input without line ends
// (/dev/zero) ends at once, in little memory, with one message.
TEST(HostileInput, AnEndlessLineOnStandardInputFailsAtOnce) {
    const std::string tooLong =
        "sorvanto-cli: line 3: longer than 64 KiB, more than a line holds; reading stops there\n";
#ifdef SORVANTO_SANITIZED
    // AddressSanitizer reserves terabytes of address space for its shadow
    // memory, so a limit on the address space stops it before main.
    const std::string memoryLimit;
#else
    // The shell counts this limit in KiB, so it is a little under 1 GB. It holds for the shell and
    // what it starts, and a tool that stored the endless line would run into it.
    const std::string memoryLimit = "ulimit -v 1000000; ";
#endif
    for (const std::string command : {"name", "notes", "best"}) {
        // /dev/zero gives NUL bytes and never a line feed, so the very first line has no end and
        // is the one named.
        const ShellRun zero =
            RunShell(memoryLimit + "timeout 20 " + CliPath() + " " + command + " < /dev/zero");
        EXPECT_EQ(zero.status, 1) << command;
        EXPECT_EQ(zero.err, "sorvanto-cli: line 1: longer than 64 KiB, more than a line holds; "
                            "reading stops there\n")
            << command;
        const ShellRun third =
            RunShell("{ printf 'C\\n\\n'; head -c 70000 /dev/zero | tr '\\0' C; } | " + CliPath() +
                     " " + command);
        if (command == "best") continue; // its lines differ, its bound is the same
        EXPECT_EQ(third.status, 1) << command;
        EXPECT_EQ(third.err, tooLong) << command;
        EXPECT_EQ(std::count(third.out.begin(), third.out.end(), '\n'), 2)
            << command << ": the lines before it are written";
    }
}

// C1 controls (CSI, OSC, ST) are written out as C0 ones are; marks that
// reorder or hide text are shown in messages rather than obeyed.
TEST(HostileInput, C1ControlsAndBidirectionalMarksNeverReachTheTerminalRaw) {
    // Some literals are split in two because a hex escape takes in every hex digit that follows:
    // unsplit, the 2 after \x9B would become part of the escape. The printf entries write the same
    // kind of bytes in octal, so \302\235 is C2 9D, the UTF-8 form of U+009D.
    const struct {
        std::string script, shown;
    } cases[] = {
        {CliPath() + " notes " +
             ShellQuote("C\xC2\x9B"
                        "2J"),
         "\\u009B"},
        {"printf 'C\\302\\2352J\\n' | " + CliPath() + " notes", "\\u009D"},
        {"printf 'C \\302\\233[2J\\n' | " + CliPath() + " name", "\\u009B"},
        {CliPath() + " name " +
             ShellQuote("C\xE2\x80\xAE"
                        "E"),
         "\\u202E"},
        {CliPath() + " positions C " + ShellQuote("E\xE2\x80\x8B"), "\\u200B"},
        {CliPath() + " notes " +
             ShellQuote("C\xE2\x81\xA6"
                        "7"),
         "\\u2066"},
    };
    for (const auto& c : cases) {
        const ShellRun r = RunShell(c.script);
        EXPECT_NE(r.err.find(c.shown), std::string::npos) << c.script << "\n" << r.err;
        // Every case is searched for all five encodings and in both outputs, while the written
        // form is looked for in the messages alone.
        for (const char* raw :
             {"\xC2\x9B", "\xC2\x9D", "\xE2\x80\xAE", "\xE2\x80\x8B", "\xE2\x81\xA6"})
            EXPECT_EQ((r.out + r.err).find(raw), std::string::npos) << c.script;
    }
}

TEST(HostileInput, EveryRangeMessageSaysItsRule) {
    const struct {
        std::string args, err;
    } cases[] = {
        {"best -n 1000000 C", "bad -n '1000000' (a whole number from 1 to 999999)"},
        {"best -n 0 C", "bad -n '0' (a whole number from 1 to 999999)"},
        {"best --capo 00012 C", "bad --capo '00012' (a fret from 1 to 11, 0 for none)"},
        {"best --capo -1 C", "bad --capo '-1' (a fret from 1 to 11, 0 for none)"},
        {"song --transpose 25 -", "bad --transpose '25' (a whole number from -24 to 24)"},
        {"song --transpose 99999999999999999999 -",
         "bad --transpose '99999999999999999999' (a whole number from -24 to 24)"},
    };
    // Standard input is empty, so a case that gives - for its song cannot wait for a terminal. The
    // echo keeps the word as typed: 00012 is refused as 12, above 11, but shown with its zeros,
    // and the twenty-digit number gets the same rule as 25 although it fits no 64-bit integer.
    for (const auto& c : cases) {
        const ShellRun r = RunShell(CliPath() + " " + c.args + " </dev/null");
        EXPECT_EQ(r.status, 2) << c.args;
        EXPECT_EQ(r.err, "sorvanto-cli: " + c.err + "\n") << c.args;
    }
    // A number the rule allows is taken however it is written.
    for (const std::string args : {"best -n 007 C", "best --capo +2 C", "song --transpose -0 -"})
        EXPECT_EQ(RunShell(CliPath() + " " + args + " </dev/null").status, 0) << args;
}

} // namespace
