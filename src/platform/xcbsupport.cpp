// SPDX-License-Identifier: MIT
#include "xcbsupport.h"

#include <QGuiApplication>
#include <cstring>

namespace prismal::platform::x11 {

namespace {

// Wraps libxcb so that failure comes back as an empty value: a null connection, XCB_ATOM_NONE or
// an empty vector. Callers take the connection from Qt, look up atoms on it and pass those to the
// property reader, which accepts XCB_ATOM_NONE, so a failed look-up needs no check in between.
xcb_atom_t internAtom(xcb_connection_t *c, const char *name, bool onlyIfExists)
{
    if (!c || !name)
        return XCB_ATOM_NONE;
    const auto length = static_cast<uint16_t>(std::strlen(name));
    xcb_generic_error_t *error = nullptr;
    Reply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, onlyIfExists ? 1 : 0, length, name), &error));
    // Runs on success too, when error is still null and std::free does nothing; after a failed
    // request the reply is null instead.
    std::free(error);
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

} // namespace

xcb_connection_t *connection()
{
    auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    if (!app)
        return nullptr;
    auto *x11 = app->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11)
        return nullptr;
    // Qt owns this connection, so callers must not disconnect it.
    xcb_connection_t *c = x11->connection();
    if (!c || xcb_connection_has_error(c))
        return nullptr;
    return c;
}

xcb_atom_t existingAtom(xcb_connection_t *c, const char *name)
{
    return internAtom(c, name, true);
}

xcb_atom_t atom(xcb_connection_t *c, const char *name)
{
    return internAtom(c, name, false);
}

std::vector<xcb_window_t> rootWindows(xcb_connection_t *c)
{
    std::vector<xcb_window_t> roots;
    if (!c)
        return roots;
    const xcb_setup_t *setup = xcb_get_setup(c);
    if (!setup)
        return roots;
    for (xcb_screen_iterator_t it = xcb_setup_roots_iterator(setup); it.rem > 0;
         xcb_screen_next(&it))
        roots.push_back(it.data->root);
    return roots;
}

std::vector<uint32_t> property32(xcb_connection_t *c, xcb_window_t window, xcb_atom_t property,
                                 xcb_atom_t type)
{
    std::vector<uint32_t> values;
    if (!c || window == XCB_WINDOW_NONE || property == XCB_ATOM_NONE)
        return values;
    xcb_generic_error_t *error = nullptr;
    Reply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, property, type, 0, 1024), &error));
    std::free(error);
    // For a property of another type the server answers with the actual type and no data; for a
    // missing one, with type None and format 0. Both stop here.
    if (!reply || reply->type != type || reply->format != 32)
        return values;
    const auto *data = static_cast<const uint32_t *>(xcb_get_property_value(reply.get()));
    const int length = xcb_get_property_value_length(reply.get());
    // The length counts bytes, four to an item: 12 bytes give three values.
    if (data && length > 0)
        values.assign(data, data + length / 4);
    return values;
}

} // namespace prismal::platform::x11
