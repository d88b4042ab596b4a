// SPDX-License-Identifier: MIT
#include "listenerlock.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace prismal::pickkey {

namespace {

std::string environment(const char *name)
{
    const char *value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

// A display name as a piece of a file name: ":0" → "x11-0", "wayland-1" → "wayland-wayland-1".
std::string displayPart()
{
    std::string name;
    std::string display = environment("WAYLAND_DISPLAY");
    if (!display.empty()) {
        name = "wayland-";
    } else {
        display = environment("DISPLAY");
        name = "x11-";
    }
    for (const char c : display)
        name +=
            (std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '-' || c == '_') ? c : '-';
    return name;
}

// Reads the first line of the lock file as a process id.
pid_t pidIn(int fd)
{
    char text[32] = {};
    const ssize_t got = ::pread(fd, text, sizeof text - 1, 0);
    if (got <= 0)
        return 0;
    const long value = std::strtol(text, nullptr, 10);
    return value > 0 ? static_cast<pid_t>(value) : 0;
}

// Opens the lock file without following a link, as a regular file of ours.
int openLockFile(const std::string &path, int flags)
{
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    if (fd < 0)
        return -1;
    struct stat info = {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::getuid()) {
        ::close(fd);
        errno = EPERM;
        return -1;
    }
    return fd;
}

} // namespace

ListenerLock::ListenerLock(int fd) : m_fd(fd) {}

ListenerLock::ListenerLock(ListenerLock &&other) noexcept : m_fd(other.m_fd)
{
    other.m_fd = -1;
}

ListenerLock &ListenerLock::operator=(ListenerLock &&other) noexcept
{
    std::swap(m_fd, other.m_fd);
    return *this;
}

ListenerLock::~ListenerLock()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

std::string ListenerLock::path()
{
    std::string folder = environment("XDG_RUNTIME_DIR");
    if (folder.empty() || folder.front() != '/') {
        folder = environment("XDG_CACHE_HOME");
        if (folder.empty() || folder.front() != '/') {
            const std::string home = environment("HOME");
            if (home.empty() || home.front() != '/' || home == "/")
                return {};
            folder = home + "/.cache";
        }
    }
    return folder + "/prismal/pick-key-" + displayPart() + ".lock";
}

ListenerLock::Outcome ListenerLock::acquire(const std::string &path)
{
    Outcome outcome;
    if (path.empty()) {
        outcome.error = "there is no runtime or cache folder for its lock (XDG_RUNTIME_DIR, HOME)";
        return outcome;
    }
    const std::string folder = path.substr(0, path.rfind('/'));
    // Both may exist already: another listener made them, or made them just now.
    ::mkdir(folder.substr(0, folder.rfind('/')).c_str(), 0700);
    ::mkdir(folder.c_str(), 0700);
    const int fd = openLockFile(path, O_RDWR | O_CREAT);
    if (fd < 0) {
        outcome.error = path + ": " + std::strerror(errno);
        return outcome;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        outcome.holder = pidIn(fd);
        ::close(fd);
        if (errno != EWOULDBLOCK && outcome.holder == 0)
            outcome.error = path + ": " + std::strerror(errno);
        return outcome;
    }
    const std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd, 0) != 0 ||
        ::pwrite(fd, pid.data(), pid.size(), 0) != static_cast<ssize_t>(pid.size())) {
        outcome.error = path + ": " + std::strerror(errno);
        ::close(fd);
        return outcome;
    }
    outcome.lock = ListenerLock(fd);
    return outcome;
}

pid_t ListenerLock::holder(const std::string &path)
{
    if (path.empty())
        return 0;
    const int fd = openLockFile(path, O_RDONLY);
    if (fd < 0)
        return 0;
    pid_t pid = 0;
    // A shared lock granted means nobody holds the exclusive one.
    if (::flock(fd, LOCK_SH | LOCK_NB) == 0)
        ::flock(fd, LOCK_UN);
    else
        pid = pidIn(fd);
    ::close(fd);
    return pid;
}

} // namespace prismal::pickkey
