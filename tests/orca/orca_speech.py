#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# Drives the program by the keyboard while Orca listens, and compares what Orca said at each
# stop with the table below (STEPS). Usage: orca_speech.py PATH_TO_PRISMAL PATH_TO_LINEWINDOW,
# inside orca.sh's session (SPEECH_LOG names Orca's debug log). PRISMAL_ORCA_RECORD=1 only
# prints what was heard.
import os
import re
import subprocess
import sys
import tempfile
import time

# The viewer's keys, as its description gives them.
VIEWER_KEYS = (
    "Arrow keys move the read point by one pixel of the image, Shift with an arrow key by ten; "
    "Home and End move it to the image's left and right edges, Page Up and Page Down to its top "
    "and bottom; Enter or Space picks the colour at the read point, as a double-click picks the "
    "colour under the pointer; L shows or hides the loupe. The mouse wheel scrolls the image up "
    "and down, Shift with the wheel left and right; a drag with the middle button, or with the "
    "left one while Space is held, pans it. ] and [ (or Ctrl with the wheel) read the average "
    "of a larger or smaller square, up to 31 pixels across; M switches between the average of "
    "the light and of the sRGB values")

FOREIGN = "line-me"
# The splash, titled for the screen reader; its OK has the focus.
SPLASH = ["Prismal dialog Copyright © 2026 Larkwell Visit Larkwell at www.larkwell.example",
          "OK push button"]
SPEECH_LOG = os.environ["SPEECH_LOG"]
# Orca is done with a stop once it has said nothing more for this long.
QUIET = 0.8
RECORD = bool(os.environ.get("PRISMAL_ORCA_RECORD"))
# An utterance: "SPEECH OUTPUT: 'text'" then its voice. The echo of a pressed key has a space
# before the voice ("'tab ' {"): that is Orca naming our own key press, not the program.
UTTERANCE = re.compile(r"SPEECH OUTPUT: '(.*?)'( ?)(?:voice=\w+)?\{'established'", re.S)


def log(text):
    print("orca: " + text, file=sys.stderr, flush=True)


def heard_since(offset):
    """The program's utterances logged since offset, each without its closing full stop (Orca
    adds one before a pause, or not, as the next utterance comes)."""
    try:
        with open(SPEECH_LOG, "rb") as file:
            file.seek(offset)
            text = file.read().decode("utf-8", "replace").replace("\r\n", "\n")
    except FileNotFoundError:  # Orca has not started writing yet
        return []
    heard = [m.group(1).removesuffix(".") for m in UTTERANCE.finditer(text) if not m.group(2)]
    # The window to capture is another program's: the window manager gives it the focus now and
    # then as our windows come and go, and Orca names it.
    return [utterance for utterance in heard if utterance != FOREIGN]


def log_size():
    try:
        return os.path.getsize(SPEECH_LOG)
    except OSError:
        return 0


def matches(utterance, wanted):
    """An utterance as wanted; a wanted text ending in "…" is a beginning (the scheme options'
    contrast figures, which are not what these stops are about)."""
    if wanted.endswith("…"):
        return utterance.startswith(wanted[:-1])
    return utterance == wanted


def same(heard, wanted):
    return len(heard) == len(wanted) and all(map(matches, heard, wanted))


def said(heard, wanted, exact):
    if exact:
        return same(heard, wanted)
    return same(heard[-len(wanted):], wanted) if wanted else True


