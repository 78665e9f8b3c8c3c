// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/savefile.h"
#include "tests/common/model_fixture.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Saves real files through Files::SaveFile in a temporary folder made for each test, covering
// modes, links, devices, limits, permissions and killed saves. A test usually lays files out with
// Write, saves, and compares the returned message (nullopt means success), the bytes on disk and
// the names left in the folder. Permission checks go through AsOrdinaryUser, because root is not
// bound by mode bits. Tests that change process-wide state, such as the umask or a resource limit,
// put it back before they check results.
class SaveFileTest : public ::testing::Test {
  protected:
    void SetUp() override { dir = MakeTempDir(); }
    void TearDown() override {
        ::chmod(dir.c_str(), 0755);
        // Deleting entries needs write permission on the folder, which some tests take away; hence
        // the chmod first.
        fs::remove_all(dir);
    }
    std::string Path(const std::string& name) const { return dir + "/" + name; }
    void Write(const std::string& name, const std::string& bytes) const {
        // The stream is a temporary, so the file is flushed and closed by the end of this
        // statement and the save sees all the bytes.
        std::ofstream(Path(name), std::ios::binary) << bytes;
    }
    // The names in the folder, so that a temporary file left behind shows.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename());
        // A directory is listed in no fixed order; sorting lets tests compare whole lists. A dot
        // sorts before letters, so hidden names come first.
        std::sort(names.begin(), names.end());
        return names;
    }
    static mode_t Mode(const std::string& path) {
        // Zeroed, so a path that lstat cannot find gives mode 0. As lstat does not follow links, a
        // symlink reports itself and not its target.
        struct stat st {};
        ::lstat(path.c_str(), &st);
        return st.st_mode;
    }
    static bool IsRoot() { return ::geteuid() == 0; }

    // Runs check as an ordinary user, the owner of the test's folder: as
    // root, in a child process that has given up root. Returns what check
    // returned (empty when all was well).
    std::string AsOrdinaryUser(const std::function<std::string()>& check) {
        if (!IsRoot()) return check();
        constexpr uid_t kNobody = 65534;
        // lchown changes a link itself, not what it points to. The walk yields only what is inside
        // dir, so dir gets its own chown afterwards.
        for (const auto& e : fs::recursive_directory_iterator(dir))
            if (::lchown(e.path().c_str(), kNobody, kNobody) != 0) return "cannot chown";
        if (::chown(dir.c_str(), kNobody, kNobody) != 0) return "cannot chown";
        int pipefd[2];
        if (::pipe(pipefd) != 0) return "no pipe";
        // Root given up with setuid cannot be taken back, so only a child gives it up; the parent
        // stays root for the remaining checks and the cleanup.
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(pipefd[0]);
            std::string result = "cannot give up root";
            // The group goes first: once the user is no longer root, setgid to another group would
            // be refused.
            if (::setgid(kNobody) == 0 && ::setuid(kNobody) == 0) result = check();
            // An empty result writes no bytes, so the parent meets end of file at once and returns
            // an empty string, which means success. The _exit that follows keeps the child from
            // running the test program's own exit work.
            [[maybe_unused]] auto n = ::write(pipefd[1], result.data(), result.size());
            ::_exit(0);
        }
        ::close(pipefd[1]);
        std::string result;
        char buffer[256];
        // Reads until end of file, which comes only when every write end is closed; that is why
        // the parent closed its own copy first.
        for (ssize_t n; (n = ::read(pipefd[0], buffer, sizeof buffer)) > 0;)
            result.append(buffer, static_cast<std::size_t>(n));
        ::close(pipefd[0]);
        ::waitpid(child, nullptr, 0);
        return result;
    }

    std::string dir;
};

TEST_F(SaveFileTest, NewFileTakesTheUsualModeAndTheBytes) {
    // The mask is fixed so that the expected mode is known whatever the caller's setting: 0666
    // without 022 is 0644.
    const mode_t mask = ::umask(022);
    EXPECT_EQ(Files::SaveFile(Path("out.txt"), "one\r\ntwo\r\n"), std::nullopt);
    ::umask(mask);
    EXPECT_EQ(ReadFile(Path("out.txt")), "one\r\ntwo\r\n");
    EXPECT_EQ(Mode(Path("out.txt")) & 07777, 0644u);
    EXPECT_EQ(Names(), std::vector<std::string>{"out.txt"});
}

