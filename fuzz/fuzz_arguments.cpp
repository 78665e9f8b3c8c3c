// SPDX-License-Identifier: GPL-3.0-or-later
// Runs sorvanto-cli again and again, for a fixed time, with command lines
// drawn from a seed: its own commands and options (read from its help --all),
// notes, fingerings, tunings and file names, mixed with control bytes, bytes
// that are not UTF-8, huge words and broken pieces; standard output a pipe,
// a full disk or closed; standard input empty, a folder or closed.
//
// Every run must end by itself within the time limit, with status 0, 1 or 2
// (never a signal, never a sanitizer's report), with at most a few lines of
// printable text on standard error, and without leaving a temporary file.
// A failing command line is printed, quoted for the shell, with its seed.
//
//   fuzz_arguments TOOL DATADIR SECONDS [SEED] [JOBS]
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kRunSeconds = 20;                  // a run that takes longer hangs
constexpr std::size_t kMaxErrorBytes = 64 << 10; // what one bad command line may say
constexpr std::size_t kMaxLineBytes = 8 << 10;   // one message, its words written out
// Must equal the exitcode given to both sanitizers in Start, and lie outside the tool's own 0 to 2
// so that Verdict can tell the two apart.
constexpr int kSanitizerStatus = 86;

using Words = std::vector<std::string>;

// Single quotes keep the shell from reading anything inside, so only a quote itself needs care: it
// closes the word, adds an escaped quote and opens it again. it's becomes 'it'\''s'.
std::string Quote(const std::string& s) {
    std::string out = "'";
    for (char c : s) {
        if (c == '\'')
            out += "'\\''";
        else
            out += c;
    }
    return out + "'";
}

// Runs argv with output caught; for reading the tool's own --help.
std::string Output(const Words& argv) {
    int p[2];
    if (::pipe(p) != 0) return {};
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(p[1], 1);
        ::close(p[0]);
        // execv wants pointers ended by a null one. They point into argv's strings, which stay
        // alive in the child until it is replaced.
        std::vector<char*> args;
        for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        ::execv(args[0], args.data());
        ::_exit(127);
    }
    ::close(p[1]);
    std::string out;
    char buf[4096];
    // Read to the end before waiting: a child with more help text than the pipe holds would block
    // on its write and never exit.
    for (ssize_t n; (n = ::read(p[0], buf, sizeof buf)) > 0;)
        out.append(buf, static_cast<std::size_t>(n));
    ::close(p[0]);
    ::waitpid(child, nullptr, 0);
    return out;
}

// The commands ("  sorvanto-cli NAME ...") and options ("      --NAME ...") of the
// whole help of every command.
void ReadHelp(const std::string& tool, Words& commands, Words& options) {
    std::istringstream help(Output({tool, "help", "--all"}));
    for (std::string line; std::getline(help, line);) {
        std::istringstream words(line);
        // Fresh for each line, so a blank line leaves both empty. Extraction skips the
        // indentation, and a second word that starts with a dash is an option, not a command.
        std::string first, second;
        words >> first >> second;
        if (first == "sorvanto-cli" && !second.empty() && second[0] != '-')
            commands.push_back(second);
        if (first.rfind("--", 0) == 0 && first.size() > 2) options.push_back(first);
    }
    // unique drops only equal neighbours, hence the sort. An option shared by many commands is
    // then drawn no more often than the others.
    std::sort(options.begin(), options.end());
    options.erase(std::unique(options.begin(), options.end()), options.end());
}

// Relative names are looked up in the run's own folder, where PrepareFolder puts lib.cfg. Adding,
// removing or moving an entry changes what a given seed draws.
const Words kValues = {
    "C",
    "E",
    "G",
    "A#",
    "Bb",
    "c",
    "db",
    "H",
    "E#",
    "Cb",
    "#",
    "b",
    "",
    "C##",
    "Cmaj7",
    "Am7b5",
    "G/B",
    "C(add9)",
    "F#m7",
    "Bbsus4",
    "Csus2/G",
    "D9",
    "Xyz",
    "x32010",
    "x,3,5,5,5,3",
    "000000",
    "24,24,24,24,24,24",
    "x32010,",
    "x3201",
    "xxxxxx",
    "999999",
    "x,x,1,2,1,2",
    ",,,,,",
    "-1,0,0,0,0,0",
    "E,A,D,G,B,E",
    "D,A,D,G,B,E,",
    "E,A,D,G,B",
    "Standard",
    "Drop D",
    "drop-d",
    "open g",
    "0",
    "1",
    "-1",
    "7",
    "12",
    "25",
    "99999999999999999999",
    "1e9",
    "0x10",
    "-0",
    "chords.cfg",
    "lib.cfg",
    "missing/chords.cfg",
    ".",
    "/",
    "/dev/null",
    "/dev/full",
    "/dev/zero",
    "out.txt",
    "out.wav",
    "out.svg",
    "song.pro",
    "-",
    "--",
    "--=",
    "-h",
    "--help",
    "=",
    "\x1b[2J\x1b]0;title\x07",
    "\xff\xfe",
    "\xc3",
    "\xe2\x80\xae",
    "\r\n",
    "\t",
    "Major",
    "Minor pent.",
    "{title: x}",
    "[C]word",
    "%",
    "^",
    "~",
};

