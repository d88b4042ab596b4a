#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# Sets the colour with the main window's sliders over AT-SPI, opens the CMYK summary's context
# menu with the command given (a right click), chooses "Print Colour..." with the keys, and
# reads the window: every control named once, the CMYK for Ghostscript's default profile (transicc -t1 -b gives
# 58.3566 0 100 0 for 114,200,5), the gamut warning, the two swatches; then a change of the
# colour followed live. Usage: print_colour_check.py RIGHT_CLICK_COMMAND
import shlex
import subprocess
import sys
import time

from atspi_lib import by_name, check_names, descendants, fail, log, text_of, wait_for, window


def set_colour(main, red, green, blue):
    for name, value in (("Red slider", red), ("Green slider", green), ("Blue slider", blue)):
        by_name(main, name).queryValue().currentValue = value
    swatch = by_name(main, "Current colour")
    want = f"#{red:02X}{green:02X}{blue:02X}"
    wait_for(f"the swatch at {want}", lambda: swatch.description == want)


main = wait_for("main window on the bus", lambda: window("Prismal"))
set_colour(main, 114, 200, 5)

subprocess.run(shlex.split(sys.argv[1]), check=True)
# The menu takes the keyboard as it opens; its last entry is ours. Qt's own entries of a line
# edit's menu are not on the bus, so the menu is worked with the keys, as a keyboard user does.
time.sleep(0.5)
subprocess.run(["xdotool", "key", "Up"], check=True)
time.sleep(0.2)
subprocess.run(["xdotool", "key", "Return"], check=True)
frame = wait_for("Print Colour window", lambda: window("Print Colour"))
check_names(frame, 10)

cmyk = by_name(frame, "ICC CMYK")
wait_for("the ICC CMYK of 114,200,5",
         lambda: text_of(cmyk) == "C 58.4 %  M 0.0 %  Y 100.0 %  K 0.0 %")


# The gamut label is read out by its text: "⚠ Out of gamut: the press cannot print …".
def gamut(start):
    return next((node for node in descendants(frame) if node.name.startswith(start)), None)


warning = wait_for("the gamut warning", lambda: gamut("\u26a0 Out of gamut"))
if "\u0394E" in warning.name:
    fail(f"the verdict repeats the difference of the print: {warning.name!r}")
by_name(frame, "Difference of the print (\u0394E 2000):")  # the figure's own caption, once
if by_name(frame, "Current colour").description != "#72C805":
    fail("the window's own swatch does not show the current colour")
proof = by_name(frame, "Soft proof").description
if len(proof) != 7 or not proof.startswith("#") or proof == "#72C805":
    fail(f"the soft proof reads {proof!r}")
log(f"print colour: 58.4,0.0,100.0,0.0, out of gamut, proof {proof}")

# The window follows the main window's colour while it is open.
set_colour(main, 255, 255, 255)
wait_for("the ICC CMYK of white", lambda: text_of(cmyk) == "C 0.0 %  M 0.0 %  Y 0.0 %  K 0.0 %")
wait_for("in gamut for white", lambda: gamut("In gamut"))
log("print colour: follows the colour")
