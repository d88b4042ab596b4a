// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QRect>
#include <QSize>
#include <functional>

class QWidget;

namespace prismal::platform {

// Where a window of a frame size goes beside another window's frame, within an area, clear of
// the frames taken where it can be.
using BesidePlace = std::function<QRect(QSize frame, const QRect &other, const QRect &area,
                                        const QList<QRect> &taken)>;

// A Wayland client cannot place its windows: the compositor does, and sway floats a window
// with a parent centred on the screen, exactly over the main window, and tiles one without a
// parent. Sway takes commands on its own socket, though: there the window, once it is mapped,
// is floated at the size it was opened at and moved where `where` says, beside the other
// window. Everywhere else this does nothing: on X11 the window manager honours the position
// the window asks for, and other compositors offer no way to ask.
void floatBesideOnCompositor(QWidget *window, const QWidget *other, BesidePlace where);

} // namespace prismal::platform
