// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/standard_streams.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <iostream>
#include <streambuf>
#include <string>
#include <unistd.h>
#include <vector>

namespace Cli {
namespace {

// A buffered stream over one descriptor that keeps the first error.
class DescriptorBuffer : public std::streambuf {
  public:
    explicit DescriptorBuffer(int fd) : fd_(fd), buffer_(1 << 16) {}
    int Error() const { return error_; }

  protected:
    int_type overflow(int_type c) override {
        if (!Drain()) return traits_type::eof();
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(c);
            pbump(1);
        }
        return traits_type::not_eof(c);
    }
    int sync() override { return Drain() ? 0 : -1; }
    std::streamsize xsputn(const char* s, std::streamsize n) override {
        // Large pieces go straight out once the buffer is empty.
        if (n >= static_cast<std::streamsize>(buffer_.size())) {
            if (!Drain() || !WriteAll(s, static_cast<std::size_t>(n))) return 0;
            return n;
        }
        return std::streambuf::xsputn(s, n);
    }
    int_type underflow() override {
        if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
        if (error_) return traits_type::eof();
        for (;;) {
            const ssize_t n = ::read(fd_, buffer_.data(), buffer_.size());
            if (n > 0) {
                setg(buffer_.data(), buffer_.data(), buffer_.data() + n);
                return traits_type::to_int_type(*gptr());
            }
            if (n == 0) return traits_type::eof();
            if (errno == EINTR) continue;
            error_ = errno;
            return traits_type::eof();
        }
    }

  public:
    void StartOutput() { setp(buffer_.data(), buffer_.data() + buffer_.size()); }

  private:
    bool Drain() {
        const std::size_t n = static_cast<std::size_t>(pptr() - pbase());
        const bool ok = WriteAll(pbase(), n);
        setp(buffer_.data(), buffer_.data() + buffer_.size());
        return ok;
    }
    bool WriteAll(const char* s, std::size_t n) {
        if (error_) return false;
        while (n > 0) {
            const ssize_t w = ::write(fd_, s, n);
            if (w < 0) {
                if (errno == EINTR) continue;
                error_ = errno;
                return false;
            }
            s += w;
            n -= static_cast<std::size_t>(w);
        }
        return true;
    }

    int fd_;
    std::vector<char> buffer_;
    int error_ = 0;
};

// Never destroyed: the library flushes std::cout at exit, after every
// static object of this file would be gone.
DescriptorBuffer* output = nullptr;
DescriptorBuffer* input = nullptr;

} // namespace

void UseCheckedStandardStreams() {
    if (output) return;
    // A closed standard descriptor would go to the next file opened (a
    // temporary file, a library), so it is held by /dev/null opened the other
    // way round: reading or writing it fails as on the closed descriptor.
    if (::fcntl(STDIN_FILENO, F_GETFD) < 0) ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (::fcntl(STDOUT_FILENO, F_GETFD) < 0) ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (::fcntl(STDERR_FILENO, F_GETFD) < 0) ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    output = new DescriptorBuffer(STDOUT_FILENO);
    output->StartOutput();
    input = new DescriptorBuffer(STDIN_FILENO);
    // Unsynchronised first, so that a later call cannot put the streams back on stdio.
    std::ios::sync_with_stdio(false);
    std::cout.rdbuf(output);
    std::cin.rdbuf(input);
}

std::optional<std::string> FlushOutput() {
    std::cout.flush();
    if (output && output->Error()) return std::string(std::strerror(output->Error()));
    if (!std::cout) return std::string("Input/output error");
    return std::nullopt;
}

std::size_t ReadInput(char* to, std::size_t size) {
    const auto got = std::cin.rdbuf()->sgetn(to, static_cast<std::streamsize>(size));
    return got > 0 ? static_cast<std::size_t>(got) : 0;
}

std::string LineTooLong(int lineno) {
    return "line " + std::to_string(lineno) + ": longer than " +
           std::to_string(kMaxInputLine >> 10) +
           " KiB, more than a line holds; reading stops there";
}

std::optional<std::string> InputError() {
    if (input && input->Error()) return std::string(std::strerror(input->Error()));
    return std::nullopt;
}

std::optional<int>
ForEachInputLine(const std::function<void(std::string_view line, int number)>& each) {
    std::string pending;
    std::vector<char> block(1 << 16);
    int number = 0;
    auto give = [&](std::string_view line) {
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        each(line, ++number);
    };
    for (;;) {
        const std::size_t got = ReadInput(block.data(), block.size());
        if (got == 0) break;
        std::string_view rest(block.data(), got);
        for (auto nl = rest.find('\n');; nl = rest.find('\n')) {
            // A line without an end in sight is not kept past the bound.
            if (pending.size() + std::min(nl, rest.size()) > kMaxInputLine) return number + 1;
            if (nl == std::string_view::npos) break;
            if (pending.empty()) {
                give(rest.substr(0, nl));
            } else {
                pending.append(rest.substr(0, nl));
                give(pending);
                pending.clear();
            }
            rest.remove_prefix(nl + 1);
        }
        pending.append(rest);
    }
    if (!pending.empty()) give(pending);
    return std::nullopt;
}

} // namespace Cli
