// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <optional>
#include <string>
#include <string_view>

// The one way the program writes a file the user named.
namespace Files {

// Writes bytes to path so that a failure never damages what was there.
//  - A regular file the saver may not write (mode 444) is refused with
//    "Permission denied" and left untouched, though its folder would allow
//    replacing it.
//  - A regular file (or a new one) is written beside the target under a
//    temporary name and renamed over it once complete; an existing file's
//    mode is kept, and its owner and group where the saver may set them.
//  - The temporary file has no name while it is written where the file
//    system allows it, so that a kill leaves nothing to clean up; one killed
//    in the instant between its naming and the rename (or, on a file system
//    without unnamed files, while it is written) is removed by the next save
//    of the same target, once no living process has its number.
//  - When the folder forbids the temporary file but the target itself is
//    writable, the target is written in place (its room is reserved first and
//    it is cut to length only once every byte is in), unless inplace refuses
//    it: then the target is left as it was and the message says why.
//  - A target that is not a regular file (a FIFO, a terminal, /dev/null,
//    /dev/stdout) is written directly and never replaced.
//  - A symlink is followed and stays a symlink; a loop is an error.
// Returns the system's text of the failure, or nothing on success. No
// temporary file is left behind after a failure.
enum class InPlace { Allowed, Refused };
std::optional<std::string> SaveFile(const std::string& path, std::string_view bytes,
                                    InPlace inplace = InPlace::Allowed);

} // namespace Files
