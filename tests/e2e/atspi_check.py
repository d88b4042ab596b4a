#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# Reads the running program over the desktop's accessibility bus, as a screen reader does:
# every focusable control of the main window, the value-entry dialog in each mode and the
# picker has a name, unique in its window; the swatch's description follows a slider; the
# picker's scroll bars give pixels. Drives the program only through the bus's actions and the
# keyboard. Usage: atspi_check.py (inside the session the program runs in).
import subprocess
import time

import pyatspi
from atspi_lib import (application, by_name, check_names, descendants, fail, focusable, log,
                       wait_for, window)


def press(node):
    node.queryAction().doAction(0)


def key(*keys):
    subprocess.run(["xdotool", "key", *keys], check=True)
    time.sleep(0.2)


main = wait_for("main window on the bus", lambda: window("Prismal"))
check_names(main, 38)

swatch = by_name(main, "Current colour")
if swatch.description != "#000000":
    fail(f"the swatch describes {swatch.description!r} at start")
by_name(main, "Red slider").queryValue().currentValue = 171
wait_for("swatch description after the slider", lambda: swatch.description == "#AB0000")
log("main window: the swatch's description follows the red slider")

# The value-entry dialog in each mode: choose the notation, Enter Values, check, Escape.
for option, caption, fields in (("RGB Values", "RGB", 3), ("HEX Values", "HEX", 3),
                                ("CMYK Values", "CMYK", 4)):
    press(by_name(main, option))
    wait_for(f"{option} checked",
             lambda: by_name(main, option).getState().contains(pyatspi.STATE_CHECKED))
    press(by_name(main, "Enter Values"))
    dialog = wait_for(f"{caption} dialog", lambda: window(caption))
    check_names(dialog, fields + 1)
    key("Escape")
    wait_for(f"{caption} dialog gone", lambda: window(caption) is None)
    main = wait_for("main window back", lambda: window("Prismal"))

press(by_name(main, "From Screen"))
picker = wait_for("picker", lambda: window("Active Window Color Conversion"))
check_names(picker, 9)
for name in ("Window height", "Window width"):
    value = by_name(picker, name).queryValue()
    # In pixels: within a 1280 x 1024 screen (in twips it would be thousands).
    if not 0 < value.currentValue <= 1280 or not value.maximumValue <= 1280:
        fail(f"{name} reads {value.currentValue} of {value.maximumValue}, not pixels")
log("picker: the scroll bars read in pixels")
press(by_name(picker, "Copy The Selected Color"))
wait_for("main window after the picker", lambda: window("Prismal"))
log("all windows named")
