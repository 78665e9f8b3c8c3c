// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/savefile.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <string_view>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Files {
namespace {

constexpr int kMaxLinkHops = 40; // as the kernel allows

std::string SystemText(int err) {
    return std::strerror(err);
}

// A descriptor closed when it goes out of scope.
class Fd {
  public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }
    void Reset(int fd) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = fd;
    }
    // Closes now, reporting the error a delayed write may only show here.
    int Close() {
        const int r = ::close(fd_);
        fd_ = -1;
        return r == 0 ? 0 : errno;
    }

  private:
    int fd_;
};

int WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return 0;
}

// Past the file-size limit the system would end the program with SIGXFSZ; a
// file that cannot fit is refused before a byte is written.
int CheckSizeLimit(std::size_t size) {
    rlimit limit{};
    if (::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY &&
        size > limit.rlim_cur)
        return EFBIG;
    return 0;
}

std::string Folder(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string BaseName(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Where a write to path lands: the last link of a chain of symlinks, so that
// the links themselves stay. Links into /proc name open descriptors rather
// than places (/dev/stdout), so such a chain is not followed here; an empty
// result then means "write to path as it is".
struct Target {
    std::string path;
    bool followlinks = false; // open path as given, letting the system follow
    int error = 0;
};

Target ResolveLinks(const std::string& path) {
    Target t{path};
    for (int hop = 0;; ++hop) {
        struct stat st {};
        if (::lstat(t.path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return t;
        if (hop == kMaxLinkHops) {
            t.error = ELOOP;
            return t;
        }
        std::string link(PATH_MAX, '\0');
        const ssize_t n = ::readlink(t.path.c_str(), link.data(), link.size());
        if (n < 0) {
            t.error = errno;
            return t;
        }
        link.resize(static_cast<std::size_t>(n));
        if (link.empty() || link[0] != '/') link = Folder(t.path) + "/" + link;
        if (link.rfind("/proc/", 0) == 0) {
            t.path = path;
            t.followlinks = true;
            return t;
        }
        t.path = link;
    }
}

// Writes straight into what is there: a FIFO, a device, a terminal.
int WriteDirectly(const std::string& path, std::string_view bytes) {
    Fd fd(::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0) return errno;
    if (int err = WriteAll(fd.get(), bytes)) return err;
    // A regular file reached through a descriptor link loses its old tail.
    struct stat st {};
    if (::fstat(fd.get(), &st) == 0 && S_ISREG(st.st_mode) &&
        ::ftruncate(fd.get(), static_cast<off_t>(bytes.size())) != 0)
        return errno;
    return fd.Close();
}

// Rewrites a regular file over its old bytes. The room is reserved before the
// first byte is written, so a full disk or a size limit fails while the old
// content is still whole, and the file is cut to length only at the end.
int WriteInPlace(const std::string& path, std::string_view bytes) {
    Fd fd(::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0) return errno;
    if (!bytes.empty()) {
        const int err = ::posix_fallocate(fd.get(), 0, static_cast<off_t>(bytes.size()));
        if (err != 0 && err != EOPNOTSUPP && err != EINVAL) return err;
    }
    if (int err = WriteAll(fd.get(), bytes)) return err;
    if (::ftruncate(fd.get(), static_cast<off_t>(bytes.size())) != 0) return errno;
    if (::fsync(fd.get()) != 0 && errno != EINVAL) return errno;
    return fd.Close();
}

// A name beside target that nothing has yet: .NAME.PID-N.tmp.
std::string TemporaryName(const std::string& target) {
    static std::atomic<unsigned> counter{0};
    return Folder(target) + "/." + BaseName(target) + "." + std::to_string(::getpid()) + "-" +
           std::to_string(counter++) + ".tmp";
}

// Removes what an earlier save of target left when it was killed in the
// instant between naming its temporary file and the rename: .NAME.PID-N.tmp
// files of the saver's own that no living process of that number writes.
void RemoveStaleTemporaries(const std::string& target) {
    const std::string prefix = "." + BaseName(target) + ".";
    DIR* folder = ::opendir(Folder(target).c_str());
    if (!folder) return;
    while (const dirent* e = ::readdir(folder)) {
        const std::string_view name = e->d_name;
        if (!name.starts_with(prefix) || !name.ends_with(".tmp")) continue;
        const std::string_view middle =
            name.substr(prefix.size(), name.size() - prefix.size() - 4); // PID-N
        const std::size_t dash = middle.find('-');
        if (dash == std::string_view::npos || dash == 0 || dash + 1 == middle.size() ||
            middle.find_first_not_of("0123456789-") != std::string_view::npos ||
            middle.find('-', dash + 1) != std::string_view::npos)
            continue;
        const pid_t pid = static_cast<pid_t>(std::stol(std::string(middle.substr(0, dash))));
        if (pid <= 0 || ::kill(pid, 0) == 0 || errno != ESRCH) continue;
        const std::string path = Folder(target) + "/" + std::string(name);
        struct stat st {};
        if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid())
            ::unlink(path.c_str());
    }
    ::closedir(folder);
}

// Creates a new temporary file beside target; the system applies the umask.
// Where the file system allows it the file has no name until it is complete
// (temp stays empty), so that a program killed while writing leaves nothing
// behind; else it is a named file.
int CreateTemporary(const std::string& target, std::string& temp, Fd& out, bool mayhavenoname) {
    temp.clear();
    const int unnamed = mayhavenoname ? ::open(Folder(target).c_str(),
                                               O_TMPFILE | O_WRONLY | O_NOCTTY | O_CLOEXEC, 0666)
                                      : -1;
    if (unnamed >= 0) {
        out.Reset(unnamed);
        return 0;
    }
    // Permission is the folder's answer for both kinds; the others mean the
    // file system has no unnamed files.
    if (mayhavenoname && (errno == EACCES || errno == EPERM || errno == EROFS || errno == ENOENT ||
                          errno == ENOTDIR || errno == ENOSPC || errno == EDQUOT))
        return errno;
    for (int attempt = 0; attempt < 100; ++attempt) {
        temp = TemporaryName(target);
        const int fd =
            ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0666);
        if (fd >= 0) {
            out.Reset(fd);
            return 0;
        }
        if (errno != EEXIST) return errno;
    }
    return EEXIST;
}

int FillTemporary(int fd, std::string_view bytes, const struct stat* old) {
    if (old) {
        // The old file's owner and group where the saver may, then its mode
        // (after the owner, since a change of owner may clear set-id bits).
        if (::fchown(fd, old->st_uid, old->st_gid) != 0) {
            [[maybe_unused]] const int groupset = ::fchown(fd, static_cast<uid_t>(-1), old->st_gid);
        }
        if (::fchmod(fd, old->st_mode & 07777) != 0) return errno;
    }
    if (int err = WriteAll(fd, bytes)) return err;
    if (::fsync(fd) != 0) return errno;
    return 0;
}

// Gives the complete unnamed file of fd the name temp beside target. The
// name is taken for the instant before the rename over the target.
int NameTemporary(int fd, const std::string& target, std::string& temp) {
    temp = TemporaryName(target);
    if (::linkat(fd, "", AT_FDCWD, temp.c_str(), AT_EMPTY_PATH) == 0) return 0;
    // Without the right to link by descriptor, through its name in /proc.
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, temp.c_str(), AT_SYMLINK_FOLLOW) == 0) return 0;
    const int err = errno;
    temp.clear();
    return err;
}

