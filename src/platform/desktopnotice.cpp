// SPDX-License-Identifier: MIT
#include "desktopnotice.h"

#include <dbus/dbus.h>

namespace prismal::platform {

namespace {

constexpr const char *kService = "org.freedesktop.Notifications";
constexpr int kWaitMs = 1000;

bool owned(DBusConnection *connection)
{
    DBusError error;
    dbus_error_init(&error);
    const bool has = dbus_bus_name_has_owner(connection, kService, &error) != 0;
    dbus_error_free(&error);
    return has;
}

} // namespace

void noticeOnDesktop(const std::string &summary, const std::string &body)
{
    DBusError error;
    dbus_error_init(&error);
    DBusConnection *connection = dbus_bus_get_private(DBUS_BUS_SESSION, &error);
    dbus_error_free(&error);
    if (!connection)
        return;
    dbus_connection_set_exit_on_disconnect(connection, FALSE);
    if (owned(connection)) {
        DBusMessage *call = dbus_message_new_method_call(kService, "/org/freedesktop/Notifications",
                                                         kService, "Notify");
        const char *app = "Prismal";
        const dbus_uint32_t replaces = 0;
        const char *icon = "example.larkwell.Prismal";
        const char *title = summary.c_str();
        const char *text = body.c_str();
        const dbus_int32_t timeout = -1;
        DBusMessageIter args, actions, hints;
        dbus_message_iter_init_append(call, &args);
        dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &app);
        dbus_message_iter_append_basic(&args, DBUS_TYPE_UINT32, &replaces);
        dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &icon);
        dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &title);
        dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &text);
        dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "s", &actions);
        dbus_message_iter_close_container(&args, &actions);
        dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "{sv}", &hints);
        dbus_message_iter_close_container(&args, &hints);
        dbus_message_iter_append_basic(&args, DBUS_TYPE_INT32, &timeout);
        dbus_message_set_auto_start(call, FALSE);
        dbus_error_init(&error);
        DBusMessage *reply =
            dbus_connection_send_with_reply_and_block(connection, call, kWaitMs, &error);
        dbus_error_free(&error);
        if (reply)
            dbus_message_unref(reply);
        dbus_message_unref(call);
    }
    dbus_connection_close(connection);
    dbus_connection_unref(connection);
}

} // namespace prismal::platform
