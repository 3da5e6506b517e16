#!/usr/bin/env python3
"""Draws the demo edition's icons of the web-album pages' album tree:
resources/icons/sorter/accept.png (the "Alle Bilder" item: a green tick in
a round badge) and resources/icons/shared/folder_closed.PNG (an album: a
closed yellow folder). Run from the repository root; existing files are
overwritten."""
import math, os, struct, zlib


def png(path, w, h, pixel):
    """pixel(x, y) -> (r, g, b, a) with components 0..255."""
    rows = bytearray()
    for y in range(h):
        rows.append(0)
        for x in range(w):
            rows.extend(bytes(max(0, min(255, int(v))) for v in pixel(x, y)))
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xffffffff)
    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    data += chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b"")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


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
