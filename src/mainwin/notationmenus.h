// SPDX-License-Identifier: MIT
#pragma once

#include "mainwindowparts.h"
#include "packedcolour.h"

#include <QString>
#include <optional>

class QMenu;

namespace prismal {

// Every notation on the main window: a "Copy As" submenu and a "Paste Colour" entry in the
// context menus of the swatch and the three summaries, Ctrl+Shift+V for the paste anywhere in
// the window, and the nearest colour name in the swatch's tool tip.
void installNotationMenus(const MainWindowParts &parts);

// Fills a menu with one entry a format (every notation, then the user's templates), each
// copying the colour in that format to the clipboard.
void fillCopyAsMenu(QMenu &menu, PackedColour colour);

// Reads the clipboard's text as a colour and makes it the current one, as the colour dialog's
// choice is made (options cleared, the whole colour applied). A text that is no colour changes
// nothing and is explained in a message over the window, as is an alpha left out or a colour
// brought into sRGB.
void pasteColour(QWidget &window, FieldSet &fields);

// The swatch's tool tip: "Nearest colour name: limegreen", or "... rebeccapurple (exact)".
QString nearestNameTip(PackedColour colour);

} // namespace prismal
