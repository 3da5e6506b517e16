#!/usr/bin/env python3
"""Draws the demo edition's icons of the web-album pages' album tree:
resources/icons/sorter/accept.png (the "Alle Bilder" item: a green tick in
a round badge) and resources/icons/shared/folder_closed.PNG (an album: a
closed yellow folder). Run from the repository root; existing files are
overwritten."""
import math, os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pngwrite import png  # noqa: E402


def segment_distance(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - ax - t * dx, py - ay - t * dy)


S = 32


def accept(x, y):
    cx = cy = (S - 1) / 2
    px, py = x + 0.5, y + 0.5
    d = math.hypot(px - cx - 0.5, py - cy - 0.5)
    tick = min(segment_distance(px, py, 8, 16, 14, 23), segment_distance(px, py, 14, 23, 24, 10))
    if tick <= 2.2:
        return (255, 255, 255, 255)
    if d <= 14.5:
        shade = 1.0 - 0.25 * (py / S)
        return (60 * shade, 170 * shade, 60 * shade, 255)
    if d <= 15.5:
        return (30, 110, 30, 255 * (15.5 - d))
    return (0, 0, 0, 0)


def folder(x, y):
    outline = (150, 110, 20, 255)
    # The tab on the upper left, then the body.
    in_tab = 3 <= x <= 13 and 6 <= y <= 9
    in_body = 2 <= x <= 29 and 9 <= y <= 26
    if in_body:
        if x in (2, 29) or y in (9, 26):
            return outline
        shade = 1.0 - 0.3 * ((y - 9) / 17)
        return (250 * shade, 200 * shade, 60 * shade, 255)
    if in_tab:
        if x in (3, 13) or y == 6:
            return outline
        return (240, 185, 50, 255)
    return (0, 0, 0, 0)


png("resources/icons/sorter/accept.png", S, S, accept)
png("resources/icons/shared/folder_closed.PNG", S, S, folder)