TEST_F(SaveFileTest, ExistingFileIsReplacedKeepingItsMode) {
    // Longer than the new text, so that a save that failed to cut the file would leave a visible
    // tail.
    Write("out.txt", "a much longer old text that must go");
    ::chmod(Path("out.txt").c_str(), 0604);
    EXPECT_EQ(Files::SaveFile(Path("out.txt"), "new"), std::nullopt);
    EXPECT_EQ(ReadFile(Path("out.txt")), "new");
    // An odd mode on purpose: a newly created file under the mask 022 would have 0644, so 0604
    // shows that the old mode was carried over.
    EXPECT_EQ(Mode(Path("out.txt")) & 07777, 0604u);
    EXPECT_EQ(Names(), std::vector<std::string>{"out.txt"});
}

TEST_F(SaveFileTest, SymlinkIsFollowedAndKept) {
    Write("real.txt", "old");
    fs::create_symlink("real.txt", Path("link.txt"));
    // Two links in a row, so resolving only the first would replace link.txt by a regular file.
    fs::create_symlink("link.txt", Path("link2.txt"));
    EXPECT_EQ(Files::SaveFile(Path("link2.txt"), "new"), std::nullopt);
    EXPECT_TRUE(S_ISLNK(Mode(Path("link2.txt"))));
    EXPECT_TRUE(S_ISLNK(Mode(Path("link.txt"))));
    EXPECT_EQ(ReadFile(Path("real.txt")), "new");

    // A dangling link names the file to create.
    fs::create_symlink("made.txt", Path("dangling.txt"));
    EXPECT_EQ(Files::SaveFile(Path("dangling.txt"), "made"), std::nullopt);
    EXPECT_TRUE(S_ISLNK(Mode(Path("dangling.txt"))));
    EXPECT_EQ(ReadFile(Path("made.txt")), "made");
}

TEST_F(SaveFileTest, FailuresAreNamedByTheSystemAndLeaveNothingBehind) {
    Write("keep.txt", "kept");
    fs::create_directory(Path("folder"));
    fs::create_symlink("loop-b", Path("loop-a"));
    fs::create_symlink("loop-a", Path("loop-b"));
    // Each path fails for a different reason or at a different step. /dev/full can be opened but
    // refuses the write, so its error has to come from writing, not from opening.
    const struct {
        std::string path, why;
    } cases[] = {
        {Path("loop-a"), "Too many levels of symbolic links"},
        {Path("folder"), "Is a directory"},
        {Path("missing/out.txt"), "No such file or directory"},
        {Path("keep.txt/out.txt"), "Not a directory"},
        {"/dev/full", "No space left on device"},
        {"", "No such file or directory"},
    };
    // why is compared with an optional, so a save that wrongly succeeds returns nullopt and fails
    // the comparison too.
    for (const auto& c : cases) EXPECT_EQ(Files::SaveFile(c.path, "bytes"), c.why) << c.path;
    EXPECT_EQ(ReadFile(Path("keep.txt")), "kept");
    EXPECT_EQ(Names(), (std::vector<std::string>{"folder", "keep.txt", "loop-a", "loop-b"}));
}

TEST_F(SaveFileTest, FileSizeLimitIsAMessageNotASignal) {
    Write("out.txt", "what was there");
    rlimit old{};
    ::getrlimit(RLIMIT_FSIZE, &old);
    // The default action of SIGXFSZ would end this test program.
    auto oldhandler = std::signal(SIGXFSZ, SIG_DFL);
    rlimit small = old;
    // Above the 14 bytes already there and below the 10000 to be written, so the write fails
    // partway. Only the soft limit is lowered, which lets the process raise it again.
    small.rlim_cur = 4096;
    ::setrlimit(RLIMIT_FSIZE, &small);
    const auto why = Files::SaveFile(Path("out.txt"), std::string(10000, 'x'));
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldhandler);
    EXPECT_EQ(why, "File too large");
    EXPECT_EQ(ReadFile(Path("out.txt")), "what was there");
    EXPECT_EQ(Names(), std::vector<std::string>{"out.txt"});
}

TEST_F(SaveFileTest, TargetsThatAreNoRegularFileAreWrittenNotReplaced) {
    // A FIFO gets the bytes through it and stays a FIFO.
    ASSERT_EQ(::mkfifo(Path("pipe").c_str(), 0600), 0);
    std::string received;
    // Opening a FIFO for writing waits until someone opens it for reading, so the reader needs a
    // thread of its own.
    std::thread reader([&] { received = ReadFile(Path("pipe")); });
    EXPECT_EQ(Files::SaveFile(Path("pipe"), "through the pipe"), std::nullopt);
    // The join must come before received is looked at, as the other thread fills it.
    reader.join();
    EXPECT_EQ(received, "through the pipe");
    EXPECT_TRUE(S_ISFIFO(Mode(Path("pipe"))));

    // A device node: as root a rename would replace the system's /dev/null.
    EXPECT_EQ(Files::SaveFile("/dev/null", "gone"), std::nullopt);
    EXPECT_TRUE(S_ISCHR(Mode("/dev/null")));
    EXPECT_EQ(Names(), std::vector<std::string>{"pipe"});
}

