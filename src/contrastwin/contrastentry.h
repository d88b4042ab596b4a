// SPDX-License-Identifier: MIT
#pragma once

#include "frmcontrast.h"
#include "mainwindowparts.h"

namespace prismal {

// Where the Contrast window is reached from the main window: "Check Contrast…" in the swatch's
// context menu and Ctrl+Shift+C. One window at a time; it opens with the current colour as
// its text on white. `picker` picks a colour from the screen for it; `schemeAssigned` is told
// when it assigned a colour to the page scheme.
void installContrast(const MainWindowParts &parts, FrmContrast::ColourPicker picker,
                     std::function<void()> schemeAssigned);

// The main window's Contrast window, opened (or raised) as its menu entry does.
FrmContrast *openContrast(QWidget &mainWindow);

} // namespace prismal
