// SPDX-License-Identifier: MIT
// Real hostile places for the file tests: FIFOs, links, and, run as root, a full tmpfs and a
// read-only bind mount. The mounts are made in a mount namespace of the test process's own,
// so they vanish with it and two tests at once never see each other's.
#pragma once

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sched.h>
#include <string>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace prismal::test {

inline bool runsAsRoot()
{
    return geteuid() == 0;
}

// Once per process: a mount namespace of its own, its mounts propagated nowhere.
inline bool privateMounts()
{
    static const bool made = runsAsRoot() && unshare(CLONE_NEWNS) == 0 &&
                             mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    return made;
}

inline bool makeFifo(const std::string &path)
{
    return mkfifo(path.c_str(), 0600) == 0;
}

// A small tmpfs on the folder, filled until not one more byte fits.
inline bool mountFullTmpfs(const std::string &folder)
{
    if (!privateMounts() ||
        mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=64k,nr_inodes=64") != 0)
        return false;
    const std::string filler = folder + "/filler";
    const int fd = open(filler.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0)
        return false;
    static const char block[4096] = {};
    while (write(fd, block, sizeof block) > 0) {
    }
    while (write(fd, block, 1) > 0) {
    }
    const bool full = errno == ENOSPC;
    close(fd);
    return full;
}

// The folder bound onto itself, read-only.
inline bool bindReadOnly(const std::string &folder)
{
    return privateMounts() &&
           mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) == 0 &&
           mount(nullptr, folder.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) == 0;
}

// Undoes mountFullTmpfs() or bindReadOnly(), so that the folder can go.
inline void unmount(const std::string &folder)
{
    umount2(folder.c_str(), MNT_DETACH);
}

} // namespace prismal::test
