#!/usr/bin/env python3
"""Draws the demo pictures of the cart page's recommendation panel
(resources/icons/xselling/: the gift icon, the product-group symbols and the
state pictures of its buttons and of the cart page's order button) and the button pictures of the panel's
test fixture (tests/fixtures/products/xselling/startscreen/). Run from the
repository root; existing files are overwritten."""
import math, os, struct, zlib


def png(path, w, h, pixel):
    """Writes an RGBA PNG; pixel(x, y) answers (r, g, b, a)."""
    raw = bytearray()
    for y in range(h):
        raw.append(0)
        for x in range(w):
            raw.extend(bytes(pixel(x, y)))
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xffffffff)
    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    data += chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b"")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as out:
        out.write(data)


def mix(a, b, t):
    return tuple(int(a[i] + (b[i] - a[i]) * t) for i in range(len(a)))


def rounded(x, y, w, h, r):
    cx = min(max(x, r), w - 1 - r)
    cy = min(max(y, r), h - 1 - r)
    return math.hypot(x - cx, y - cy) <= r


def button(path, w, h, top, bottom, arrow):
    """A rounded button with a vertical gradient and a white arrow."""
    def pixel(x, y):
        if not rounded(x, y, w, h, 6):
            return (0, 0, 0, 0)
        ax, ay = w - 22, h / 2
        if arrow and abs(y - ay) <= (x - ax) * -0.9 + 7 and x >= ax - 1 and x <= ax + 8:
            return (255, 255, 255, 255)
        if 14 <= x <= w - 34 and abs(y - h / 2) <= 1:
            return (255, 255, 255, 230)
        return mix(top, bottom, y / (h - 1)) + (255,)
    png(path, w, h, pixel)


def symbol(path, colour, shape):
    """A product-group symbol: a coloured disc with a white sign."""
    size = 96
    def pixel(x, y):
        d = math.hypot(x - 47.5, y - 47.5)
        if d > 46:
            return (0, 0, 0, 0)
        if shape == "book" and (20 <= x <= 46 or 50 <= x <= 76) and 26 <= y <= 70:
            return (255, 255, 255, 255)
        if shape == "frame" and 22 <= x <= 74 and 26 <= y <= 70 and not (30 <= x <= 66 and 34 <= y <= 62):
            return (255, 255, 255, 255)
        if shape == "photo" and 24 <= x <= 72 and 30 <= y <= 66:
            if math.hypot(x - 48, y - 48) <= 11:
                return colour + (255,)
            return (255, 255, 255, 255)
        if shape == "gift" and 24 <= x <= 72 and 36 <= y <= 72:
            if abs(x - 48) <= 3 or abs(y - 50) <= 3:
                return (220, 40, 40, 255)
            return (255, 255, 255, 255)
        return mix(colour, (40, 40, 40), d / 120) + (255,)
    png(path, size, size, pixel)


def gift(path):
    size = 101
    def pixel(x, y):
        if 12 <= x <= 88 and 36 <= y <= 92:
            if abs(x - 50) <= 5 or abs(y - 62) <= 5:
                return (210, 30, 40, 255)
            return (196, 200, 208, 255)
        if 8 <= x <= 92 and 26 <= y <= 36:
            return (210, 30, 40, 255) if abs(x - 50) <= 5 else (170, 175, 185, 255)
        for cx in (38, 62):
            if abs(math.hypot(x - cx, y - 18) - 9) <= 2.5:
                return (210, 30, 40, 255)
        return (0, 0, 0, 0)
    png(path, size, size, pixel)


def picture(path, w, h, colour, margin):
    """A product picture with a transparent margin around it."""
    def pixel(x, y):
        if x < margin or y < margin or x >= w - margin or y >= h - margin:
            return (0, 0, 0, 0)
        return mix(colour, (255, 255, 255), (x - margin) / (w - 2 * margin) * 0.5) + (255,)
    png(path, w, h, pixel)


demo = "resources/icons/xselling/"
for state, shade in (("a", 0), ("b", 30), ("c", -30)):
    def tint(c):
        return tuple(max(0, min(255, v + shade)) for v in c)
    button(demo + "but_d03_searchcat_01_%s.png" % state, 150, 28, tint((90, 130, 190)), tint((40, 80, 140)), True)
    button(demo + "but_d03_crossell_01_%s.png" % state, 150, 28, tint((230, 120, 40)), tint((190, 70, 20)), True)
    button(demo + "cros2prem_%s.png" % state, 150, 28, tint((120, 160, 60)), tint((70, 110, 30)), True)
    button(demo + "but_d03_order_01_%s.png" % state, 180, 36, tint((70, 150, 60)), tint((30, 100, 30)), True)
symbol(demo + "symb_prodcat_fb_01", (200, 80, 30), "book")
symbol(demo + "symb_prodcat_deko_01", (60, 110, 170), "frame")
symbol(demo + "symb_prodcat_df_01", (70, 140, 70), "photo")
symbol(demo + "symb_prodcat_fg_01", (170, 60, 120), "gift")
gift(demo + "icon_gift.png")

fixture = "tests/fixtures/products/xselling/startscreen/"
picture(fixture + "book_a.png", 300, 200, (200, 80, 30), 20)
picture(fixture + "small_a.png", 60, 40, (60, 110, 170), 5)
png(fixture + "clear_a.png", 40, 30, lambda x, y: (0, 0, 0, 0))
picture(fixture + "plain", 50, 50, (70, 140, 70), 0)
