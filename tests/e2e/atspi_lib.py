# SPDX-License-Identifier: MIT
# What the scripts that read the program over the accessibility bus share: finding its windows
# and controls by name, waiting for what the program does, and failing with what the bus shows.
import subprocess
import sys
import time

import pyatspi


def log(text):
    print("atspi: " + text, file=sys.stderr, flush=True)


def fail(text):
    log("FAIL: " + text)
    try:  # what the bus showed then, for the log
        for frame in application() or []:
            log(f"  window {frame.name!r} showing: "
                f"{frame.getState().contains(pyatspi.STATE_SHOWING)}")
    except Exception as error:
        log(f"  (no windows to list: {error})")
    subprocess.run(["import", "-window", "root", "/tmp/prismal-atspi-fail.png"], check=False)
    sys.exit(1)


def wait_for(what, probe, seconds=20):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        try:
            found = probe()
        except Exception:  # the tree changes under us while windows come and go
            found = None
        if found:
            return found
        time.sleep(0.2)
    fail("no " + what)


def application():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "prismal":
            return app
    return None


def window(title):
    for frame in application() or []:
        if frame is not None and frame.name == title and frame.getState().contains(
                pyatspi.STATE_SHOWING):
            return frame
    return None


def descendants(node, into_choices=True):
    for child in node:
        if child is None:
            continue
        yield child
        if into_choices or child.getRole() != pyatspi.ROLE_COMBO_BOX:
            yield from descendants(child, into_choices)


def by_name(frame, name):
    for node in descendants(frame):
        if node.name == name:
            return node
    fail(f"{frame.name}: no control named {name!r}")


def focusable(frame):
    # A combo box's list holds its choices, which are not controls of their own.
    return [node for node in descendants(frame, into_choices=False)
            if node.getState().contains(pyatspi.STATE_FOCUSABLE)
            and node.getState().contains(pyatspi.STATE_SHOWING)]


def check_names(frame, at_least):
    controls = focusable(frame)
    names = [node.name for node in controls]
    unnamed = [pyatspi.Accessible.getRoleName(n) for n in controls if not n.name]
    if unnamed:
        fail(f"{frame.name}: unnamed controls: {unnamed}")
    twice = sorted({n for n in names if names.count(n) > 1})
    if twice:
        fail(f"{frame.name}: names given twice: {twice}")
    if len(controls) < at_least:
        fail(f"{frame.name}: only {len(controls)} focusable controls, expected {at_least}")
    log(f"{frame.name}: {len(controls)} focusable controls, each named once")


def text_of(node):
    return node.queryText().getText(0, -1)
