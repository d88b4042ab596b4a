#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# Sends Super+Shift+P through XTEST for each line read, and prints the time (nanoseconds, the
# same clock as `date +%s%N`) at which the press left for the X server. One process for every
# press, so that no program start enters the figures.
import ctypes
import sys
import time

x11 = ctypes.CDLL("libX11.so.6")
xtst = ctypes.CDLL("libXtst.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
x11.XFlush.argtypes = [ctypes.c_void_p]
x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
display = x11.XOpenDisplay(None)
keys = [x11.XKeysymToKeycode(display, sym) for sym in (0xffeb, 0xffe1, ord("p"))]
for _ in sys.stdin:
    for key in keys:
        xtst.XTestFakeKeyEvent(display, key, 1, 0)
    x11.XSync(display, 0)
    sent = time.time_ns()
    for key in reversed(keys):
        xtst.XTestFakeKeyEvent(display, key, 0, 0)
    x11.XSync(display, 0)
    print(sent, flush=True)
