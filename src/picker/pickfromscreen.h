// SPDX-License-Identifier: MIT
#pragma once

#include "mainwindowparts.h"

namespace prismal {

// Pick anywhere from the main window: Ctrl+Shift+P, and "Pick from Screen" in the swatch's
// context menu. The main window hides while the overlay is open; a pick becomes the current
// colour as the picker's own pick makes it, a cancel leaves everything as it was, and a
// capture that yields nothing says so in a message box. A pick of several colours enters every
// one of them in the session's history, and its "Save as Palette…" stores them as a palette.
void installPickFromScreen(const MainWindowParts &parts);

} // namespace prismal
