// SPDX-License-Identifier: MIT
#include "x11capture.h"

#include "xcbsupport.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <algorithm>
#include <optional>

namespace prismal::platform {

namespace {

using x11::Reply;

bool isRoot(const std::vector<xcb_window_t> &roots, xcb_window_t window)
{
    return std::find(roots.begin(), roots.end(), window) != roots.end();
}

// Only a window that is on the screen can be grabbed: an unmapped one (a stale active window,
// or our own just hidden) would give whatever lies beneath it.
bool isViewable(xcb_connection_t *c, xcb_window_t window)
{
    if (window == XCB_WINDOW_NONE)
        return false;
    xcb_generic_error_t *error = nullptr;
    Reply<xcb_get_window_attributes_reply_t> reply(
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), &error));
    std::free(error);
    return reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
}

// Whether a live EWMH window manager keeps _NET_ACTIVE_WINDOW on this root. Its check window
// names itself; the properties of a manager that has exited stay behind on the root and would
// otherwise be believed.
bool managerKeepsActiveWindow(xcb_connection_t *c, xcb_window_t root, xcb_atom_t active)
{
    const xcb_atom_t check = x11::existingAtom(c, "_NET_SUPPORTING_WM_CHECK");
    const std::vector<uint32_t> manager = x11::property32(c, root, check, XCB_ATOM_WINDOW);
    if (manager.empty() || x11::property32(c, manager.front(), check, XCB_ATOM_WINDOW) != manager)
        return false;
    const std::vector<uint32_t> supported =
        x11::property32(c, root, x11::existingAtom(c, "_NET_SUPPORTED"), XCB_ATOM_ATOM);
    return std::find(supported.begin(), supported.end(), active) != supported.end();
}

// The active window as the window manager names it. Where one keeps _NET_ACTIVE_WINDOW, its
// word is final: with nothing active it parks the focus on a window of its own (openbox on a
// 1 x 1 window off the screen), which is no window to capture.
std::optional<xcb_window_t> managedActiveWindow(xcb_connection_t *c,
                                                const std::vector<xcb_window_t> &roots)
{
    const xcb_atom_t active = x11::existingAtom(c, "_NET_ACTIVE_WINDOW");
    if (active == XCB_ATOM_NONE)
        return std::nullopt;
    bool managed = false;
    for (xcb_window_t root : roots) {
        if (!managerKeepsActiveWindow(c, root, active))
            continue;
        managed = true;
        const std::vector<uint32_t> window = x11::property32(c, root, active, XCB_ATOM_WINDOW);
        if (!window.empty() && !isRoot(roots, window.front()) && isViewable(c, window.front()))
            return window.front();
    }
    if (managed)
        return XCB_WINDOW_NONE;
    return std::nullopt;
}

// The top-level window that holds the keyboard focus, when the focus is on a real window.
// Without a window manager (or with one that keeps no _NET_ACTIVE_WINDOW) this is all there is
// to go by; a program may well focus one of its inner windows, so walk up to the child of the
// root, which is what the user sees.
xcb_window_t focusedTopLevel(xcb_connection_t *c, const std::vector<xcb_window_t> &roots)
{
    xcb_generic_error_t *error = nullptr;
    Reply<xcb_get_input_focus_reply_t> focus(
        xcb_get_input_focus_reply(c, xcb_get_input_focus(c), &error));
    std::free(error);
    if (!focus)
        return XCB_WINDOW_NONE;
    xcb_window_t window = focus->focus;
    if (window == XCB_WINDOW_NONE || window == XCB_INPUT_FOCUS_POINTER_ROOT ||
        isRoot(roots, window))
        return XCB_WINDOW_NONE;

    // X nests windows only as deep as programs make them; the bound keeps a server that
    // answers nonsense from holding us.
    for (int depth = 0; depth < 256; ++depth) {
        Reply<xcb_query_tree_reply_t> tree(
            xcb_query_tree_reply(c, xcb_query_tree(c, window), &error));
        std::free(error);
        error = nullptr;
        if (!tree)
            return XCB_WINDOW_NONE;
        if (tree->parent == XCB_WINDOW_NONE || isRoot(roots, tree->parent))
            return window;
        window = tree->parent;
    }
    return XCB_WINDOW_NONE;
}

xcb_window_t activeWindow(xcb_connection_t *c)
{
    const std::vector<xcb_window_t> roots = x11::rootWindows(c);
    if (const std::optional<xcb_window_t> window = managedActiveWindow(c, roots))
        return *window;
    if (const xcb_window_t window = focusedTopLevel(c, roots); isViewable(c, window))
        return window;
    return XCB_WINDOW_NONE;
}

} // namespace

bool X11Capture::isAvailable()
{
    return x11::connection() != nullptr;
}

CaptureResult X11Capture::captureNow()
{
    xcb_connection_t *c = x11::connection();
    if (!c)
        return WindowCapture::captureNow();
    const xcb_window_t window = activeWindow(c);
    if (window == XCB_WINDOW_NONE)
        return CaptureResult::notCaptured(
            CaptureResult::Kind::Failed,
            QStringLiteral("Nothing was captured: no window was active at the end of the wait."));
    // Every QScreen of an X screen shares its root window, and Qt grabs the window's area from
    // that root: the primary screen serves whichever output the window is on.
    QScreen *screen = QGuiApplication::primaryScreen();
    const QImage image = screen ? screen->grabWindow(static_cast<WId>(window)).toImage() : QImage();
    if (image.isNull())
        return CaptureResult::notCaptured(
            CaptureResult::Kind::Failed,
            QStringLiteral("Nothing was captured: the active window could not be read."));
    return CaptureResult::captured(image);
}

CaptureResult X11Capture::captureDesktopNow()
{
    xcb_connection_t *c = x11::connection();
    QScreen *screen = QGuiApplication::primaryScreen();
    const std::vector<xcb_window_t> roots = c ? x11::rootWindows(c) : std::vector<xcb_window_t>();
    if (!c || !screen || roots.empty())
        return WindowCapture::captureNow();
    // The root named outright, not window 0: Qt grabs only its own screen's part for 0, and
    // the root's whole area holds every monitor of the layout.
    const QImage image = screen->grabWindow(static_cast<WId>(roots.front())).toImage();
    if (image.isNull())
        return CaptureResult::notCaptured(
            CaptureResult::Kind::Failed,
            QStringLiteral("Nothing was captured: the screen could not be read."));
    return CaptureResult::captured(image);
}

} // namespace prismal::platform
