// SPDX-License-Identifier: MIT
#include "pointer.h"

#ifdef PRISMAL_PLATFORM_X11
#include "xcbsupport.h"
#endif

namespace prismal::platform {

// Asks the X server for the pointer's position on the first root window and waits for the reply,
// yielding nothing when built without X11 support.
std::optional<QPoint> pointerOnRoot()
{
#ifdef PRISMAL_PLATFORM_X11
    xcb_connection_t *c = x11::connection();
    if (!c)
        return std::nullopt;
    const std::vector<xcb_window_t> roots = x11::rootWindows(c);
    if (roots.empty())
        return std::nullopt;
    xcb_generic_error_t *error = nullptr;
    x11::Reply<xcb_query_pointer_reply_t> reply(
        xcb_query_pointer_reply(c, xcb_query_pointer(c, roots.front()), &error));
    std::free(error);
    // same_screen is false while the pointer is on another X screen, so its coordinates would not
    // belong to this root.
    if (!reply || !reply->same_screen)
        return std::nullopt;
    return QPoint(reply->root_x, reply->root_y);
#else
    return std::nullopt;
#endif
}

} // namespace prismal::platform
