// SPDX-License-Identifier: MIT
#pragma once

#include "mainwindowparts.h"

namespace prismal {

// Print colour on the main window: "Print Colour..." in the CMYK summary's context menu and
// Ctrl+Shift+K open the Print Colour window (one at a time, beside the main window, following
// the current colour); the scheme frame's context menu gets "Soft-proof for print". The press
// printed for is the session's.
void installPrintColour(const MainWindowParts &parts);

// The Print Colour window of the main window, opened (or raised) as its menu entry does.
QWidget *openPrintColour(QWidget &mainWindow);

} // namespace prismal
