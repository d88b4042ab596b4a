// SPDX-License-Identifier: MIT
#include "unmapwait.h"

#ifdef PRISMAL_PLATFORM_X11
#include "xcbsupport.h"
#endif

#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <memory>

namespace prismal::platform {

namespace {

constexpr int kPollMs = 5;
constexpr int kLongestWaitMs = 1000;

#ifdef PRISMAL_PLATFORM_X11
// Whether the window, or the frame a reparenting window manager put around it, is still shown.
// The frame is the ancestor that is a child of the root; the manager unmaps it only after it
// has seen the window go.
bool stillShown(xcb_connection_t *c, xcb_window_t window)
{
    for (int depth = 0; depth < 64 && window != XCB_WINDOW_NONE; ++depth) {
        xcb_generic_error_t *error = nullptr;
        x11::Reply<xcb_get_window_attributes_reply_t> attributes(
            xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), &error));
        std::free(error);
        error = nullptr;
        if (!attributes)
            return false; // gone altogether
        if (attributes->map_state == XCB_MAP_STATE_VIEWABLE)
            return true;
        // Unmapped itself; the frame around it may still be on the screen.
        x11::Reply<xcb_query_tree_reply_t> tree(
            xcb_query_tree_reply(c, xcb_query_tree(c, window), &error));
        std::free(error);
        if (!tree || tree->parent == tree->root || tree->parent == XCB_WINDOW_NONE)
            return false;
        window = tree->parent;
    }
    return false;
}
#endif

bool anyShown(const std::vector<WId> &windows)
{
#ifdef PRISMAL_PLATFORM_X11
    if (xcb_connection_t *c = x11::connection()) {
        for (const WId window : windows)
            if (window != 0 && stillShown(c, static_cast<xcb_window_t>(window)))
                return true;
    }
#else
    (void)windows;
#endif
    return false;
}

} // namespace

void whenUnmapped(const std::vector<WId> &windows, QObject *context, std::function<void()> then)
{
    if (!anyShown(windows)) { // nothing to wait for (a pick from the command line)
        QTimer::singleShot(0, context, std::move(then));
        return;
    }
    auto *timer = new QTimer(context);
    timer->setInterval(kPollMs);
    auto elapsed = std::make_shared<QElapsedTimer>();
    elapsed->start();
    const auto poll = [timer, windows, elapsed, then = std::move(then)] {
        if (anyShown(windows) && elapsed->elapsed() < kLongestWaitMs)
            return;
        timer->stop();
        timer->deleteLater();
        then();
    };
    QObject::connect(timer, &QTimer::timeout, context, poll);
    timer->start();
}

} // namespace prismal::platform
