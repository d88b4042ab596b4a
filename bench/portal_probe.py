#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# Times the desktop's screenshot portal on its own: one non-interactive Screenshot call, from
# the call to its Response, as milliseconds on one line. For pick_portal.sh.
import sys
import time

import dbus
from dbus.mainloop.glib import DBusGMainLoop
from gi.repository import GLib

DBusGMainLoop(set_as_default=True)
bus = dbus.SessionBus()
token = "probe%d" % int(time.time() * 1000)
sender = bus.get_unique_name()[1:].replace(".", "_")
path = "/org/freedesktop/portal/desktop/request/%s/%s" % (sender, token)
loop = GLib.MainLoop()
result = {}


def response(code, results):
    result["code"] = int(code)
    loop.quit()


bus.add_signal_receiver(response, "Response", "org.freedesktop.portal.Request", None, path)
portal = bus.get_object("org.freedesktop.portal.Desktop", "/org/freedesktop/portal/desktop")
started = time.monotonic()
portal.Screenshot("", {"handle_token": token, "interactive": False},
                  dbus_interface="org.freedesktop.portal.Screenshot")
GLib.timeout_add(10000, loop.quit)
loop.run()
if result.get("code") != 0:
    sys.exit("portal_probe: no screenshot")
print("%.1f" % ((time.monotonic() - started) * 1000))
