// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <string>

namespace prismal::pickkey {

// What the listener is told by the command that starts it.
struct ListenerOptions
{
    std::string program; // the prismal to start each pick with: PROGRAM --pick --copy
    std::string key;     // the pick key, as the settings hold it (checked by the command)
    std::string keyNote; // said once when the listener is ready (a key it had to replace)
    std::chrono::milliseconds portalAnswer{std::chrono::seconds(10)};
    std::chrono::milliseconds portalUserChoice{std::chrono::minutes(2)};
};

inline constexpr int kListenerNoDisplay = 1;
inline constexpr int kListenerUsage = 2;
inline constexpr int kListenerNoKey = 3;

// The resident pick key: holds the key (an X11 grab, or the desktop's shortcut portal on
// Wayland) and starts a pick at each press. Waits in poll() without a time limit between
// presses, and returns 0 when the session ends (the X connection or the session bus goes), or
// at SIGTERM; kListenerNoKey, with a sentence on stderr, when the key cannot be held. A second
// listener on the same display says that one listens already and returns 0.
int runListener(const ListenerOptions &options);

} // namespace prismal::pickkey
