// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string>

namespace prismal::files {

// Whatever a path names is hostile until checked: a FIFO would block the read for good, a link
// to /dev/zero would never end, a link out of our folder would let another file pass for ours.
enum class ReadStatus
{
    Ok,
    Missing,    // nothing there (a dangling link counts as nothing)
    NotRegular, // a FIFO, a device, a socket, a folder
    LinkOut,    // a link that leads out of the folder it must stay in
    TooLarge,   // more than the bound
    Failed,     // could not be opened or read (permissions, I/O)
};

struct ReadResult
{
    ReadStatus status = ReadStatus::Failed;
    std::string bytes; // when Ok
    std::string error; // when not Ok: why, in words ("not a regular file (a FIFO)")
};

// Reads the file whole, opened without blocking, as long as it is a regular file of at most
// maxBytes. A link is followed when insideFolder is empty; otherwise only when it ends in that
// folder itself (the file's own folder, resolved), never out of it.
ReadResult readBounded(const std::string &path, std::size_t maxBytes,
                       const std::string &insideFolder = {});

// Whether the path itself is a symbolic link (dangling or not): such a path is never written
// through.
bool isLink(const std::string &path);
// Whether anything at all is at the path, a dangling link included.
bool existsOrLink(const std::string &path);

} // namespace prismal::files
