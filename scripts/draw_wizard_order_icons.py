#!/usr/bin/env python3
"""Draws the pictures of the order wizard's closing CD pages
(resources/icons/wizard/): the banner "headline" above the hand-in picture
and "cd_in_tasche.png", a disc going into the photo order bag. Run from the
repository root; existing files are overwritten.

The banner is a JPEG: this script writes it as PNG to the path given as its
first argument (default /tmp/headline.png); the committed headline.jpg is
that picture saved by Qt (QImage::save, quality 90)."""
import math, os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pngwrite import png  # noqa: E402


def mix(a, b, t):
    t = max(0.0, min(1.0, t))
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(len(a)))


WIZARD = "resources/icons/wizard/"
ORANGE = (200, 80, 30, 255)
DARK = (60, 60, 60, 255)

# The banner: the edition's orange fading to dark grey, three tilted photo
# prints on the right and a bright line below.
def headline(x, y):
    w, h = 520, 70
    if y >= h - 4:
        return (240, 240, 240, 255)
    base = mix(ORANGE, DARK, x / w)
    for i, (cx, cy, angle, colour) in enumerate(((380, 34, -0.2, (70, 130, 190)), (430, 36, 0.12, (90, 160, 80)),
                                                  (478, 33, -0.05, (220, 180, 60)))):
        dx, dy = x - cx, y - cy
        u = dx * math.cos(angle) + dy * math.sin(angle)
        v = -dx * math.sin(angle) + dy * math.cos(angle)
        if abs(u) <= 24 and abs(v) <= 19:
            if abs(u) <= 20 and abs(v) <= 15:
                return mix(colour + (255,), (255, 255, 255, 255), (v + 15) / 60)
            return (250, 250, 250, 255)
    return base

out = sys.argv[1] if len(sys.argv) > 1 else "/tmp/headline.png"
png(out, 520, 70, headline)

# The bag: a light brown paper bag with a window, and a silver disc half
# inside it, coming in from above.
def bag(x, y):
    w, h = 260, 220
    left, right, top, bottom = 40, 220, 90, 210
    # The disc: centre above the bag's mouth; only its part above the mouth
    # and in front of the back wall shows.
    cx, cy, r = 130, 92, 62
    d = math.hypot(x - cx, y - cy)
    in_bag = left <= x <= right and top <= y <= bottom
    if d <= r and y < top + 6:
        if d <= 9:
            return (0, 0, 0, 0)
        if d <= 20:
            return (200, 200, 205, 255)
        shine = 0.5 + 0.5 * math.sin(math.atan2(y - cy, x - cx) * 3)
        return mix((175, 180, 190, 255), (240, 242, 248, 255), shine)
    if in_bag:
        if y < top + 6:
            return (150, 110, 70, 255)
        if 70 <= x <= 190 and 130 <= y <= 185:
            if 74 <= x <= 186 and 134 <= y <= 181:
                return (225, 235, 240, 255)
            return (120, 90, 55, 255)
        return mix((215, 180, 130, 255), (190, 150, 100, 255), (y - top) / (bottom - top))
    if left + 4 <= x <= right + 4 and top + 4 <= y <= bottom + 4:
        return (0, 0, 0, 60)
    return (0, 0, 0, 0)

png(WIZARD + "cd_in_tasche.png", 260, 220, bag)
