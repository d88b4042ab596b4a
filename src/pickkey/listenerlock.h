// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <sys/types.h>

namespace prismal::pickkey {

// The one pick key listener of a display: a lock file in the user's runtime folder, held with
// flock() for as long as the listener runs and holding its process id. The kernel lets the
// lock go with the process, however it ends, so a crashed listener never blocks the next one.
class ListenerLock
{
public:
    ListenerLock(ListenerLock &&other) noexcept;
    ListenerLock &operator=(ListenerLock &&other) noexcept;
    ListenerLock(const ListenerLock &) = delete;
    ListenerLock &operator=(const ListenerLock &) = delete;
    ~ListenerLock();

    // The lock file of the display the environment names (WAYLAND_DISPLAY, else DISPLAY):
    // $XDG_RUNTIME_DIR/prismal/pick-key-NAME.lock, or under $XDG_CACHE_HOME (~/.cache) where
    // there is no runtime folder. Empty when neither can be found.
    static std::string path();

    struct Outcome;
    // Takes the lock for this process, creating its folder (0700) and file as needed.
    static Outcome acquire(const std::string &path);

    // The process that holds the lock now; 0 when none does.
    static pid_t holder(const std::string &path);

private:
    explicit ListenerLock(int fd);
    int m_fd = -1;
};

struct ListenerLock::Outcome
{
    std::optional<ListenerLock> lock; // held: this process is the listener
    pid_t holder = 0;                 // otherwise the process that holds it, when known
    std::string error;                // the lock could not even be tried
};

} // namespace prismal::pickkey
