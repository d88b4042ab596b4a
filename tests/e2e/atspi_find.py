#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# Finds a control of a running program by its accessible name over the accessibility bus, as a
# screen reader would, and prints the middle of its extents in screen pixels: "X Y". The end-
# to-end tests click there instead of repeating the windows' layout.
#   atspi_find.py PID WINDOW NAME [FX FY]   the control NAME in the showing window WINDOW
#   atspi_find.py PID --list                every showing window's named controls
# FX and FY (default 0.5) place the point within the extents, as fractions of their width and
# height. Waits up to 10 seconds for the control to show; exits 1 when it does not.
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402


def application(pid):
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is not None and app.get_process_id() == pid:
            return app
    return None


def showing(node):
    try:
        return node.get_state_set().contains(Atspi.StateType.SHOWING)
    except gi.repository.GLib.Error:
        return False


def walk(node, depth=0):
    """The showing nodes under node, depth first."""
    if node is None or depth > 12:
        return
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is not None and showing(child):
            yield child
            yield from walk(child, depth + 1)


def windows(app):
    for i in range(app.get_child_count()):
        window = app.get_child_at_index(i)
        if window is not None and showing(window):
            yield window


def find(pid, window_name, name, fx, fy):
    app = application(pid)
    if app is None:
        return None
    for window in windows(app):
        if window.get_name() != window_name:
            continue
        for node in walk(window):
            if node.get_name() == name:
                box = node.get_extents(Atspi.CoordType.SCREEN)
                if box.width > 0 and box.height > 0:
                    return (box.x + int(box.width * fx), box.y + int(box.height * fy))
    return None


def main():
    pid = int(sys.argv[1])
    if sys.argv[2] == "--list":
        app = application(pid)
        for window in windows(app) if app else []:
            for node in walk(window):
                box = node.get_extents(Atspi.CoordType.SCREEN)
                print("%s\t%s\t%s\t%d,%d %dx%d" % (window.get_name(), node.get_role_name(),
                                                    node.get_name(), box.x, box.y,
                                                    box.width, box.height))
        return 0
    window_name, name = sys.argv[2], sys.argv[3]
    fx, fy = (float(sys.argv[4]), float(sys.argv[5])) if len(sys.argv) > 5 else (0.5, 0.5)
    deadline = time.monotonic() + 10
    while True:
        centre = find(pid, window_name, name, fx, fy)
        if centre is not None:
            print("%d %d" % centre)
            return 0
        if time.monotonic() > deadline:
            print("no showing control named %r in %r" % (name, window_name), file=sys.stderr)
            return 1
        time.sleep(0.2)


sys.exit(main())
