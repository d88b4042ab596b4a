// SPDX-License-Identifier: MIT
#pragma once

// Small helpers over libxcb for the X11 backends. Only src/platform includes this header.

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>
#include <xcb/xcb.h>

namespace prismal::platform::x11 {

// libxcb hands out replies and errors allocated with malloc.
struct FreeDeleter
{
    void operator()(void *p) const { std::free(p); }
};
template <typename T> using Reply = std::unique_ptr<T, FreeDeleter>;

// The application's own connection to the X server, or nullptr when it does not run on xcb
// (offscreen, Wayland, no application yet).
xcb_connection_t *connection();

// The atom of that name, or XCB_ATOM_NONE when the server has none (nothing is created).
xcb_atom_t existingAtom(xcb_connection_t *c, const char *name);
// The atom of that name, created when the server has none yet.
xcb_atom_t atom(xcb_connection_t *c, const char *name);

// The root window of every screen the server has.
std::vector<xcb_window_t> rootWindows(xcb_connection_t *c);

// The values of a property of 32-bit items (atoms, windows, cardinals) of the given type; empty
// when the window has no such property, it is of another type, or the window is gone. Reads at
// most 1024 items.
std::vector<uint32_t> property32(xcb_connection_t *c, xcb_window_t window, xcb_atom_t property,
                                 xcb_atom_t type);

} // namespace prismal::platform::x11
