#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# A screenshot portal that misbehaves on purpose, on the private bus the test gives it, for what
# the real desktop's portal cannot be made to do: name a FIFO, stall, vanish.
# Usage: fakeportal.py MODE WORKDIR [URI]
#   respond  answers every Screenshot with URI
#   slow     owns the name but takes 5 s over every other call
#   silent   confirms the request and never answers it; a Close is written to WORKDIR/closed
#   vanish   confirms the request, then leaves the bus
import sys
import time

import dbus
import dbus.mainloop.glib
import dbus.service
from gi.repository import GLib

mode, workdir = sys.argv[1], sys.argv[2]
uri = sys.argv[3] if len(sys.argv) > 3 else ""
REQUEST = "org.freedesktop.portal.Request"

dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
bus = dbus.SessionBus()
loop = GLib.MainLoop()
requests = []


class Request(dbus.service.Object):
    @dbus.service.method(REQUEST)
    def Close(self):
        with open(workdir + "/closed", "a") as out:
            out.write("closed\n")

    @dbus.service.signal(REQUEST, signature="ua{sv}")
    def Response(self, code, results):
        pass


class Portal(dbus.service.Object):
    @dbus.service.method("org.freedesktop.DBus.Properties", in_signature="ss", out_signature="v")
    def Get(self, interface, name):
        if mode == "slow":
            time.sleep(5)
        return dbus.UInt32(1)

    @dbus.service.method("org.freedesktop.portal.Screenshot", in_signature="sa{sv}",
                         out_signature="o", sender_keyword="sender")
    def Screenshot(self, parent, options, sender):
        if mode == "slow":
            time.sleep(5)
        path = "/org/freedesktop/portal/desktop/request/%s/%s" % (
            sender[1:].replace(".", "_"), options["handle_token"])
        request = Request(bus, path)
        requests.append(request)
        if mode == "respond":
            GLib.timeout_add(50, lambda: request.Response(dbus.UInt32(0), {"uri": uri}) and False)
        elif mode == "vanish":
            GLib.timeout_add(100, lambda: loop.quit())
        return dbus.ObjectPath(path)


name = dbus.service.BusName("org.freedesktop.portal.Desktop", bus)
Portal(bus, "/org/freedesktop/portal/desktop")
loop.run()