TEST_F(SaveFileTest, DescriptorLinkWritesTheOpenFile) {
    // /dev/stdout of a program whose output goes to a file.
    Write("stdout.txt", "an old and longer text");
    const int fd = ::open(Path("stdout.txt").c_str(), O_WRONLY);
    ASSERT_GE(fd, 0);
    // Such a link leads to the file already open under fd, so the bytes must land in stdout.txt
    // itself. Its old text is longer than the new one and must be cut.
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    fs::create_symlink(link, Path("out"));
    EXPECT_EQ(Files::SaveFile(Path("out"), "written"), std::nullopt);
    ::close(fd);
    EXPECT_EQ(ReadFile(Path("stdout.txt")), "written");
    EXPECT_EQ(Names(), (std::vector<std::string>{"out", "stdout.txt"}));
}

TEST_F(SaveFileTest, FolderThatForbidsNewFilesRewritesAWritableTargetInPlace) {
    Write("out.txt", "an old and longer text");
    // Mode 0555 on the folder forbids making or renaming entries, yet the file in it can still be
    // written by its owner. The lambda returns a text instead of using EXPECT, since a failure
    // recorded in a forked child would not reach the parent.
    const std::string failed = AsOrdinaryUser([&]() -> std::string {
        ::chmod(dir.c_str(), 0555);
        auto saved = Files::SaveFile(Path("out.txt"), "new text");
        // A file that is not there yet cannot be made in such a folder.
        auto other = Files::SaveFile(Path("other.txt"), "x");
        ::chmod(dir.c_str(), 0755);
        // A value in saved is an error message; nullopt means that the file was rewritten.
        if (saved) return "in place: " + *saved;
        if (other != "Permission denied") return "new file: " + other.value_or("saved");
        return {};
    });
    EXPECT_EQ(failed, "");
    EXPECT_EQ(ReadFile(Path("out.txt")), "new text");
    EXPECT_EQ(Names(), std::vector<std::string>{"out.txt"});
}

TEST_F(SaveFileTest, AWriterThatMayNotRewriteInPlaceLeavesTheTargetAsItWas) {
    Write("out.txt", "an old and longer text");
    const std::string failed = AsOrdinaryUser([&]() -> std::string {
        ::chmod(dir.c_str(), 0555);
        // The same folder as in the test before, but with Refused the save must report a message
        // of its own and not fall back to writing over the target.
        auto saved = Files::SaveFile(Path("out.txt"), "new text", Files::InPlace::Refused);
        ::chmod(dir.c_str(), 0755);
        const std::string why =
            "the folder forbids a temporary file beside it; the file is left as it was";
        return saved == why ? "" : saved.value_or("saved");
    });
    EXPECT_EQ(failed, "");
    EXPECT_EQ(ReadFile(Path("out.txt")), "an old and longer text");
    EXPECT_EQ(Names(), std::vector<std::string>{"out.txt"});
}

// A kill at any moment of a save leaves the old file or the new one, whole.
// The temporary file has no name until it is complete, so a kill leaves one
// behind only in the instant before the rename; the next save removes it.
TEST_F(SaveFileTest, AKilledSaveLeavesTheOldOrTheNewFileAndNothingForLong) {
    // The two contents differ in letter and in size (1 MiB and 8 MiB), so a cut or mixed file
    // equals neither.
    const std::string old(1 << 20, 'o');
    const std::string fresh(8 << 20, 'n');
    Write("out.txt", old);
    int leftbehind = 0;
    constexpr int kRounds = 40;
    for (int round = 0; round < kRounds; ++round) {
        const pid_t child = ::fork();
        if (child == 0) {
            // Odd rounds write the large text and even ones the small, so the target keeps
            // changing between the two.
            Files::SaveFile(Path("out.txt"), round % 2 ? fresh : old);
            ::_exit(0);
        }
        // The delay grows by half a millisecond a round, from 0 to 19.5 ms, to spread the kills
        // over different stages of a save.
        std::this_thread::sleep_for(std::chrono::microseconds(round * 500));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        const std::string now = ReadFile(Path("out.txt"));
        ASSERT_TRUE(now == old || now == fresh) << "round " << round << ": " << now.size();
        // More than one name means that a temporary file stands beside out.txt. With 40 rounds, at
        // most 5 may end so.
        if (Names().size() > 1) ++leftbehind;
    }
    // A temporary file named all the while it is written is left by most kills.
    EXPECT_LE(leftbehind, kRounds / 8);
    // A file of a process that still runs is not touched, whatever its name.
    Write(".out.txt." + std::to_string(::getpid()) + "-99.tmp", "mine");
    // This last save must clear whatever the kills left, while the file carrying this process's
    // own number stays.
    EXPECT_EQ(Files::SaveFile(Path("out.txt"), "last"), std::nullopt);
    EXPECT_EQ(Names(), (std::vector<std::string>{
                           ".out.txt." + std::to_string(::getpid()) + "-99.tmp", "out.txt"}));
}

