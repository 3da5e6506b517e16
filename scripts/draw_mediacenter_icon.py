#!/usr/bin/env python3
"""Draws the demo edition's logo of the partner's media center
(resources/icons/shared/icon_Mediacenter.png): a cloud over a magenta
rounded square, with a photo frame in it. Run from the repository root; an
existing file is overwritten."""
import math, os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pngwrite import png  # noqa: E402


W = H = 64


def in_rounded_square(x, y, margin, radius):
    lo, hi = margin, W - 1 - margin
    cx = min(max(x, lo + radius), hi - radius)
    cy = min(max(y, lo + radius), hi - radius)
    return math.hypot(x - cx, y - cy) <= radius


def in_cloud(x, y):
    blobs = [(22, 30, 9), (33, 24, 12), (44, 31, 8), (32, 33, 9)]
    if any(math.hypot(x - bx, y - by) <= r for bx, by, r in blobs):
        return True
    return 22 <= x <= 44 and 30 <= y <= 39


def pixel(x, y):
    if not in_rounded_square(x, y, 2, 12):
        return (0, 0, 0, 0)
    # The photo frame inside the cloud: a white border around a small
    # landscape (sky, sun, hill).
    if 25 <= x <= 41 and 27 <= y <= 38:
        if x in (25, 41) or y in (27, 38):
            return (226, 0, 116, 255)
        if math.hypot(x - 37, y - 31) <= 2.2:
            return (250, 200, 40, 255)
        if y >= 35 - (x - 25) * 0.25:
            return (90, 160, 70, 255)
        return (150, 200, 240, 255)
    if in_cloud(x, y):
        return (255, 255, 255, 255)
    # The square: magenta, a little lighter towards the top.
    t = y / H
    return (int(236 - 30 * t), int(40 - 30 * t), int(140 - 20 * t), 255)


png("resources/icons/shared/icon_Mediacenter.png", W, H, pixel)
