#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# Prints the text of the tool tip a program shows, as the accessibility bus reports it: the
# tool tip window itself, not the widget's stored text. Waits up to the given seconds for it.
# Usage: atspi_tooltip.py APPLICATION_NAME [SECONDS]
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402


def tooltip(node, depth=0):
    if node is None or depth > 8:
        return None
    if node.get_role() == Atspi.Role.TOOL_TIP:
        return node.get_name()
    for i in range(node.get_child_count()):
        found = tooltip(node.get_child_at_index(i), depth + 1)
        if found is not None:
            return found
    return None


def main():
    name = sys.argv[1]
    deadline = time.monotonic() + float(sys.argv[2] if len(sys.argv) > 2 else 10)
    while time.monotonic() < deadline:
        desktop = Atspi.get_desktop(0)
        for i in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(i)
            if app is not None and app.get_name() == name:
                text = tooltip(app)
                if text:
                    print(text)
                    return 0
        time.sleep(0.2)
    print("no tool tip from " + name, file=sys.stderr)
    return 1


sys.exit(main())
