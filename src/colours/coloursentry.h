// SPDX-License-Identifier: MIT
#pragma once

#include "mainwindowparts.h"

namespace prismal {

// Where the Colours window is reached from the main window: Ctrl+H and the swatch's context
// menu ("History and Palettes…"), and "Add to Palette" in the same menu. Also tells the user, once,
// when the stored history did not parse and was set aside.
void installColoursEntry(const MainWindowParts &parts);

} // namespace prismal