TEST_F(SaveFileTest, TheNextSaveRemovesTheTemporaryFileOfAKilledOne) {
    const pid_t child = ::fork();
    // A child that ends at once and is waited for yields a process number that no longer belongs
    // to a running process.
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0); // its number is free now
    const std::string stale = ".out.txt." + std::to_string(child) + "-0.tmp";
    Write(stale, "half");
    // The two names below must survive: one belongs to another target, the other has no process
    // number where one is expected.
    Write(".other.txt." + std::to_string(child) + "-0.tmp", "another file's");
    Write(".out.txt.x-0.tmp", "not ours by its name");
    EXPECT_EQ(Files::SaveFile(Path("out.txt"), "new"), std::nullopt);
    EXPECT_EQ(Names(), (std::vector<std::string>{".other.txt." + std::to_string(child) + "-0.tmp",
                                                 ".out.txt.x-0.tmp", "out.txt"}));
}

TEST_F(SaveFileTest, ReadOnlyTargetInAReadOnlyFolderIsLeftAlone) {
    Write("out.txt", "kept");
    const std::string failed = AsOrdinaryUser([&]() -> std::string {
        ::chmod(Path("out.txt").c_str(), 0444);
        ::chmod(dir.c_str(), 0555);
        auto saved = Files::SaveFile(Path("out.txt"), "new");
        ::chmod(dir.c_str(), 0755);
        // A save that succeeds returns nullopt, which becomes the text "saved", so the failure
        // shown says what happened.
        return saved == "Permission denied" ? "" : saved.value_or("saved");
    });
    EXPECT_EQ(failed, "");
    EXPECT_EQ(ReadFile(Path("out.txt")), "kept");
}

TEST_F(SaveFileTest, ReadOnlyTargetInAWritableFolderIsRefused) {
    // The folder would let a rename replace the file; its mode says no.
    Write("out.txt", "kept");
    ::chmod(Path("out.txt").c_str(), 0444);
    const std::string failed = AsOrdinaryUser([&]() -> std::string {
        auto saved = Files::SaveFile(Path("out.txt"), "new");
        return saved == "Permission denied" ? "" : saved.value_or("saved");
    });
    EXPECT_EQ(failed, "");
    EXPECT_EQ(ReadFile(Path("out.txt")), "kept");
    // The refusal must leave the mode alone too, not loosen it to get the bytes in.
    EXPECT_EQ(Mode(Path("out.txt")) & 07777, 0444u);
    EXPECT_EQ(Names(), std::vector<std::string>{"out.txt"});
}

TEST_F(SaveFileTest, RootStillReplacesAReadOnlyFile) {
    // An ordinary user would be refused here, as the test before shows.
    if (!IsRoot()) GTEST_SKIP() << "only root may write a file of mode 444";
    Write("out.txt", "old");
    ::chmod(Path("out.txt").c_str(), 0444);
    EXPECT_EQ(Files::SaveFile(Path("out.txt"), "new"), std::nullopt);
    EXPECT_EQ(ReadFile(Path("out.txt")), "new");
    EXPECT_EQ(Mode(Path("out.txt")) & 07777, 0444u);
    EXPECT_EQ(Names(), std::vector<std::string>{"out.txt"});
}

TEST_F(SaveFileTest, ReplacedFileKeepsItsOwnerAndGroupWhenTheSaverMay) {
    if (!IsRoot()) GTEST_SKIP() << "setting another owner needs root";
    Write("out.txt", "old");
    // Neither number is root's 0, so a replacement file that merely belonged to its creator would
    // be noticed. The numbers need no account behind them.
    ASSERT_EQ(::chown(Path("out.txt").c_str(), 1234, 5678), 0);
    EXPECT_EQ(Files::SaveFile(Path("out.txt"), "new"), std::nullopt);
    struct stat st {};
    ::stat(Path("out.txt").c_str(), &st);
    EXPECT_EQ(st.st_uid, 1234u);
    EXPECT_EQ(st.st_gid, 5678u);
    EXPECT_EQ(ReadFile(Path("out.txt")), "new");
}

} // namespace