// Every random choice comes from one engine, including the stream kinds that main draws. The same
// seed therefore gives the same sequence of runs as long as the help text, kValues, the order of
// the draws and the standard library stay the same; how many are reached depends on the time.
class Generator {
  public:
    Generator(unsigned seed, Words commands, Words options)
        : rng_(seed), commands_(std::move(commands)), options_(std::move(options)) {}

    Words CommandLine() {
        Words args;
        // One line in twenty gets no command up front, so its first word, if it has one, is an
        // option or a value.
        if (Chance(95)) args.push_back(Pick(commands_));
        const int count = static_cast<int>(Below(7));
        for (int i = 0; i < count; ++i) {
            const auto kind = Below(10);
            // Three words in ten are options, and three in ten of those carry their value after
            // "=". The rest may be followed by a word that serves as the value, by another option,
            // or by nothing.
            if (kind < 3) {
                std::string o = Pick(options_);
                if (Chance(30)) o += "=" + Word();
                args.push_back(o);
            } else {
                args.push_back(Word());
            }
        }
        return args;
    }
    // Gives 0 to n - 1, so n must be at least 1; callers that draw from a list or a word must see
    // that it is not empty.
    unsigned Below(unsigned n) { return std::uniform_int_distribution<unsigned>(0, n - 1)(rng_); }
    bool Chance(unsigned percent) { return Below(100) < percent; }

  private:
    const std::string& Pick(const Words& words) {
        return words[Below(static_cast<unsigned>(words.size()))];
    }

    std::string Word() {
        std::string w = Pick(kValues);
        // Cases 0 to 4 alter the value; the other seven draws in twelve leave it as it is.
        switch (Below(12)) {
        case 0:
            w += "," + Pick(kValues);
            break;
        case 1:
            // 1 to 20,000 copies of the first byte, with Q standing in when the value is empty.
            w = std::string(1 + Below(20000), w.empty() ? 'Q' : w[0]);
            break;
        case 2:
            // The new byte is 1 to 255, never zero, because a zero byte would end the argument
            // early.
            if (!w.empty())
                w[Below(static_cast<unsigned>(w.size()))] = static_cast<char>(1 + Below(255));
            break;
        case 3:
            // The + 1 lets the whole word survive as well, and keeps Below from being called with
            // 0 for an empty one.
            w = w.substr(0, Below(static_cast<unsigned>(w.size()) + 1));
            break;
        case 4:
            w += Pick(kValues);
            break;
        default:
            break;
        }
        return w;
    }

    std::mt19937 rng_;
    Words commands_, options_;
};

// One slot of the parallel runs, used again and again: dir stays, the rest is set anew for each
// launch. Between Start and the end of the run it owns the child process and the read end of its
// standard error.
struct Run {
    Words args;
    int out = 0; // standard output: 0 a pipe to /dev/null, 1 /dev/full, 2 closed
    int in = 0;  // standard input: 0 empty, 1 a few note lines, 2 a folder, 3 closed
    pid_t pid = -1;
    int errfd = -1;
    std::string err;
    std::chrono::steady_clock::time_point start;
    std::string dir;
};

std::string Describe(const Run& r) {
    // Indexed by Run::out and Run::in, so the order must match the tables in Start, where the last
    // number of each means closed.
    static const char* outs[] = {">/dev/null", ">/dev/full", ">&-"};
    static const char* ins[] = {"</dev/null", "<notes.txt", "</", "<&-"};
    // Huge words are shown by their start and length; the seed gives them whole.
    std::string text = "sorvanto-cli";
    for (const auto& a : r.args)
        text += " " + (a.size() <= 100 ? Quote(a)
                                       : Quote(a.substr(0, 40)) + "...(" +
                                             std::to_string(a.size()) + " bytes)");
    return text + " " + outs[r.out] + " " + ins[r.in];
}

