// SPDX-License-Identifier: MIT
#pragma once

#include "frmcompose.h"
#include "mainwindowparts.h"

namespace prismal {

// Where the Compose window is reached from the main window: "Compose…" in the swatch's context
// menu and Ctrl+Shift+M. One window at a time, made from the current colour. `copyAs` fills
// the swatches' "Copy As" menus; `schemeAssigned` is told when the window made the page scheme.
void installCompose(const MainWindowParts &parts, FrmCompose::CopyAsMenu copyAs,
                    std::function<void()> schemeAssigned);

// The main window's Compose window, opened (or raised) as its menu entry does.
FrmCompose *openCompose(QWidget &mainWindow);

} // namespace prismal
