// SPDX-License-Identifier: MIT
#pragma once

class QLineEdit;
class QWidget;

namespace prismal {

class FieldSet;
class PrintColourSession;
class SchemeView;

// Print colour on the main window: "Print Colour..." in the CMYK summary's context menu and
// Ctrl+Shift+K open the Print Colour window (one at a time, beside the main window, following
// the current colour); the scheme frame's context menu gets "Soft-proof for print". Returns the
// session, which the main window owns.
PrintColourSession *installPrintColour(QWidget &mainWindow, QLineEdit *txtPANT, FieldSet &fields,
                                       SchemeView *schemeView);

// The Print Colour window of the main window, opened (or raised) as its menu entry does.
QWidget *openPrintColour(QWidget &mainWindow);

} // namespace prismal
