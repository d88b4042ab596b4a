// SPDX-License-Identifier: MIT
#pragma once

#include "mainwindowparts.h"

namespace prismal {

// The pick key on the swatch's context menu: "Start the Pick Key with the Desktop", a check
// item that writes or removes its autostart entry (and starts or stops the pick key now), and
// "Pick Key…", which changes the key on X11 and opens the desktop's shortcut settings on
// Wayland where the desktop's portal can.
void installPickKeyMenu(const MainWindowParts &parts);

} // namespace prismal
