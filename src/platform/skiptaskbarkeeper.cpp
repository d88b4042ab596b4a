// SPDX-License-Identifier: MIT
#include "skiptaskbarkeeper.h"

#include "xcbsupport.h"

#include <QEvent>
#include <QWidget>
#include <algorithm>

namespace prismal::platform {

namespace {

using x11::Reply;

constexpr uint32_t kNetWmStateAdd = 1;
constexpr uint32_t kSourceApplication = 1;

// Adds the atom to the window's own _NET_WM_STATE property, which the window manager reads when
// it takes the window on. Qt merges its own states into what it finds there when it maps.
void addToStateProperty(xcb_connection_t *c, xcb_window_t window, xcb_atom_t state, xcb_atom_t skip)
{
    std::vector<uint32_t> atoms = x11::property32(c, window, state, XCB_ATOM_ATOM);
    if (std::find(atoms.begin(), atoms.end(), skip) != atoms.end())
        return;
    atoms.push_back(skip);
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, state, XCB_ATOM_ATOM, 32,
                        static_cast<uint32_t>(atoms.size()), atoms.data());
}

// Asks the window manager to add the state to a window it already manages (it owns the
// property from then on and would not look at a change of it).
void requestState(xcb_connection_t *c, xcb_window_t window, xcb_atom_t state, xcb_atom_t skip)
{
    xcb_generic_error_t *error = nullptr;
    Reply<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(c, xcb_get_geometry(c, window), &error));
    std::free(error);
    if (!geometry)
        return;
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = state;
    message.data.data32[0] = kNetWmStateAdd;
    message.data.data32[1] = skip;
    message.data.data32[3] = kSourceApplication;
    xcb_send_event(c, 0, geometry->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&message));
}

} // namespace

void SkipTaskbarKeeper::keep(QWidget *window)
{
    if (!window || !x11::connection())
        return;
    auto *keeper = window->findChild<SkipTaskbarKeeper *>(QString(), Qt::FindDirectChildrenOnly);
    if (!keeper)
        keeper = new SkipTaskbarKeeper(window);
    keeper->apply(window->isVisible());
}

SkipTaskbarKeeper::SkipTaskbarKeeper(QWidget *window) : QObject(window), m_window(window)
{
    window->installEventFilter(this);
}

bool SkipTaskbarKeeper::eventFilter(QObject *watched, QEvent *event)
{
    // Qt sends the show event after creating the native window and before mapping it.
    if (watched == m_window && event->type() == QEvent::Show)
        apply(false);
    return QObject::eventFilter(watched, event);
}

void SkipTaskbarKeeper::apply(bool alreadyShown)
{
    // Without a native window yet there is nothing to mark; the first show will do it. Asking
    // for winId() here would create the window early, before its flags are settled.
    if (!m_window->testAttribute(Qt::WA_WState_Created) || !m_window->isWindow())
        return;
    xcb_connection_t *c = x11::connection();
    if (!c)
        return;
    const xcb_atom_t state = x11::atom(c, "_NET_WM_STATE");
    const xcb_atom_t skip = x11::atom(c, "_NET_WM_STATE_SKIP_TASKBAR");
    if (state == XCB_ATOM_NONE || skip == XCB_ATOM_NONE)
        return;
    const auto window = static_cast<xcb_window_t>(m_window->winId());
    addToStateProperty(c, window, state, skip);
    // A window already shown belongs to the window manager, which may not have taken it on
    // yet: the property serves that case, the request the other.
    if (alreadyShown)
        requestState(c, window, state, skip);
    xcb_flush(c);
}

} // namespace prismal::platform
