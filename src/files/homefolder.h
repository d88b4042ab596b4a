// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>

namespace prismal::files {

// The base folders of the XDG base directory rules, where Prismal keeps what the user made.
// The variable when it is an absolute path, else the home folder's default below it. Nothing
// when neither is usable (no HOME, a relative one, one that is no folder, or the root of the
// file system, where a program run without a home would otherwise scatter its files): then
// Prismal keeps what it has in memory only.
std::optional<std::string> stateHome();  // $XDG_STATE_HOME, ~/.local/state
std::optional<std::string> dataHome();   // $XDG_DATA_HOME, ~/.local/share
std::optional<std::string> configHome(); // $XDG_CONFIG_HOME, ~/.config

// The settings file ($XDG_CONFIG_HOME/prismal/prismal.conf) when it is safe to hand to the
// toolkit's settings, which would block on a FIFO and read a device for ever: missing, or a
// regular file of a settings file's size. Nothing when there is no home or when it is not.
std::optional<std::string> usableSettingsFile();

// Why there is none, for the one message that says so.
std::string noHomeReason();

} // namespace prismal::files