def wait_heard(offset, wanted, exact, seconds):
    """Waits until what was said since offset is wanted, then until Orca has been quiet for a
    moment (what comes late belongs to this stop too); returns everything said."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline and not said(heard_since(offset), wanted, exact):
        time.sleep(0.1)
    count, quiet_since = -1, time.monotonic()
    while time.monotonic() - quiet_since < QUIET:
        heard = heard_since(offset)
        if len(heard) != count:
            count, quiet_since = len(heard), time.monotonic()
        time.sleep(0.1)
    return heard_since(offset)


def keys(*names):
    subprocess.run(["xdotool", "key", "--delay", "150", *names], check=True)


failures = []
PROGRAM = []


def stop(what, key_names, wanted, seconds=10):
    """One stop: the keys, then what Orca should say. One key: exactly the utterances wanted;
    several: the last utterances (Orca speaks the stops passed on the way). None: only
    recorded."""
    offset = log_size()
    if key_names:
        keys(*key_names)
    exact = len(key_names) <= 1
    if RECORD or wanted is None:
        heard = wait_heard(offset, ["(nothing)"], True, 3)
        log(f"     {what}: {heard!r}")
    else:
        heard = wait_heard(offset, wanted, exact, seconds)
        if said(heard, wanted, exact):
            log(f"ok   {what}: {heard!r}")
        else:
            failures.append(what)
            log(f"FAIL {what}: heard {heard!r}, expected {'' if exact else '... '}{wanted!r}")


def main():
    program, linewindow = sys.argv[1], sys.argv[2]
    PROGRAM.append(program)
    if not said(wait_heard(0, ["Screen reader on"], False, 60), ["Screen reader on"], False):
        try:
            with open(SPEECH_LOG, encoding="utf-8", errors="replace") as file:
                last = file.read().splitlines()[-5:]
        except FileNotFoundError:
            last = []
        log("Orca did not start; its last words: " + " | ".join(last))
        sys.exit(1)
    # The window the picker captures: 200 x 120 pixels of #0AC805, row 37 #0BC805.
    line = subprocess.Popen([linewindow, FOREIGN], stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)
    subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", f"^{FOREIGN}$"],
                   stdout=subprocess.DEVNULL, check=False, timeout=30)
    app = subprocess.Popen([program], stdout=open(os.environ["E2E_LOG"], "w"),
                           stderr=subprocess.STDOUT)
    try:
        # The splash, titled for the screen reader; its OK has the focus.
        stop("splash", [], SPLASH, 30)
        # PRISMAL_ORCA_STEPS=N: only the first N stops, to look into one.
        for step in STEPS[:int(os.environ.get("PRISMAL_ORCA_STEPS", len(STEPS)))]:
            if callable(step):
                step()
            else:
                stop(*step)
        app.terminate()
        app.wait(10)
        # The Contrast window, as the desktop entry's action opens it.
        app = subprocess.Popen([program, "--contrast-window"],
                               stdout=open(os.environ["E2E_LOG"], "a"), stderr=subprocess.STDOUT)
        for step in CONTRAST_STEPS:
            stop(*step)
        app.terminate()
        app.wait(10)
        # The Compose window, as the desktop entry's action opens it.
        app = subprocess.Popen([program, "--compose-window"],
                               stdout=open(os.environ["E2E_LOG"], "a"), stderr=subprocess.STDOUT)
        for step in COMPOSE_STEPS:
            stop(*step)
        # The menus, the pick overlay and Print Colour, in a run of their own.
        app.terminate()
        app.wait(10)
        app = subprocess.Popen([program], stdout=open(os.environ["E2E_LOG"], "a"),
                               stderr=subprocess.STDOUT)
        for step in MENU_STEPS + PRINT_STEPS:
            step() if callable(step) else stop(*step)
        app.terminate()
        app.wait(10)
        # The Colours window as a user opens it (Ctrl+H), on a history and palettes of its own.
        app = start_with_empty_colours(program)
        for step in COLOURS_STEPS:
            if callable(step):
                step()
            else:
                stop(*step)
    finally:
        for overlay in OVERLAY:
            overlay.terminate()
            overlay.wait(10)
        app.terminate()
        app.wait(10)
        line.terminate()
        line.wait(10)
    if failures:
        log(f"{len(failures)} stops not heard right: {', '.join(failures)}")
        sys.exit(1)


def ends_with(what, key_names, wanted):
    """A stop whose key first makes Orca say where the focus went back to: only the last
    utterances are compared."""
    def step():
        offset = log_size()
        keys(*key_names)
        heard = wait_heard(offset, wanted, False, 10)
        if said(heard, wanted, False):
            log(f"ok   {what}: {heard!r}")
        else:
            failures.append(what)
            log(f"FAIL {what}: heard {heard!r}, expected ... {wanted!r}")
    return step


def held_arrow():
    """A held arrow key: eight moves in a quarter of a second are spoken fewer times than eight,
    the last one always."""
    offset = log_size()
    subprocess.run(["xdotool", "key", "--delay", "30", *["Right"] * 8], check=True)
    wanted = ["#0AC805, x 9, y 1"]
    heard = wait_heard(offset, wanted, False, 10)
    if said(heard, wanted, False) and len(heard) < 8:
        log(f"ok   viewer, held arrow: {heard!r}")
    else:
        failures.append("viewer, held arrow")
        log(f"FAIL viewer, held arrow: heard {heard!r}, expected fewer than 8 ending {wanted!r}")


def bring_line_window_up():
    """The user brings the window to capture to the front while the picker waits."""
    time.sleep(1)
    subprocess.run(["xdotool", "search", "--name", f"^{FOREIGN}$", "windowactivate", "--sync"],
                   check=False)


OVERLAY = []


def start_overlay():
    """prismal --pick beside the windows; waits for its overlay to be up and named."""
    offset = log_size()
    OVERLAY.append(subprocess.Popen([PROGRAM[0], "--pick"], stdout=subprocess.DEVNULL,
                                    stderr=subprocess.DEVNULL))
    subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", "^Pick a Colour$"],
                   stdout=subprocess.DEVNULL, check=False, timeout=30)
    # Orca names the overlay as it takes the focus, later on a busy machine: the stops that
    # follow must not hear that.
    deadline = time.monotonic() + 10
    while time.monotonic() < deadline and not any(
            u.startswith("Pick a colour from the screen") for u in heard_since(offset)):
        time.sleep(0.1)
    time.sleep(1)


ENTER_VALUES = ["Enter Values push button",
                "Calculate the entered values based on the selected value of RGB, HEX, or CMYK"]
PICKER = "Active Window Color Conversion dialog Window Width :  Current Selected Color"
ABOUT = ("About Prismal dialog Prismal version 1.5 for Windows 95/NT Another fine product from"
         " Larkwell Web address www.larkwell.example")

# What Orca says at each stop: (what, keys, utterances). One key: exactly these utterances;
# several keys (passing stops on the way): the last utterances are these.
STEPS = [
    # The main window: each field once, as name, role and whole value.
    ("main window, Red", ["Return"], ["Prismal frame", "Red text", "000"]),
    ("Green", ["Tab"], ["Green text", "000 selected"]),
    ("Hex red", ["Tab", "Tab"], ["Hex red text", "00 selected"]),
    ("HEX summary", ["Tab", "Tab", "Tab", "Tab"], ["HEX summary text", "#000000 selected"]),
    # Its description names the key that opens the Print Colour window.
    ("CMYK summary, empty", ["Tab"], ["CMYK summary text", "Ctrl+Shift+K opens Print Colour"]),
    ("swatch", ["Tab"], ["Current colour image", "#000000"]),
    ("Cyan, one character", ["Tab", "Tab"], ["Cyan percent text", "0 selected"]),
    # A context menu says its first item as it opens.
    ("context menu", ["Menu"], ["Cut\tCtrl+X"]),
    # Closed, it says where the focus went back to.
    ("menu closed", ["Escape"], ["Prismal", "Cyan percent text", "0 selected"]),
    ("RGB Values", ["Tab"] * 6,
     ["RGB Values", "not selected radio button", "Set this as the value to convert to HEX and CMYK"]),
    ("RGB Values chosen", ["space"], ["selected"]),
    # The value-entry dialog in each mode: empty fields by name on their first focus.
    ("Enter Values", ["Tab"], ENTER_VALUES),
    ("RGB dialog", ["space"], ["RGB dialog", "Convert RGB push button"]),
    ("RGB Red, empty", ["Tab"], ["Red text"]),
    ("RGB Blue, empty", ["Tab", "Tab"], ["Blue text"]),
    ("back from RGB", ["Escape"], ["Prismal frame"] + ENTER_VALUES),
    ("HEX Values", ["shift+Tab", "Down"],
     ["HEX Values", "selected radio button", "Select this as the value to convert to RGB and CMYK"]),
    ("HEX dialog", ["Tab", "space"], ["HEX dialog", "Convert HEX push button"]),
    ("HEX red, the name before the label", ["Tab"], ["HEX red text"]),
    ("back from HEX", ["Escape"], ["Prismal frame"] + ENTER_VALUES),
    ("CMYK Values", ["shift+Tab", "Down"],
     ["CMYK Values", "selected radio button", "Select this as the value to convert to RGB and HEX"]),
    ("CMYK dialog", ["Tab", "space"], ["CMYK dialog", "Convert CMYK push button"]),
    ("CMYK Cyan, empty", ["Tab"], ["Cyan text"]),
    ("CMYK Black, empty", ["Tab", "Tab", "Tab"], ["Black text"]),
    ("back from CMYK", ["Escape"], ["Prismal frame"] + ENTER_VALUES),
    # About: its texts read as it opens.
    ("About button", ["Tab"] * 4, ["About push button"]),
    ("About", ["space"], [ABOUT, "OK push button"]),
    ("back from About", ["Escape"], ["Prismal frame", "About push button"]),
    ("From Screen", ["Tab"] * 4, ["From Screen push button"]),
    # The scheme's frame named once, as the focus enters it; not again on each arrow key.
    ("scheme", ["Tab"], ["Background, Text, and Link Colors panel", "Active Link",
                         "not selected radio button", "Active Link on background…"]),
    ("scheme Down", ["Down"], ["Visited Link", "selected radio button",
                               "Visited Link on background…"]),
    ("back to From Screen", ["shift+Tab"], ["From Screen push button"]),
    # The picker, with a captured image; the viewer by its keys.
    ("picker", ["space"], [PICKER, "Copy The Selected Color push button",
                           "Copies the value of the current color to the selected color"]),
    ("Grab", ["shift+Tab"], ["Grab Active Window push button",
                             "Get a screen shot of the active window"]),
    # The picker hides for the capture; the window to capture is in front.
    ("grabbing", ["space"], []),
    bring_line_window_up,
    ("captured", [], [PICKER, "Grab Active Window push button",
                      "Get a screen shot of the active window"], 20),
    ("Current color", ["Tab", "Tab"], ["Current color image"]),
    ("viewer", ["Tab"], ["Captured image image", "#0AC805, x 0, y 0. " + VIEWER_KEYS]),
    ("viewer Right", ["Right"], ["#0AC805, x 1, y 0"]),
    ("viewer Down", ["Down"], ["#0AC805, x 1, y 1"]),
    held_arrow,
    # The sample's size, as it changes; back to the one pixel the later stops read.
    ("viewer ]", ["bracketright"], ["3 × 3 average"]),
    ("viewer [", ["bracketleft"], ["One pixel"]),
    ("Selected color", ["Tab"], ["Selected color image"]),
    ("Help button", ["Tab"], ["Help push button"]),
    ("Window height", ["Tab"], ["Window height scroll bar 372", "pixels"]),
    ("Window height Right", ["Right"] * 8, ["373"]),
    ("Window height Left", ["Left"] * 8, ["372"]),
    # Help: its title first and once.
    ("help", ["shift+Tab", "space"], ["How to use Screen Capture dialog", "Help text",
                                      "How to use Screen Capture"]),
    ("help OK", ["Tab"], ["OK push button"]),
    ("back from help", ["Escape"], [PICKER, "Help push button"]),
    # The pick overlay from the command line: its sample size and each colour added, spoken.
    start_overlay,
    # The overlay's own name may come first, when Orca took its focus late.
    ends_with("overlay ]", ["bracketright"], ["3 × 3 average"]),
    ("overlay add", ["shift+Return"], ["Added #…"]),
    ("overlay add again", ["shift+space"], ["Added #…"]),
    ("overlay take back", ["BackSpace"], ["Removed #…"]),
    ("overlay cancelled", ["Escape"], None),
]

# The Contrast window: its first field, the ratio and verdicts said once when the pair changes,
# each verdict a stop of Tab, and a suggestion's button saying what it does.
CONTRAST_STEPS = [
    ("contrast window", [], ["Contrast frame", "layered pane", "Colours panel", "Text text",
                             "#000000", "A colour in any notation: #RRGGBB, rgb(), hsl(), "
                             "oklch(), a name. Enter takes it"], 30),
    # Said once for the change, whatever was typed on the way.
    ("contrast, a text typed", ["ctrl+a", "numbersign", "7", "7", "7", "Return"],
     ["Contrast 4.47:1. Passes AA large text, UI components and graphics. Fails AA normal text, "
      "AAA normal text, AAA large text"]),
    ("contrast ratio", ["Tab"] * 11, ["Contrast (WCAG 2.2) panel", "Contrast ratio 4.47:1 label"]),
    ("contrast AA verdict", ["Tab"], ["AA normal text (4.5:1): fails label"]),
    ("contrast AAA verdict", ["Tab"], ["AAA normal text (7:1): fails label"]),
    ("contrast suggestion", ["Tab"] * 6,
     ["Text #767676 passes AA, 4.5:1 push button",
      "Keeps the colour's hue and chroma (OKLCH) and changes its lightness only"]),
    # Applied, the pair passes: the list that replaces the button takes the focus and says so.
    ("contrast suggestion applied", ["Return"],
     ["The pair passes AA normal text. label"]),
]

# The Compose window opens on the current colour, black: a grey, whose hue turns are greys.
SWATCH_KEYS = ("Enter makes it the current colour; drag it to a palette; its context menu copies "
               "it as any notation; the arrow keys, Home and End move along the row")
COMPOSE_STEPS = [
    ("compose window", [], ["Compose frame", "Made from panel", "Rule: combo box",
                            "Complementary"], 30),
    # The new row said once it is made; the rules passed on the way may be dropped.
    ("compose, a rule change", ["End", "Up", "Up", "Up"],
     ["Monochromatic: #000000, #5D5D5D, #3D3D3D, #1F1F1F, #060606. #000000 is a grey, with no "
      "hue: turning the hue gives greys of its lightness"]),
    ("compose swatch", ["Tab", "Tab"], ["Monochromatic 2 #5D5D5D image", SWATCH_KEYS]),
    ("compose swatch taken", ["Return"], ["#5D5D5D is the current colour"]),
]

def line_window_under_pointer():
    """The window to capture at a known place, the pointer in it: the overlay reads #0AC805
    there, at x 160, y 200."""
    subprocess.run(["xdotool", "search", "--name", f"^{FOREIGN}$", "windowmove", "--sync",
                    "100", "100", "windowactivate", "--sync"], check=False)
    subprocess.run(["xdotool", "mousemove", "160", "200"], check=False)


# The overlay's keys, as its description gives them.
OVERLAY_KEYS = (
    "Click, Enter or Space picks; the arrow keys move one pixel, Shift with them ten. ] and [ "
    "average a larger or smaller square, a drag averages a rectangle, M switches between the "
    "average of the light and of the sRGB values. Shift with a click, Enter or Space adds the "
    "colour and goes on; Backspace takes the last back; Ctrl+S keeps the colours as a palette; E "
    "takes the palette of the screen; Escape cancels")

# The swatch's context menu: our keys said with their entries, Copy As said to be a menu (and
# left closed as the menu opens); Pick from Screen opens the overlay, which says its colour and
# pixel under the arrows, and Escape brings the focus back to the swatch; a Copy As entry and a
# paste say what they did. A fresh run: black, and nothing on the clipboard.
MENU_STEPS = [
    line_window_under_pointer,
    ("again: splash", [], ["Prismal dialog Copyright © 2026 Larkwell Visit Larkwell at "
                           "www.larkwell.example", "OK push button"], 30),
    ("again: main window", ["Return"], ["Prismal frame", "Red text", "000"]),
    ("again: swatch", ["Tab"] * 9, ["Current colour image", "#000000"]),
    ("swatch menu: Copy As is a menu, closed", ["Menu"], ["Copy As menu"]),
    ("Paste Colour says its key", ["Down"], ["Paste Colour\tCtrl+Shift+V"]),
    ("History and Palettes says its key", ["Down"], ["History and Palettes…\tCtrl+H"]),
    ("Pick from Screen says its key", ["Down", "Down"], ["Pick from Screen\tCtrl+Shift+P"]),
    ("overlay opened from the menu", ["Return"],
     ["Pick a colour from the screen image", "#0AC805, x 160, y 200. " + OVERLAY_KEYS]),
    ("overlay Right", ["Right"], ["#0AC805, x 161, y 200"]),
    ("overlay Down", ["Down"], ["#0AC805, x 161, y 201"]),
    ("overlay Shift+Right", ["shift+Right"], ["#0AC805, x 171, y 201"]),
    ("overlay cancelled: back to the swatch", ["Escape"],
     ["Prismal frame", "Current colour image", "#000000"]),
    ("Copy As opened", ["Menu", "Right"], ["CSS rgb()\trgb(0 0 0)"]),
    ends_with("Copy As entry says the copy", ["Return"], ["Copied rgb(0 0 0)"]),
    ("Paste Colour says the paste", ["ctrl+shift+v"], ["Pasted #000000"]),
]

# Print Colour opened by its key: the verdict and the difference on opening, on a colour made
# in it and on returning to it; a copy button says the copy, each ink field its name once.
PRINT_STEPS = [
    ("Print Colour opened", ["ctrl+shift+k"],
     ["Print Colour frame", "Profile: combo box", "Artifex CMYK SWOP Profile",
      "Out of gamut: darker than the press can print. Difference of the print (ΔE 2000) 10.6"]),
    ("Simulate paper and black ink", ["Tab"] * 3,
     ["Simulate paper and black ink check box not checked",
      "As printed shows the paper's own white and the press's darkest black"]),
    ("Copy as CSS", ["Tab"] * 2, ["Copy as CSS push button", "Copies cmyk(C% M% Y% K%)"]),
    ("Copy as CSS says the copy", ["space"], ["Copied cmyk(72.3% 67.7% 67.1% 88.6%)"]),
    ("Cyan said once", ["Tab", "Tab"],
     ["Inks typed for the press panel", "Cyan 0.0 % spin button"]),
    ("Magenta said once", ["Tab"], ["Magenta 0.0 % spin button"]),
    ("Use as Current Colour", ["Tab"] * 3,
     ["Use as Current Colour push button",
      "The colour these inks print as becomes the current colour"]),
    ("a colour made here: verdict and difference", ["space"],
     ["Current colour #FFFFFF. In gamut: the press prints this colour as it looks. Difference of "
      "the print (ΔE 2000) 0.0"]),
    ("back to the main window", ["alt+Tab"], ["Prismal frame", "Current colour image", "#FFFFFF"]),
    ("returning to Print Colour", ["alt+Tab"],
     ["Print Colour frame", "Inks typed for the press panel",
      "Use as Current Colour push button",
      "The colour these inks print as becomes the current colour",
      "In gamut: the press prints this colour as it looks. Difference of the print "
      "(ΔE 2000) 0.0"]),
]

def start_with_empty_colours(program):
    """The program on an empty history and no palettes, past its splash."""
    scratch = tempfile.mkdtemp(prefix="colours-", dir=os.environ.get("HOME"))
    env = dict(os.environ, XDG_STATE_HOME=os.path.join(scratch, "state"),
               XDG_DATA_HOME=os.path.join(scratch, "data"))
    app = subprocess.Popen([program], env=env, stdout=open(os.environ["E2E_LOG"], "a"),
                           stderr=subprocess.STDOUT)
    stop("colours: splash", [], SPLASH, 30)
    stop("colours: main window", ["Return"], ["Prismal frame", "Red text", "000"])
    return app


def clipboard(text):
    """The text on the real clipboard, as another program puts it there."""
    subprocess.run(["xclip", "-selection", "clipboard"], input=text.encode(), check=True)


# A palette of Debian's GIMP data, typed whole into the file dialog: its completion list is
# open as Enter is pressed.
GIMP_PALETTE = "/usr/share/gimp/2.0/palettes/Blues.gpl"


def type_text(text):
    subprocess.run(["xdotool", "type", "--delay", "60", text], check=True)


EMPTY_HISTORY = ("No colours yet. Colours you pick, enter, choose or copy are kept here. Colours "
                 "picked, entered, chosen and copied, newest first. Enter uses a colour, Delete "
                 "removes it")
# Orca's own words for Ctrl+V, before the program's.
PASTED = "Pasted contents from clipboard"

# The Colours window, empty and then full: each change said once, by the control that made it,
# which keeps the focus (the next Shift+Tab starts from there).
COLOURS_STEPS = [
    ("colours, empty", ["ctrl+h"], ["Colours frame", "History", "list", EMPTY_HISTORY]),
    ("colours kept", ["Tab"],
     ["Colours kept: 50 spin button", "How many colours the history keeps besides pinned ones"]),
    ("palette chooser, empty", ["Tab"], ["Palette combo box", "No palettes yet"]),
    ("back to the history", ["alt+h"], ["History", "list", EMPTY_HISTORY]),
    lambda: clipboard("#336699"),
    ("history, pasted", ["ctrl+v"], [PASTED, "Added #336699"]),
    lambda: clipboard("#FF0000"),
    ("history, pasted again", ["ctrl+v"], [PASTED, "Added #FF0000"]),
    # The list says the colour selected in it as it gets the focus.
    ("history, its colour on the focus", ["shift+Tab", "Tab"],
     ["History", "List with 2 items", "#336699  Pasted"]),
    ("Pin", ["Tab", "Tab"],
     ["Pin push button", "Keep the selected colour however long the history grows"]),
    ("Pin pressed", ["space"], ["Pinned #336699"]),
    ("Shift+Tab from Pin", ["shift+Tab"],
     ["Use push button", "Make the selected colour the current colour (Enter)"]),
    ("Clear All", ["Tab", "Tab", "Tab"], ["Clear All push button"]),
    # Clear All disables itself: the focus goes on to its undo, not past it.
    ("Clear All pressed", ["space"], ["Undo Clear push button", "Bring back what Clear All removed",
                                      "Cleared 1 colour, pinned ones kept"]),
    ("Undo Clear pressed", ["space"], ["Clear All push button", "Brought back 1 colour"]),
    ("Delete", ["shift+Tab"],
     ["Delete push button", "Remove the selected colour from the history (Delete)"]),
    ("Delete pressed", ["space"], ["Deleted #336699"]),
    # A button's mnemonic presses it and leaves the focus where it was.
    ("Save Scheme as Palette", ["alt+s"], ['Saved the scheme as "Page scheme"']),
    ("Import", ["alt+i"], ["Import Palette dialog Files of type:", "File name: text"]),
    lambda: type_text(GIMP_PALETTE),
    lambda: time.sleep(1),  # the completion list opens
    # Enter with the file dialog's completion list open: the window takes keys again at once.
    ("imported", ["Return"], ["Colours frame", "Delete push button",
                              "Remove the selected colour from the history (Delete)",
                              'Imported "Blues"'], 15),
    ("keys reach the window after Import", ["shift+Tab"],
     ["Pin push button", "Keep the selected colour however long the history grows"]),
    ("palette chooser", ["alt+a"], ["Palette combo box", "Blues"]),
    ("another palette", ["Down"], ["Page scheme"]),
    ("Delete Palette", ["alt+t"], ["alert Prismal", 'Delete the palette "Page scheme" and its file?',
                                   "Yes push button"]),
    ("palette deleted", ["Return"], ["Colours frame", "Palette combo box", "Blues",
                                     'Deleted the palette "Page scheme"']),
]

if __name__ == "__main__":
    main()
