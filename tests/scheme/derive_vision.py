#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Derives the colour-vision simulation from first principles, in plain double precision.

It starts from the values the papers publish as inputs: the display's RGB-to-XYZ matrix and
the Smith-Pokorny cone fundamentals (XYZ to LMS) that Vienot, Brettel and Mollon (1999) give,
and the CIE 1931 2-degree colour-matching values of the monochromatic anchors that Brettel,
Vienot and Mollon (1997) use for tritanopes (485 nm and 660 nm). From them it works out the
reduction planes and prints the simulated colours that tests/scheme/test_colourvision.cpp
expects, so the program's own constants are checked against a separate derivation.
"""


def mul(a, b):
    return [[sum(a[i][k] * b[k][j] for k in range(3)) for j in range(3)] for i in range(3)]


def apply(m, v):
    return [sum(m[i][k] * v[k] for k in range(3)) for i in range(3)]


def inverse(m):
    (a, b, c), (d, e, f), (g, h, i) = m
    det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g)
    return [[(e * i - f * h) / det, (c * h - b * i) / det, (b * f - c * e) / det],
            [(f * g - d * i) / det, (a * i - c * g) / det, (c * d - a * f) / det],
            [(d * h - e * g) / det, (b * g - a * h) / det, (a * e - b * d) / det]]


def cross(a, b):
    return [a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]]


RGB_TO_XYZ = [[40.9568, 35.5041, 17.9167],
              [21.3389, 70.6743, 7.98680],
              [1.86297, 11.4620, 91.2367]]
XYZ_TO_LMS = [[0.15514, 0.54312, -0.03286],
              [-0.15514, 0.45684, 0.03286],
              [0.0, 0.0, 0.01608]]
CMF_485 = [0.057950, 0.169300, 0.616200]
CMF_660 = [0.164900, 0.061000, 0.000010]

RGB_TO_LMS = mul(XYZ_TO_LMS, RGB_TO_XYZ)
LMS_TO_RGB = inverse(RGB_TO_LMS)
WHITE = apply(RGB_TO_LMS, [1.0, 1.0, 1.0])
BLUE = apply(RGB_TO_LMS, [0.0, 0.0, 1.0])

# Protanopes and deuteranopes: one plane through black, white, blue and yellow of the display.
# The lost cone's response is the combination of the other two that keeps white and blue.
def solve2(a1, b1, c1, a2, b2, c2):
    det = a1 * b2 - a2 * b1
    return (c1 * b2 - c2 * b1) / det, (a1 * c2 - a2 * c1) / det

PROTAN = solve2(WHITE[1], WHITE[2], WHITE[0], BLUE[1], BLUE[2], BLUE[0])   # L = p M + q S
DEUTAN = solve2(WHITE[0], WHITE[2], WHITE[1], BLUE[0], BLUE[2], BLUE[1])   # M = p L + q S

A485 = apply(XYZ_TO_LMS, CMF_485)
A660 = apply(XYZ_TO_LMS, CMF_660)


def linear(c):
    c /= 255.0
    return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4


def encode(v):
    v = min(max(v, 0.0), 1.0)
    s = v * 12.92 if v <= 0.0031308 else 1.055 * v ** (1 / 2.4) - 0.055
    return int(s * 255.0 + 0.5)


def simulate(mode, rgb):
    lin = [linear(c) for c in rgb]
    if mode == "greyscale":
        y = 0.2126 * lin[0] + 0.7152 * lin[1] + 0.0722 * lin[2]
        out = [y, y, y]
    else:
        l, m, s = apply(RGB_TO_LMS, lin)
        if mode == "protanopia":
            l = PROTAN[0] * m + PROTAN[1] * s
        elif mode == "deuteranopia":
            m = DEUTAN[0] * l + DEUTAN[1] * s
        else:
            # Two half-planes through the neutral axis: the 485 nm one for stimuli on its
            # side of the neutral axis (more M than white has, for their L), else 660 nm.
            anchor = A485 if m * WHITE[0] - l * WHITE[1] >= 0 else A660
            n = cross(WHITE, anchor)
            s = -(n[0] * l + n[1] * m) / n[2]
        out = apply(LMS_TO_RGB, [l, m, s])
    return out, [encode(v) for v in out]


if __name__ == "__main__":
    print("RGB to LMS:")
    for row in RGB_TO_LMS:
        print("   ", ", ".join("%.6g" % v for v in row))
    print("protanopia: L = %.6f M + %.6f S" % PROTAN)
    print("deuteranopia: M = %.6f L + %.6f S" % DEUTAN)
    print("white LMS", ["%.6f" % v for v in WHITE])
    print("485 nm LMS", ["%.8f" % v for v in A485])
    print("660 nm LMS", ["%.8f" % v for v in A660])
    for mode in ("protanopia", "deuteranopia"):
        k = PROTAN if mode == "protanopia" else DEUTAN
        reduce = [[0, k[0], k[1]], [0, 1, 0], [0, 0, 1]] if mode == "protanopia" else \
            [[1, 0, 0], [k[0], 0, k[1]], [0, 0, 1]]
        full = mul(LMS_TO_RGB, mul(reduce, RGB_TO_LMS))
        print(mode, "in linear RGB:")
        for row in full:
            print("   ", ", ".join("%.6f" % v for v in row))
    colours = [(0, 0, 0), (255, 255, 255), (255, 0, 0), (0, 255, 0), (0, 0, 255),
               (255, 255, 0), (0, 128, 0), (51, 102, 153), (119, 119, 119)]
    for mode in ("protanopia", "deuteranopia", "tritanopia", "greyscale"):
        for c in colours:
            lin, out = simulate(mode, c)
            print("%-12s %-16s -> %-16s linear %s" % (mode, c, tuple(out),
                                                        ", ".join("%.6f" % v for v in lin)))
