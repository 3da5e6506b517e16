#!/usr/bin/env python3
"""Draws the demo edition's headline pictures (resources/icons/head/: the bar
gradient, program and key-account logos, the button states of
icons/head/buttons/), the binding pictures (icons/binding/), the retail
assistant's step pictures (icons/wizard/) and the pictures of the prints
mode's enter dialog from simple shapes. Run from the
repository root; existing files are overwritten."""
import math, os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pngwrite import png  # noqa: E402


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(len(a)))


HEAD = "resources/icons/head/"

# The bar: a vertical gradient from dark grey to the edition's orange line.
png(HEAD + "topbar_gradient.png", 64, 56,
    lambda x, y: mix((70, 70, 70, 255), (40, 40, 40, 255), y / 55) if y < 53 else (200, 80, 30, 255))

# Program logos: a rounded badge with a symbol per product kind.
def logo(path, colour, symbol):
    w, h = 150, 44
    def pixel(x, y):
        inside = (x - 22) ** 2 + (y - 22) ** 2 <= 20 ** 2 or (22 <= x <= w - 6 and 6 <= y <= h - 6)
        if not inside:
            return (0, 0, 0, 0)
        if symbol(x, y):
            return (255, 255, 255, 255)
        return mix(colour + (255,), (30, 30, 30, 255), (x / w) * 0.5)
    png(path, w, h, pixel)

logo(HEAD + "programlogo_sp.png", (200, 80, 30), lambda x, y: (x - 22) ** 2 + (y - 22) ** 2 <= 8 ** 2)
logo(HEAD + "programlogo_fb.png", (40, 110, 180), lambda x, y: 14 <= x <= 30 and 12 <= y <= 32 and x != 22)
logo(HEAD + "programlogo_df.png", (60, 150, 70), lambda x, y: 12 <= x <= 32 and 14 <= y <= 30 and not (15 <= x <= 29 and 17 <= y <= 27))
logo(HEAD + "programlogo_fg.png", (170, 60, 150), lambda x, y: abs(x - 22) + abs(y - 22) <= 10)
png(HEAD + "keyaccountlogo.png", 110, 36,
    lambda x, y: (250, 250, 250, 255) if 4 <= y <= 31 and (x % 22) < 16 else (0, 0, 0, 0))

# Buttons: a rounded square with a white symbol; the states differ in colour.
SYMBOLS = {
    "home": lambda x, y: (y >= 24 and 14 <= x <= 34 and y <= 36) or (y < 24 and abs(x - 24) <= (y - 10) * 1.2 and y >= 10),
    "open": lambda x, y: 12 <= x <= 36 and 16 <= y <= 34 and not (14 <= x <= 34 and 20 <= y <= 32),
    "cart": lambda x, y: (12 <= x <= 36 and 16 <= y <= 28 and not (15 <= x <= 33 and 19 <= y <= 25)) or (x - 17) ** 2 + (y - 33) ** 2 <= 6 or (x - 31) ** 2 + (y - 33) ** 2 <= 6,
    "pricelist": lambda x, y: 14 <= x <= 34 and 12 <= y <= 36 and (y - 12) % 6 < 2,
    "options": lambda x, y: 8 ** 2 <= (x - 24) ** 2 + (y - 24) ** 2 <= 12 ** 2 or (x - 24) ** 2 + (y - 24) ** 2 <= 3 ** 2,
    "update": lambda x, y: (abs(x - 24) <= 3 and 12 <= y <= 30) or (y >= 26 and abs(x - 24) <= 36 - y and y <= 36),
    "help": lambda x, y: 7 ** 2 <= (x - 24) ** 2 + (y - 20) ** 2 <= 10 ** 2 and not (x < 24 and y > 20) or (abs(x - 24) <= 2 and 30 <= y <= 34),
}
STATES = {"normal": (200, 80, 30), "over": (230, 110, 50), "down": (150, 60, 20), "disabled": (140, 140, 140)}
for name, symbol in SYMBOLS.items():
    for state, colour in STATES.items():
        def pixel(x, y, symbol=symbol, colour=colour):
            r = 8
            cx = min(max(x, r + 1), 46 - r)
            cy = min(max(y, r + 1), 46 - r)
            if (x - cx) ** 2 + (y - cy) ** 2 > r * r:
                return (0, 0, 0, 0)
            if symbol(x, y):
                return (255, 255, 255, 255) if state != "disabled" else (210, 210, 210, 255)
            return mix(colour + (255,), (0, 0, 0, 255), y / 48 * 0.3)
        png(HEAD + "buttons/%s_%s.png" % (name, state), 48, 48, pixel)

