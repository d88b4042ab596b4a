#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# A stand-in for the desktop's notification service on a private session bus: writes one line
# per Notify call to the file given, "SUMMARY WIDTHxHEIGHT CHANNELS RRGGBB" (the colour of the
# image's first pixel), and prints READY once it owns its name.
#   fake_notifications.py FILE
import sys

import dbus
import dbus.service
from dbus.mainloop.glib import DBusGMainLoop
from gi.repository import GLib

NAME = "org.freedesktop.Notifications"


class Notifications(dbus.service.Object):
    def __init__(self, bus, record):
        super().__init__(bus, "/org/freedesktop/Notifications")
        self.record = record
        self.last = 0

    @dbus.service.method(NAME, in_signature="susssasa{sv}i", out_signature="u")
    def Notify(self, app, replaces, icon, summary, body, actions, hints, timeout):
        image = hints.get("image-data")
        described = "no-image"
        if image is not None:
            width, height, stride, alpha, bits, channels, data = image
            first = bytes(data[:3]).hex().upper()
            described = f"{width}x{height} {channels} {first}"
        with open(self.record, "a") as out:
            out.write(f"{summary} {described}\n")
        self.last += 1
        return self.last

    @dbus.service.method(NAME, out_signature="as")
    def GetCapabilities(self):
        return ["body"]

    @dbus.service.method(NAME, out_signature="ssss")
    def GetServerInformation(self):
        return ["fake", "prismal-tests", "1", "1.2"]


DBusGMainLoop(set_as_default=True)
bus = dbus.SessionBus()
name = dbus.service.BusName(NAME, bus)
service = Notifications(bus, sys.argv[1])
print("READY", flush=True)
GLib.MainLoop().run()