void Start(const std::string& tool, Run& r) {
    int errpipe[2];
    if (::pipe(errpipe) != 0) std::exit(3);
    r.start = std::chrono::steady_clock::now();
    r.pid = ::fork();
    if (r.pid == 0) {
        // Comes before the opens below, since notes.txt is a relative name. Status 127 is above 2,
        // so Verdict reports a child that could not start as a failure.
        if (::chdir(r.dir.c_str()) != 0) ::_exit(127);
        ::dup2(errpipe[1], 2);
        ::close(errpipe[0]);
        ::close(errpipe[1]);
        const char* outs[] = {"/dev/null", "/dev/full"};
        if (r.out < 2) {
            const int fd = ::open(outs[r.out], O_WRONLY);
            ::dup2(fd, 1);
            ::close(fd);
        } else {
            ::close(1);
        }
        const char* ins[] = {"/dev/null", "notes.txt", "/"};
        // With standard output closed above, this open is given descriptor 1; dup2 copies it to 0
        // and the close frees 1 again, so the tool still starts without standard output.
        if (r.in < 3) {
            const int fd = ::open(ins[r.in], O_RDONLY);
            ::dup2(fd, 0);
            ::close(fd);
        } else {
            ::close(0);
        }
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        ::setenv("ASAN_OPTIONS", "exitcode=86:detect_leaks=0", 1);
        ::setenv("UBSAN_OPTIONS", "exitcode=86:halt_on_error=1:print_stacktrace=1", 1);
        std::vector<char*> argv{const_cast<char*>(tool.c_str())};
        for (auto& a : r.args) argv.push_back(a.data());
        argv.push_back(nullptr);
        ::execv(tool.c_str(), argv.data());
        ::_exit(127);
    }
    ::close(errpipe[1]);
    r.errfd = errpipe[0];
    ::fcntl(r.errfd, F_SETFL, O_NONBLOCK);
}

// Takes what is there now and returns, as the descriptor does not block. Past 1 MiB bytes are read
// but thrown away, so a noisy tool never stalls on a full pipe; the cap is far above
// kMaxErrorBytes, so Verdict still sees the excess.
void Drain(Run& r) {
    char buf[4096];
    for (ssize_t n; (n = ::read(r.errfd, buf, sizeof buf)) > 0;)
        if (r.err.size() < 1 << 20) r.err.append(buf, static_cast<std::size_t>(n));
}

// What is wrong with a finished run, or nothing.
std::string Verdict(const Run& r, int raw) {
    // The signal is tested first because the exit status means something only for a process that
    // exited by itself.
    if (WIFSIGNALED(raw)) return std::string("killed by signal ") + strsignal(WTERMSIG(raw));
    const int status = WEXITSTATUS(raw);
    if (status == kSanitizerStatus) return "a sanitizer's report";
    if (status > 2) return "exit status " + std::to_string(status);
    if (r.err.size() > kMaxErrorBytes)
        return std::to_string(r.err.size()) + " bytes on standard error";
    // A last line without a newline counts too: for "ab\ncd" the pieces are 0 to 2 and 3 to 5,
    // then at is 6 and the loop ends.
    for (std::size_t at = 0, nl; at < r.err.size(); at = nl + 1) {
        nl = r.err.find('\n', at);
        if (nl == std::string::npos) nl = r.err.size();
        if (nl - at > kMaxLineBytes)
            return "a line of " + std::to_string(nl - at) + " bytes on standard error";
    }
    // Unsigned, because as a signed char each byte of a UTF-8 sequence would be negative and taken
    // for a control byte.
    for (unsigned char c : r.err)
        if ((c < 0x20 && c != '\n' && c != '\t') || c == 0x7F)
            return "a raw control byte on standard error";
    for (const auto& e : fs::directory_iterator(r.dir)) {
        const std::string name = e.path().filename();
        if (name.size() > 4 && name[0] == '.' && name.ends_with(".tmp"))
            return "left the temporary file " + name;
    }
    return {};
}

