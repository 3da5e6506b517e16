#!/usr/bin/env python3
"""Draws the demo edition's logo of the locr photo service
(resources/icons/shared/icon_locr.png): a map pin over a green circle.
Run from the repository root; an existing file is overwritten."""
import math, os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pngwrite import png  # noqa: E402


W = H = 64


def pixel(x, y):
    cx, cy = W / 2, H / 2
    # The pin: a round head with a hole and a point below it.
    hx, hy, hr = cx, 24, 13
    d = math.hypot(x - hx, y - hy)
    in_head = d <= hr
    in_point = 24 <= y <= 52 and abs(x - cx) <= hr * (52 - y) / 28
    if (in_head or in_point) and d > 5:
        return (220, 40, 40, 255)
    if d <= 5:
        return (255, 255, 255, 255)
    if math.hypot(x - cx, y - cy) <= 30:
        return (70, 160, 60, 255)
    return (0, 0, 0, 0)


png("resources/icons/shared/icon_locr.png", W, H, pixel)