# Bindings: a book opened ("auf") and closed ("zu") in the binding's colour.
BINDINGS = {"leinen": (170, 150, 110), "hard": (40, 90, 160), "soft": (90, 160, 200), "heft": (220, 220, 220),
            "chrom_leinen": (160, 160, 170), "lederimi": (100, 60, 40)}
for name, colour in BINDINGS.items():
    png("resources/icons/binding/img_%s_zu.png" % name, 120, 150,
        lambda x, y, c=colour: c + (255,) if 20 <= x <= 100 and 10 <= y <= 140 else ((250, 250, 250, 255) if 100 < x <= 104 and 14 <= y <= 136 else (0, 0, 0, 0)))
    png("resources/icons/binding/img_%s_auf.png" % name, 200, 150,
        lambda x, y, c=colour: (c + (255,)) if 6 <= y <= 144 and (x <= 10 or x >= 190 or y >= 140) else ((252, 252, 252, 255) if 10 < x < 190 and 6 <= y < 140 and abs(x - 100) > 1 else (0, 0, 0, 0)))

# Assistant steps: numbered circles (one, two, three dots) and the manual way.
for n in (1, 2, 3):
    def pixel(x, y, n=n):
        d = (x - 16) ** 2 + (y - 16) ** 2
        if d > 15 ** 2:
            return (0, 0, 0, 0)
        for i in range(n):
            cx = 16 + (i - (n - 1) / 2) * 8
            if (x - cx) ** 2 + (y - 16) ** 2 <= 3 ** 2:
                return (255, 255, 255, 255)
        return (200, 80, 30, 255)
    png("resources/icons/wizard/icon_count_0%d.png" % n, 32, 32, pixel)
png("resources/icons/wizard/_fbuch_assi_02.png", 160, 100,
    lambda x, y: (240, 240, 240, 255) if 10 <= x <= 150 and 10 <= y <= 90 and not (abs(x - 80) <= 1) else ((200, 80, 30, 255) if 6 <= x <= 154 and 6 <= y <= 94 else (0, 0, 0, 0)))

# The prints mode's enter dialog: its header (a stack of prints with a green
# tick) and the picture beside the three ways of choosing pictures (a large
# photo for the photo show, a funnel for the assistant, a grid of small
# pictures for the classic choice).
def landscape(u, v):
    """A small photo at (u, v) in 0..1: sky, sun, sea and beach."""
    if (u - 0.75) ** 2 + (v - 0.25) ** 2 <= 0.012:
        return (250, 210, 60, 255)
    if v < 0.55:
        return mix((120, 170, 230, 255), (190, 220, 245, 255), v / 0.55)
    if v < 0.75 + 0.06 * math.sin(u * 9):
        return (40, 110, 170, 255)
    return (230, 200, 140, 255)


def fotoassi_head(x, y):
    tick = abs((y - 30) - (x - 30)) <= 2 and 26 <= x <= 33 or abs((y - 36) + (x - 36)) <= 2 and 33 <= x <= 45
    if tick and 24 <= y <= 40:
        return (60, 150, 70, 255)
    for dx, dy in ((4, 14), (10, 9), (16, 4)):
        if dx <= x < dx + 24 and dy <= y < dy + 18:
            if dx + 1 <= x < dx + 23 and dy + 1 <= y < dy + 17:
                return landscape((x - dx) / 24, (y - dy) / 18)
            return (255, 255, 255, 255)
    return (0, 0, 0, 0)

png(HEAD + "auswassi_01.png", 48, 44, fotoassi_head)


def three_ways(x, y):
    # The photo show: one large photo in a white frame.
    if 30 <= x < 150 and 10 <= y < 80:
        if 34 <= x < 146 and 14 <= y < 76:
            return landscape((x - 34) / 112, (y - 14) / 62)
        return (255, 255, 255, 255)
    # The assistant: many pictures fall into a funnel, few come out.
    for cx, cy in ((66, 96), (84, 104), (104, 98), (116, 106), (90, 128)):
        if cx - 6 <= x < cx + 6 and cy - 5 <= y < cy + 5:
            return landscape((x - cx + 6) / 12, (y - cy + 5) / 10)
    if 90 <= y < 140:
        half = max(45 - (y - 90) * 0.8, 8)
        if half - 4 < abs(x - 90) <= half:
            return (200, 80, 30, 255)
    # The classic choice: a grid of small pictures.
    for row in range(2):
        for col in range(4):
            gx, gy = 22 + col * 36, 156 + row * 30
            if gx <= x < gx + 30 and gy <= y < gy + 24:
                if gx + 1 <= x < gx + 29 and gy + 1 <= y < gy + 23:
                    return landscape((x - gx) / 30, (y - gy) / 24)
                return (255, 255, 255, 255)
    return (0, 0, 0, 0)

png("resources/icons/wizard/symb_d03_fassi_ausw_01.png", 180, 220, three_ways)
