// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/datafolder.h"

#include <filesystem>
#include <system_error>

namespace DataFolder {

std::string InstalledBeside(const std::string& bindir) {
    return (std::filesystem::path(bindir) / ".." / "share" / "sorvanto")
        .lexically_normal()
        .string();
}

std::string ProgramFolder() {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : exe.parent_path().string();
}

std::string Choose() {
    // Anything of the user's own by that name keeps the working folder, a
    // FIFO or a broken link too: its fault is reported rather than hidden
    // behind the shipped library.
    std::error_code ec;
    if (std::filesystem::symlink_status("chords.cfg", ec).type() !=
        std::filesystem::file_type::not_found)
        return {};
    const std::string program = ProgramFolder();
    if (program.empty()) return {};
    const std::string data = InstalledBeside(program);
    if (std::filesystem::is_regular_file(std::filesystem::path(data) / "chords.cfg", ec))
        return data;
    // Otherwise the working folder stays, and the missing library is reported as usual.
    return {};
}

std::string DataFile(const std::string& name) {
    const std::string folder = Choose();
    return folder.empty() ? name : (std::filesystem::path(folder) / name).string();
}

} // namespace DataFolder
