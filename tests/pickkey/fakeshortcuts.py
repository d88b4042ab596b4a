#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# A stand-in for the desktop's global shortcuts portal, on the private bus the test gives it:
# the real ones (KDE's, GNOME's) need their whole desktop. It writes what it was asked to
# WORKDIR/calls, one line a call, and takes the test's orders on org.example.Control.
# Usage: fakeshortcuts.py MODE WORKDIR
#   bind        host registry, version 2, binds the key as "Shift+Meta+P"
#   version1    as KDE Plasma 5.27: no host registry, version 1 (no ConfigureShortcuts), and
#               the binding answered with no shortcut listed (its user gives the key later)
#   refuse      the user cancels the binding
#   silent      confirms CreateSession and never answers it
#   none        the portal is there, without global shortcuts (as on sway)
import sys

import dbus
import dbus.mainloop.glib
import dbus.service
from gi.repository import GLib

mode, workdir = sys.argv[1], sys.argv[2]
SHORTCUTS = "org.freedesktop.portal.GlobalShortcuts"
REQUEST = "org.freedesktop.portal.Request"
SESSION = "org.freedesktop.portal.Session"

dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
bus = dbus.SessionBus()
loop = GLib.MainLoop()
objects = []
sessions = []


def record(line):
    with open(workdir + "/calls", "a") as out:
        out.write(line + "\n")


class Request(dbus.service.Object):
    @dbus.service.signal(REQUEST, signature="ua{sv}")
    def Response(self, code, results):
        pass


class Session(dbus.service.Object):
    @dbus.service.method(SESSION)
    def Close(self):
        record("Close")

    @dbus.service.signal(SESSION, signature="a{sv}")
    def Closed(self, details):
        pass


def request(sender, token):
    path = "/org/freedesktop/portal/desktop/request/%s/%s" % (
        sender[1:].replace(".", "_"), token)
    made = Request(bus, path)
    objects.append(made)
    return made, path


def later(action):
    GLib.timeout_add(30, lambda: action() and False)


class Portal(dbus.service.Object):
    @dbus.service.method("org.freedesktop.DBus.Properties", in_signature="ss", out_signature="v")
    def Get(self, interface, name):
        if interface != SHORTCUTS or mode == "none":
            raise dbus.exceptions.DBusException(
                "No such interface", name="org.freedesktop.DBus.Error.UnknownInterface")
        return dbus.UInt32(1 if mode == "version1" else 2, variant_level=1)

    @dbus.service.method("org.freedesktop.host.portal.Registry", in_signature="sa{sv}")
    def Register(self, app_id, options):
        if mode == "version1":
            raise dbus.exceptions.DBusException(
                "No such method", name="org.freedesktop.DBus.Error.UnknownMethod")
        record("Register " + app_id)

    @dbus.service.method(SHORTCUTS, in_signature="a{sv}", out_signature="o",
                         sender_keyword="sender")
    def CreateSession(self, options, sender):
        record("CreateSession")
        made, path = request(sender, options["handle_token"])
        session_path = "/org/freedesktop/portal/desktop/session/%s/%s" % (
            sender[1:].replace(".", "_"), options["session_handle_token"])
        sessions.append(Session(bus, session_path))
        if mode != "silent":
            later(lambda: made.Response(dbus.UInt32(0),
                                        {"session_handle": dbus.String(session_path)}))
        return dbus.ObjectPath(path)

    @dbus.service.method(SHORTCUTS, in_signature="oa(sa{sv})sa{sv}", out_signature="o",
                         sender_keyword="sender")
    def BindShortcuts(self, session, shortcuts, parent, options, sender):
        for shortcut_id, details in shortcuts:
            record("BindShortcuts %s %s|%s" % (shortcut_id, details["description"],
                                               details["preferred_trigger"]))
        made, path = request(sender, options["handle_token"])
        if mode == "refuse":
            later(lambda: made.Response(dbus.UInt32(1), {}))
        elif mode == "version1":
            later(lambda: made.Response(dbus.UInt32(0), {"shortcuts": dbus.Array(
                [], signature="(sa{sv})")}))
        else:
            bound = dbus.Array([dbus.Struct((
                dbus.String("pick"),
                {"description": dbus.String("Pick a colour anywhere on the screen", variant_level=1),
                 "trigger_description": dbus.String("Shift+Meta+P", variant_level=1)}))],
                signature="(sa{sv})")
            later(lambda: made.Response(dbus.UInt32(0), {"shortcuts": bound}))
        return dbus.ObjectPath(path)

    @dbus.service.method(SHORTCUTS, in_signature="osa{sv}")
    def ConfigureShortcuts(self, session, parent, options):
        record("ConfigureShortcuts")

    @dbus.service.signal(SHORTCUTS, signature="osta{sv}")
    def Activated(self, session, shortcut_id, timestamp, options):
        pass


class Control(dbus.service.Object):
    @dbus.service.method("org.example.Control", in_signature="ss")
    def Activate(self, shortcut_id, token):
        options = {"activation_token": dbus.String(token, variant_level=1)} if token else {}
        portal.Activated(dbus.ObjectPath(sessions[-1].__dbus_object_path__), shortcut_id,
                         dbus.UInt64(1), dbus.Dictionary(options, signature="sv"))

    @dbus.service.method("org.example.Control")
    def CloseSession(self):
        sessions[-1].Closed(dbus.Dictionary({}, signature="sv"))

    @dbus.service.method("org.example.Control")
    def Quit(self):
        GLib.idle_add(loop.quit)


portal = Portal(bus, "/org/freedesktop/portal/desktop")
control = Control(bus, "/control")
name = dbus.service.BusName("org.freedesktop.portal.Desktop", bus)
control_name = dbus.service.BusName("org.example.Control", bus)
print("READY", flush=True)
loop.run()
