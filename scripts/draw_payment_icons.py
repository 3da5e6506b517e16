#!/usr/bin/env python3
"""Draws the demo edition's pictures of the pay methods
(resources/icons/payment/*.png, named in filenames.xml there) and of the
PAYBACK loyalty programme (resources/icons/shared/loyaltypartner_payback.png):
plain cards and symbols, smoothed at their edges. Run from the repository
root; existing files are overwritten."""
import math, os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pngwrite import png  # noqa: E402

W, H = 96, 60
SAMPLES = 4


def rounded_box(x, y, x0, y0, x1, y1, r):
    """Whether (x, y) lies in the box with rounded corners."""
    if x < x0 or x > x1 or y < y0 or y > y1:
        return False
    cx = min(max(x, x0 + r), x1 - r)
    cy = min(max(y, y0 + r), y1 - r)
    return math.hypot(x - cx, y - cy) <= r


def smooth(shape):
    """A pixel function from shape(x, y) -> colour or None, averaged over
    SAMPLES x SAMPLES points of every pixel."""
    def pixel(px, py):
        acc = [0.0, 0.0, 0.0, 0.0]
        for sy in range(SAMPLES):
            for sx in range(SAMPLES):
                c = shape(px + (sx + 0.5) / SAMPLES, py + (sy + 0.5) / SAMPLES)
                if c is None:
                    continue
                a = c[3] if len(c) > 3 else 255
                for i in range(3):
                    acc[i] += c[i] * a
                acc[3] += a
        n = SAMPLES * SAMPLES
        if acc[3] == 0:
            return (0, 0, 0, 0)
        return (acc[0] / acc[3], acc[1] / acc[3], acc[2] / acc[3], acc[3] / n)
    return pixel


def card(colour, extra):
    """A card with a shadowed edge; extra(x, y) draws on it (or None)."""
    def shape(x, y):
        if not rounded_box(x, y, 2, 2, W - 3, H - 3, 7):
            if rounded_box(x, y, 3, 4, W - 2, H - 1, 7):
                return (0, 0, 0, 60)
            return None
        c = extra(x, y)
        return c if c is not None else colour
    return shape


def chip(x, y):
    if rounded_box(x, y, 12, 20, 28, 34, 3):
        return (222, 186, 90)
    return None


def credit_card(colour, band):
    def extra(x, y):
        c = chip(x, y)
        if c:
            return c
        if 42 <= y <= 46 and 12 <= x <= 80:
            return band
        if 50 <= y <= 52 and 12 <= x <= 50:
            return band
        return None
    return card(colour, extra)


def generic_card():
    def extra(x, y):
        if 12 <= y <= 22:
            return (40, 40, 48)
        if 32 <= y <= 36 and 12 <= x <= 60:
            return (255, 255, 255)
        if rounded_box(x, y, 66, 32, 84, 46, 3):
            return (222, 186, 90)
        return None
    return card((110, 130, 160), extra)


def cash():
    def extra(x, y):
        d = math.hypot(x - W / 2, y - H / 2)
        if 12 <= d <= 15:
            return (235, 245, 225)
        if rounded_box(x, y, 8, 8, W - 9, H - 9, 4) and not rounded_box(x, y, 10, 10, W - 11, H - 11, 3):
            return (235, 245, 225)
        return None
    return card((70, 150, 90), extra)


def bank():
    def extra(x, y):
        white = (250, 250, 250)
        # Roof, columns and base of a bank building.
        if 12 <= y <= 22 and abs(x - W / 2) <= (y - 10) * 2.2:
            return white
        if 25 <= y <= 42 and any(abs(x - c) <= 3 for c in (32, 44, 52, 64)):
            return white
        if 44 <= y <= 49 and 24 <= x <= 72:
            return white
        return None
    return card((60, 100, 150), extra)


def invoice():
    def shape(x, y):
        paper = rounded_box(x, y, 24, 3, 72, H - 4, 2)
        if not paper:
            if rounded_box(x, y, 26, 5, 74, H - 2, 2):
                return (0, 0, 0, 60)
            return None
        if 10 <= y <= 13 and 30 <= x <= 56:
            return (60, 100, 150)
        for row in (20, 27, 34, 41):
            if row <= y <= row + 2 and 30 <= x <= 66:
                return (170, 170, 170)
        if 48 <= y <= 51 and 48 <= x <= 66:
            return (60, 100, 150)
        return (255, 255, 255)
    return shape


def parcel():
    def shape(x, y):
        if not rounded_box(x, y, 22, 8, 74, 54, 3):
            if rounded_box(x, y, 24, 10, 76, 56, 3):
                return (0, 0, 0, 60)
            return None
        if abs(x - 48) <= 3 or 24 <= y <= 28:
            return (225, 200, 150)
        return (185, 135, 80)
    return shape


ICONS = [
    ("Barzahlung bei Abholung", "cash.png", cash()),
    ("Kreditkarte", "creditcard.png", generic_card()),
    ("Visa", "visa.png", credit_card((30, 60, 140), (235, 190, 60))),
    ("Mastercard", "mastercard.png", credit_card((60, 60, 70), (230, 110, 40))),
    ("Lastschrift", "debit.png", bank()),
    ("Rechnung", "invoice.png", invoice()),
    ("Nachnahme", "cashondelivery.png", parcel()),
]

folder = "resources/icons/payment"
for _, file_name, shape in ICONS:
    png(os.path.join(folder, file_name), W, H, smooth(shape))

with open(os.path.join(folder, "filenames.xml"), "w", encoding="utf-8") as f:
    f.write('<?xml version="1.0" encoding="UTF-8"?>\n')
    f.write("<!-- The pictures of the pay methods, by the name the ordering details\n"
            "     give them. Drawn by scripts/draw_payment_icons.py. -->\n")
    f.write("<payment_icons>\n")
    for name, file_name, _ in ICONS:
        f.write(' <method name="%s" icon="%s"/>\n' % (name, file_name))
    f.write("</payment_icons>\n")


# The loyalty programme: a blue card with a row of points.
LW, LH = 160, 60


def payback(x, y):
    if not rounded_box(x, y, 2, 2, LW - 3, LH - 3, 9):
        if rounded_box(x, y, 3, 4, LW - 2, LH - 1, 9):
            return (0, 0, 0, 60)
        return None
    for i, r in enumerate((6, 8, 10, 12, 14)):
        cx = 24 + i * 27 + r / 2
        if math.hypot(x - cx, y - LH / 2) <= r:
            return (255, 255, 255) if i < 4 else (255, 200, 40)
    return (0, 70, 160)


png("resources/icons/shared/loyaltypartner_payback.png", LW, LH, smooth(payback))
