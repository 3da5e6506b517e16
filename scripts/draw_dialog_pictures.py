#!/usr/bin/env python3
"""Draws the pictures of two of the requester's dialogs:
"icons/quality/seal.png", the seal beside the question that offers premium
quality (a gold rosette with a star and two ribbon tails), and
"icons/wizard/symb_d03_assi_info_02.png", the picture of the editor's first
steps (an open photo book, a photo dragged from a film strip onto its empty
page with the mouse). Run from the repository root; existing files are
overwritten."""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pngwrite import png  # noqa: E402


def mix(a, b, t):
    t = max(0.0, min(1.0, t))
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(len(a)))


def smooth(shade, samples=3):
    """A pixel function averaged over samples x samples points of each pixel;
    shade(x, y) gives an RGBA colour for a point."""
    def pixel(x, y):
        acc = [0.0, 0.0, 0.0, 0.0]
        for sy in range(samples):
            for sx in range(samples):
                c = shade(x + (sx + .5) / samples, y + (sy + .5) / samples)
                a = c[3] / 255.0
                for k in range(3):
                    acc[k] += c[k] * a
                acc[3] += a
        n = samples * samples
        alpha = acc[3] / n
        if alpha <= 0:
            return (0, 0, 0, 0)
        return (acc[0] / acc[3], acc[1] / acc[3], acc[2] / acc[3], 255 * alpha)
    return pixel


CLEAR = (0, 0, 0, 0)
GOLD = (232, 176, 40, 255)
GOLD_DARK = (176, 120, 20, 255)
GOLD_LIGHT = (250, 214, 110, 255)
RED = (190, 40, 40, 255)
RED_DARK = (140, 25, 25, 255)


def star(x, y, cx, cy, outer, inner, points=5):
    """Whether (x, y) lies inside a star of the given radii, one tip up."""
    angle = math.atan2(x - cx, -(y - cy)) % (2 * math.pi / points)
    sector = 2 * math.pi / points
    # The star's edge between a tip (angle 0) and the next notch (sector / 2).
    t = abs(angle - sector / 2) / (sector / 2)
    tip = (0.0, -outer)
    notch = (inner * math.sin(sector / 2), -inner * math.cos(sector / 2))
    ex, ey = mix(notch, tip, t)
    edge = math.hypot(ex, ey)
    return math.hypot(x - cx, y - cy) <= edge


def seal(x, y):
    cx, cy = 55.0, 48.0
    # Two ribbon tails below the rosette, with a notch cut into each end.
    for side in (-1, 1):
        # A band from the centre down and out, 16 pixels wide.
        ax, ay, bx, by = cx + side * 8, cy + 20, cx + side * 26, cy + 58
        dx, dy = bx - ax, by - ay
        length = math.hypot(dx, dy)
        u = ((x - ax) * dx + (y - ay) * dy) / length
        v = (-(x - ax) * dy + (y - ay) * dx) / length
        notch = length - 9 + abs(v) * 1.1
        if 0 <= u <= notch and abs(v) <= 8:
            return RED_DARK if abs(v) > 6.5 else RED
    d = math.hypot(x - cx, y - cy)
    a = math.atan2(y - cy, x - cx)
    scallop = 40 + 3.2 * math.cos(a * 16)
    if d <= scallop:
        if d > scallop - 2.5:
            return GOLD_DARK
        if d <= 29:
            if star(x, y, cx, cy, 21, 9):
                return (255, 255, 255, 255)
            if d > 27:
                return GOLD_DARK
            return mix(GOLD_LIGHT, GOLD, (y - cy + 29) / 58)
        return mix(GOLD, GOLD_LIGHT, 0.5 + 0.5 * math.sin(a * 16))
    return CLEAR


png("resources/icons/quality/seal.png", 110, 110, smooth(seal))


def landscape(u, v):
    """A small beach photo at (u, v) in 0..1."""
    if v < 0.55:
        return mix((120, 170, 230, 255), (190, 220, 245, 255), v / 0.55)
    if v < 0.75 + 0.05 * math.sin(u * 9):
        return (40, 110, 170, 255)
    return (230, 200, 140, 255)


def photo(x, y, left, top, w, h):
    """A photo with a white edge, or None outside it."""
    if left <= x < left + w and top <= y < top + h:
        if left + 3 <= x < left + w - 3 and top + 3 <= y < top + h - 3:
            return landscape((x - left) / w, (y - top) / h)
        return (255, 255, 255, 255)
    return None


def cursor(x, y, tx, ty):
    """The mouse pointer with its tip at (tx, ty), or None outside it."""
    px, py = (x - tx) / 1.6, (y - ty) / 1.6
    outline = [(0, 0), (0, 17), (4, 13), (7, 20), (10, 19), (7, 12), (12, 12)]
    inside = False
    j = len(outline) - 1
    for i in range(len(outline)):
        (xi, yi), (xj, yj) = outline[i], outline[j]
        if (yi > py) != (yj > py) and px < (xj - xi) * (py - yi) / (yj - yi) + xi:
            inside = not inside
        j = i
    if not inside:
        return None
    # A dark edge: points close to the outline's sides.
    for i in range(len(outline)):
        (x0, y0), (x1, y1) = outline[i - 1], outline[i]
        dx, dy = x1 - x0, y1 - y0
        t = max(0, min(1, ((px - x0) * dx + (py - y0) * dy) / (dx * dx + dy * dy)))
        if math.hypot(px - x0 - t * dx, py - y0 - t * dy) < 0.9:
            return (20, 20, 20, 255)
    return (255, 255, 255, 255)


def first_steps(x, y):
    # The pointer drags a photo from the strip below onto the right page.
    tip = cursor(x, y, 236, 132)
    if tip:
        return tip
    dragged = photo(x, y, 196, 96, 56, 42)
    if dragged:
        return dragged[:3] + (220,)
    # The open book: two pages on an orange cover, a shadow below.
    left, top, w, h = 24, 20, 292, 150
    if left - 6 <= x < left + w + 6 and top - 6 <= y < top + h + 6:
        if not (left <= x < left + w and top <= y < top + h):
            return (200, 80, 30, 255)
        mid = left + w / 2
        if abs(x - mid) < 1.5:
            return (150, 150, 150, 255)
        shade = 1 - 0.12 * max(0, 1 - abs(x - mid) / 24)
        paper = tuple(int(c * shade) for c in (250, 250, 246)) + (255,)
        # The left page is done: a large photo and a small one.
        picture = photo(x, y, left + 14, top + 16, 120, 78) or photo(x, y, left + 14, top + 102, 56, 38)
        if picture:
            return picture
        # The right page waits for its photo: a dashed frame.
        fx0, fy0, fx1, fy1 = mid + 16, top + 16, mid + 130, top + 120
        on_frame = (fx0 <= x <= fx1 and fy0 <= y <= fy1
                    and min(x - fx0, fx1 - x, y - fy0, fy1 - y) < 2)
        if on_frame and int((x + y) / 6) % 2 == 0:
            return (200, 80, 30, 255)
        return paper
    if left <= x < left + w + 12 and top + h + 6 <= y < top + h + 12:
        return (0, 0, 0, 50)
    # The film strip of the picture list below the book.
    strip_top = 200
    if 24 <= x < 316 and strip_top <= y < strip_top + 56:
        for i in range(5):
            p = photo(x, y, 32 + i * 57, strip_top + 6, 50, 44)
            if p:
                return p
        return (70, 70, 70, 255)
    return CLEAR


png("resources/icons/wizard/symb_d03_assi_info_02.png", 340, 270, smooth(first_steps, 2))