// Why the target was not written: a folder that forbids the temporary file
// while the target itself could be rewritten in place.
constexpr int kInPlaceRefused = -1;

int Replace(const std::string& target, std::string_view bytes, const struct stat* old,
            InPlace inplace, bool mayhavenoname = true) {
    std::string temp;
    Fd fd;
    RemoveStaleTemporaries(target);
    int err = CreateTemporary(target, temp, fd, mayhavenoname);
    if (err != 0) {
        // A folder that forbids new files while the file itself may be written.
        if (old && (err == EACCES || err == EPERM || err == EROFS) &&
            ::access(target.c_str(), W_OK) == 0)
            return inplace == InPlace::Allowed ? WriteInPlace(target, bytes) : kInPlaceRefused;
        return err;
    }
    err = FillTemporary(fd.get(), bytes, old);
    // A file that cannot be given its name is written again as a named one.
    if (err == 0 && temp.empty() && NameTemporary(fd.get(), target, temp) != 0)
        return Replace(target, bytes, old, inplace, false);
    if (err == 0) err = fd.Close();
    if (err == 0 && ::rename(temp.c_str(), target.c_str()) != 0) err = errno;
    if (err != 0) {
        if (!temp.empty()) ::unlink(temp.c_str());
        return err;
    }
    // The rename itself reaches the disk with the folder.
    Fd folder(::open(Folder(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.get() >= 0) ::fsync(folder.get());
    return 0;
}

int Save(const std::string& path, std::string_view bytes, InPlace inplace) {
    if (path.empty()) return ENOENT;
    const Target target = ResolveLinks(path);
    if (target.error) return target.error;
    struct stat st {};
    const bool exists = ::stat(target.path.c_str(), &st) == 0;
    if (!exists && errno != ENOENT) return errno;
    if (exists && S_ISDIR(st.st_mode)) return EISDIR;
    if (target.followlinks || (exists && !S_ISREG(st.st_mode)))
        return WriteDirectly(target.path, bytes);
    // A file its owner made read-only is not replaced behind their back, as
    // cp and the shell refuse it; root may still write what root may.
    if (exists && ::faccessat(AT_FDCWD, target.path.c_str(), W_OK, AT_EACCESS) != 0) return errno;
    if (int err = CheckSizeLimit(bytes.size())) return err;
    return Replace(target.path, bytes, exists ? &st : nullptr, inplace);
}

} // namespace

std::optional<std::string> SaveFile(const std::string& path, std::string_view bytes,
                                    InPlace inplace) {
    const int err = Save(path, bytes, inplace);
    if (err == kInPlaceRefused)
        return "the folder forbids a temporary file beside it; the file is left as it was";
    if (err) return SystemText(err);
    return std::nullopt;
}

} // namespace Files
