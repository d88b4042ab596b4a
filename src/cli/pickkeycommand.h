// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <optional>

namespace prismal::cli {

// --pick-key [--autostart on|off]. With "off": the autostart entry removed and a running pick
// key stopped; the exit code. Otherwise (after writing the entry for "on") the process becomes
// the resident listener, with the key from the settings (the default, said once, when the
// setting is no usable key), and this returns only when that could not be started.
int runPickKey(const std::optional<QString> &autostart);

} // namespace prismal::cli
