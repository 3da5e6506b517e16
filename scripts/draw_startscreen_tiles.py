#!/usr/bin/env python3
"""Draws the demo start screen's pictures of the side "Fotos & Poster"
(resources/startscreen/): its side button in three states, the tab texts,
and the tiles of premium prints, standard prints, posters, the picture DVD
and the framed picture, and the tile of the landscape photo book (its name
on two lines: on one it runs into the tile's edges), in the style of the other start-screen pictures: a
plain field with a darker edge and white bold lettering (DejaVu Sans Bold,
which the project's scripts install). Run from the repository root; existing
files are overwritten."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pngwrite import png  # noqa: E402
from ttftext import Font, text_block  # noqa: E402

OUT = "resources/startscreen/"
FONT = Font()


def field(name, w, h, colour, lines, size):
    """A field of the colour with a two-pixel darker edge (its outer pixel
    half way between the two) and the lines of white text in its middle."""
    edge = tuple(int(c * 0.72) for c in colour)
    half = tuple((a + b) // 2 for a, b in zip(colour, edge))
    cover = text_block(FONT, lines, size, w, h)

    def pixel(x, y):
        ring = min(x, y, w - 1 - x, h - 1 - y)
        base = half if ring == 0 else edge if ring == 1 else colour
        c = cover[y][x]
        return tuple(base[i] * (1 - c) + 255 * c for i in range(3)) + (255,)

    png(OUT + name, w, h, pixel)


def tab_text(name, text):
    """Black lettering on a transparent 150 x 40 picture, for a tab."""
    cover = text_block(FONT, [text], 14, 150, 40)
    png(OUT + name, 150, 40, lambda x, y: (0, 0, 0, round(255 * cover[y][x])))


# The side button: the blues of the other side buttons.
for suffix, colour in (("", (127, 156, 196)), ("_over", (109, 139, 181)), ("_active", (40, 80, 140))):
    field("side_prints%s.png" % suffix, 187, 170, colour, ["Fotos &", "Poster"], 21)

tab_text("tab_prints.png", "Fotos & Poster")
tab_text("tab_dvd.png", "Bilder-DVD")

field("prints_premium.png", 180, 130, (150, 105, 30), ["Premium-", "Fotos"], 18)
field("prints_standard.png", 180, 130, (60, 115, 75), ["Standard-", "Fotos"], 18)
field("prints_poster.png", 180, 130, (110, 60, 125), ["Poster"], 20)
field("dvd.png", 180, 130, (40, 60, 115), ["Bilder-DVD"], 20)
field("framed.png", 180, 130, (125, 90, 50), ["Bild im", "Rahmen"], 18)
field("book_landscape.png", 180, 130, (140, 100, 40), ["Fotobuch", "A4 quer"], 19)
