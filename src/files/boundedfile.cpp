// SPDX-License-Identifier: MIT
#include "boundedfile.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace prismal::files {

namespace {

std::string kindOf(mode_t mode)
{
    if (S_ISFIFO(mode))
        return "a FIFO";
    if (S_ISDIR(mode))
        return "a folder";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "a device";
    if (S_ISSOCK(mode))
        return "a socket";
    return "not a file";
}

std::string resolved(const std::string &path)
{
    std::unique_ptr<char, decltype(&std::free)> real(realpath(path.c_str(), nullptr), &std::free);
    return real ? std::string(real.get()) : std::string();
}

std::string folderOf(const std::string &path)
{
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

ReadResult failure(ReadStatus status, std::string why)
{
    return ReadResult{status, {}, std::move(why)};
}

} // namespace

ReadResult readBounded(const std::string &path, std::size_t maxBytes,
                       const std::string &insideFolder)
{
    struct stat link
    {
    };
    if (lstat(path.c_str(), &link) != 0)
        return errno == ENOENT || errno == ENOTDIR
                   ? failure(ReadStatus::Missing, "no such file")
                   : failure(ReadStatus::Failed, std::strerror(errno));
    if (S_ISLNK(link.st_mode)) {
        const std::string target = resolved(path);
        if (target.empty())
            return failure(ReadStatus::Missing, "a link to nothing");
        if (!insideFolder.empty()) {
            const std::string folder = resolved(insideFolder);
            if (folder.empty() || folderOf(target) != folder)
                return failure(ReadStatus::LinkOut, "a link out of its folder (to " + target + ")");
        }
    }
    // O_NONBLOCK: opening a FIFO with no writer would otherwise wait for one for ever; on a
    // regular file it changes nothing.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return failure(errno == ENOENT ? ReadStatus::Missing : ReadStatus::Failed,
                       std::strerror(errno));
    struct Closer
    {
        int fd;
        ~Closer() { close(fd); }
    } closer{fd};
    struct stat info
    {
    };
    if (fstat(fd, &info) != 0)
        return failure(ReadStatus::Failed, std::strerror(errno));
    if (!S_ISREG(info.st_mode))
        return failure(ReadStatus::NotRegular, "not a regular file (" + kindOf(info.st_mode) + ")");
    const auto tooLarge = [maxBytes] {
        return failure(ReadStatus::TooLarge, "larger than " + std::to_string(maxBytes) + " bytes");
    };
    if (info.st_size < 0 || static_cast<unsigned long long>(info.st_size) > maxBytes)
        return tooLarge();
    ReadResult result{ReadStatus::Ok, {}, {}};
    result.bytes.resize(static_cast<std::size_t>(info.st_size));
    std::size_t done = 0;
    // A file that grows while it is read is still cut at the bound: one byte more tells.
    char extra = 0;
    for (;;) {
        char *into = done < result.bytes.size() ? result.bytes.data() + done : &extra;
        const std::size_t room = done < result.bytes.size() ? result.bytes.size() - done : 1;
        const ssize_t n = read(fd, into, room);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return failure(ReadStatus::Failed, std::strerror(errno));
        }
        if (n == 0)
            break;
        if (into == &extra) {
            if (done + 1 > maxBytes)
                return tooLarge();
            result.bytes.push_back(extra);
            done = result.bytes.size();
            continue;
        }
        done += static_cast<std::size_t>(n);
    }
    result.bytes.resize(done);
    return result;
}

bool isLink(const std::string &path)
{
    struct stat info
    {
    };
    return lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

bool existsOrLink(const std::string &path)
{
    struct stat info
    {
    };
    return lstat(path.c_str(), &info) == 0;
}

} // namespace prismal::files