// Called before each run on a folder that main has removed, so nothing one command line wrote can
// affect the next. Only regular files directly in data are copied.
void PrepareFolder(const std::string& dir, const std::string& data) {
    fs::create_directories(dir);
    for (const auto& e : fs::directory_iterator(data))
        if (e.is_regular_file())
            fs::copy_file(e.path(), dir + "/" + e.path().filename().string(),
                          fs::copy_options::overwrite_existing);
    std::ofstream(dir + "/notes.txt") << "C E G\nA C E\nX\n\x1b[2J\n";
    // The names in this library hold control bytes, so a command that repeats one raw in a message
    // is caught by Verdict.
    std::ofstream(dir + "/lib.cfg", std::ios::binary)
        << "^Maj\x1b[2J,1,5,8,1,5,8\r\n~U,1,1,1,1,1,1,1,1,1,1,1,1\r\n~Major\x07,1,3,5,6,8,10,12,1,"
           "1,1,1,1\r\n%Std,5,10,3,8,12,5\r\n";
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::cerr << "usage: fuzz_arguments TOOL DATADIR SECONDS [SEED] [JOBS]\n";
        return 2;
    }
    // Made absolute because Start changes folder before it runs the tool. The data path can stay
    // relative, as only this process uses it and its own folder never changes.
    const std::string tool = fs::absolute(argv[1]);
    const std::string data = argv[2];
    const auto seconds = std::chrono::seconds(std::atoi(argv[3]));
    const unsigned seed = argc > 4 ? static_cast<unsigned>(std::strtoul(argv[4], nullptr, 10))
                                   : std::random_device{}();
    const int jobs = std::max(1, argc > 5 ? std::atoi(argv[5]) : 2);
    // An ignored signal stays ignored across exec, so the tool inherits this as well and meets a
    // broken pipe as a failed write.
    std::signal(SIGPIPE, SIG_IGN);

    Words commands, options;
    ReadHelp(tool, commands, options);
    if (commands.empty()) {
        std::cerr << "fuzz_arguments: no commands in " << tool << " --help\n";
        return 1;
    }
    std::cout << "fuzz_arguments: seed " << seed << ", " << commands.size() << " commands, "
              << options.size() << " options, " << jobs << " jobs\n";
    Generator gen(seed, commands, options);
    // A writable array, because mkdtemp puts the real name in place of the X's.
    char tmpl[] = "/tmp/fuzz-arguments-XXXXXX";
    if (!::mkdtemp(tmpl)) return 3;
    const std::string root = tmpl;

    std::vector<Run> running(static_cast<std::size_t>(jobs));
    for (int j = 0; j < jobs; ++j)
        running[static_cast<std::size_t>(j)].dir = root + "/" + std::to_string(j);
    // Only stops new launches: runs under way may still use their full limit. Each slot is
    // launched once before the time is looked at, so 0 seconds still gives one run per job.
    const auto end = std::chrono::steady_clock::now() + seconds;
    long runs = 0, failures = 0;
    auto launch = [&](Run& r) {
        PrepareFolder(r.dir, data);
        r.args = gen.CommandLine();
        r.out = static_cast<int>(gen.Below(3));
        r.in = static_cast<int>(gen.Below(4));
        r.err.clear();
        Start(tool, r);
    };
    for (auto& r : running) launch(r);
    while (!running.empty()) {
        bool any = false;
        for (std::size_t i = 0; i < running.size();) {
            Run& r = running[i];
            Drain(r);
            int raw = 0;
            // WNOHANG returns 0 at once while the child is running, so one slow run does not hold
            // up the other slots.
            const pid_t done = ::waitpid(r.pid, &raw, WNOHANG);
            std::string verdict;
            if (done == 0) {
                if (std::chrono::steady_clock::now() - r.start <
                    std::chrono::seconds(kRunSeconds)) {
                    ++i;
                    continue;
                }
                ::kill(r.pid, SIGKILL);
                ::waitpid(r.pid, &raw, 0);
                verdict = "still running after " + std::to_string(kRunSeconds) + " s";
            } else {
                // Picks up what was written between the first Drain and the exit.
                Drain(r);
                verdict = Verdict(r, raw);
            }
            any = true;
            ::close(r.errfd);
            ++runs;
            if (!verdict.empty()) {
                ++failures;
                std::cout << "FAILED (" << verdict << "): " << Describe(r) << "\n"
                          << r.err.substr(0, 1000) << "\n";
            }
            // Only after Verdict, which looks in this folder for temporary files.
            fs::remove_all(r.dir);
            if (std::chrono::steady_clock::now() < end) {
                launch(r);
                ++i;
            } else {
                // The next run moves into place i, so i is not advanced; r must not be used after
                // this.
                running.erase(running.begin() + static_cast<long>(i));
            }
        }
        // Sleeps 2 ms only when a pass ended no run, which keeps the polling from taking a whole
        // processor.
        if (!any) ::usleep(2000);
    }
    fs::remove_all(root);
    std::cout << "fuzz_arguments: " << runs << " command lines, " << failures << " failed (seed "
              << seed << ")\n";
    return failures ? 1 : 0;
}
