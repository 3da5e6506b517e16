#!/usr/bin/env python3
"""Draws the demo edition's pictures of the assistant dialog from simple shapes:
the dialog headers (resources/icons/head/), the help pages' pictures, the
examples of the grouping and selection options (resources/icons/wizard/).
Run from the repository root; existing files are overwritten."""
import math, os, random, shutil, struct, zlib


class Picture:
    def __init__(self, w, h, background=None):
        self.w, self.h = w, h
        self.px = [[background] * w for _ in range(h)]

    def put(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = c

    def fill(self, inside, c):
        for y in range(self.h):
            for x in range(self.w):
                if inside(x + .5, y + .5):
                    self.px[y][x] = c(x, y) if callable(c) else c

    def rect(self, x0, y0, x1, y1, c):
        for y in range(max(0, int(y0)), min(self.h, int(y1))):
            for x in range(max(0, int(x0)), min(self.w, int(x1))):
                self.px[y][x] = c(x, y) if callable(c) else c

    def frame(self, x0, y0, x1, y1, c, width=1):
        self.rect(x0, y0, x1, y0 + width, c)
        self.rect(x0, y1 - width, x1, y1, c)
        self.rect(x0, y0, x0 + width, y1, c)
        self.rect(x1 - width, y0, x1, y1, c)

    def circle(self, cx, cy, r, c):
        self.fill(lambda x, y: math.hypot(x - cx, y - cy) <= r, c)

    def poly(self, pts, c):
        def inside(x, y):
            hit = False
            j = len(pts) - 1
            for i in range(len(pts)):
                (xi, yi), (xj, yj) = pts[i], pts[j]
                if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                    hit = not hit
                j = i
            return hit
        self.fill(inside, c)

    def line(self, x0, y0, x1, y1, w, c):
        dx, dy = x1 - x0, y1 - y0
        length = dx * dx + dy * dy or 1
        def inside(x, y):
            t = max(0, min(1, ((x - x0) * dx + (y - y0) * dy) / length))
            return math.hypot(x - x0 - t * dx, y - y0 - t * dy) <= w / 2
        self.fill(inside, c)

    def blur(self, radius):
        src = [row[:] for row in self.px]
        for y in range(self.h):
            for x in range(self.w):
                acc, n = [0, 0, 0], 0
                for yy in range(y - radius, y + radius + 1):
                    for xx in range(x - radius, x + radius + 1):
                        if 0 <= xx < self.w and 0 <= yy < self.h and src[yy][xx]:
                            for k in range(3):
                                acc[k] += src[yy][xx][k]
                            n += 1
                if n:
                    self.px[y][x] = tuple(a // n for a in acc)

    def map(self, f):
        for y in range(self.h):
            for x in range(self.w):
                if self.px[y][x]:
                    self.px[y][x] = f(self.px[y][x])

    def save(self, path):
        os.makedirs(os.path.dirname(path), exist_ok=True)
        raw = b''.join(b'\x00' + b''.join(struct.pack('4B', *(p + (255,) if p else (0, 0, 0, 0))) for p in row)
                       for row in self.px)
        def chunk(t, d):
            return struct.pack('>I', len(d)) + t + d + struct.pack('>I', zlib.crc32(t + d) & 0xffffffff)
        data = b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', self.w, self.h, 8, 6, 0, 0, 0)) \
            + chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b'')
        with open(path, 'wb') as f:
            f.write(data)


ORANGE = (226, 96, 38)
DARK = (46, 52, 54)
WHITE = (255, 255, 255)
SKY = (126, 184, 228)
SEA = (40, 110, 180)
SAND = (236, 214, 160)
GREEN = (96, 160, 72)


def vertical(top, bottom, h):
    return lambda x, y: tuple(int(top[k] + (bottom[k] - top[k]) * y / max(1, h - 1)) for k in range(3))


def beach(w, h, sun=True):
    p = Picture(w, h)
    p.rect(0, 0, w, h * .55, vertical(SKY, (200, 228, 246), int(h * .55)))
    p.rect(0, h * .55, w, h * .75, SEA)
    p.rect(0, h * .75, w, h, SAND)
    if sun:
        p.circle(w * .78, h * .22, h * .12, (250, 210, 60))
    return p


def book(p, x, y, w, h, cover):
    p.rect(x + 4, y + 4, x + w + 4, y + h + 4, (120, 120, 120))
    p.rect(x, y, x + w, y + h, cover)
    p.rect(x, y, x + w * .08, y + h, tuple(int(c * .7) for c in cover))
    p.rect(x + w * .2, y + h * .2, x + w * .85, y + h * .6, beach(1, 1).px[0][0])
    inner = beach(int(w * .65), int(h * .4))
    for yy in range(inner.h):
        for xx in range(inner.w):
            p.put(int(x + w * .2) + xx, int(y + h * .2) + yy, inner.px[yy][xx])


def calendar(p, x, y, w, h):
    p.rect(x + 4, y + 4, x + w + 4, y + h + 4, (120, 120, 120))
    p.rect(x, y, x + w, y + h, WHITE)
    inner = beach(int(w * .86), int(h * .5))
    for yy in range(inner.h):
        for xx in range(inner.w):
            p.put(int(x + w * .07) + xx, int(y + h * .1) + yy, inner.px[yy][xx])
    for row in range(4):
        for col in range(7):
            cx = x + w * .1 + col * w * .12
            cy = y + h * .68 + row * h * .07
            p.rect(cx, cy, cx + w * .08, cy + h * .04, ORANGE if (row, col) == (1, 3) else (180, 180, 180))
    for i in range(6):
        p.circle(x + w * (.15 + i * .14), y, max(2, w * .025), DARK)


def head(name, draw):
    p = Picture(48, 44)
    draw(p)
    p.save('resources/icons/head/%s.png' % name)


def logo(name, colour):
    p = Picture(150, 44)
    p.circle(22, 22, 18, colour)
    p.poly([(14, 12), (34, 22), (14, 32)], WHITE)
    for i, w in enumerate((100, 80, 90)):
        p.rect(48, 10 + i * 10, 48 + w, 15 + i * 10, colour if i == 0 else (150, 150, 150))
    p.save('resources/icons/head/%s.png' % name)


def example(name, draw, w=64, h=48):
    p = Picture(w, h)
    draw(p)
    p.frame(0, 0, w, h, (90, 90, 90))
    p.save('resources/icons/wizard/%s.png' % name)


def main():
    random.seed(7)
    head('fbaissi_01', lambda p: book(p, 8, 4, 30, 34, ORANGE))
    head('diatxt_d03_kalassi_01', lambda p: calendar(p, 6, 6, 34, 32))
    def prints(p):
        for i, (dx, dy) in enumerate(((4, 12), (12, 8), (20, 4))):
            inner = beach(22, 17, sun=i == 2)
            p.rect(dx - 1, dy - 1, dx + 23, dy + 18, WHITE)
            for yy in range(17):
                for xx in range(22):
                    p.put(dx + xx, dy + yy, inner.px[yy][xx])
    head('fotoassi_01', prints)
    logo('assistentlogo_fb', ORANGE)
    logo('assistentlogo_fg', SEA)
    logo('assistentlogo_df', GREEN)

    help_page = Picture(180, 220)
    book(help_page, 30, 40, 110, 140, ORANGE)
    help_page.save('resources/icons/wizard/helppage.png')
    calendar_page = Picture(180, 220)
    calendar(calendar_page, 25, 40, 130, 150)
    calendar_page.save('resources/icons/wizard/symb_d03_kalassi_01.png')

    # Grouping: three days of a holiday, three events, four file names.
    for day in (1, 2, 3):
        example('symb_komp_tag%d_01' % day, lambda p, d=day: (
            p.rect(0, 0, p.w, p.h, beach(p.w, p.h, sun=d != 2).px and (lambda x, y, b=beach(p.w, p.h, sun=d != 2): b.px[y][x])),
            p.circle(14 + 14 * d, 38, 5, ORANGE)))
    def easter(p):
        p.rect(0, 0, p.w, p.h, vertical((200, 236, 200), GREEN, p.h))
        for i, c in enumerate(((240, 200, 60), (230, 90, 110), (110, 150, 230))):
            p.fill(lambda x, y, cx=14 + i * 18: ((x - cx) / 7) ** 2 + ((y - 30) / 10) ** 2 <= 1, c)
    example('symb_komp_ostern_01', easter)
    example('symb_komp_urlaub_01', lambda p: p.rect(0, 0, p.w, p.h, lambda x, y, b=beach(p.w, p.h): b.px[y][x]))
    def christmas(p):
        p.rect(0, 0, p.w, p.h, vertical((30, 40, 90), (70, 80, 140), p.h))
        p.poly([(32, 6), (50, 40), (14, 40)], (30, 120, 60))
        p.rect(29, 40, 35, 46, (110, 70, 30))
        for (x, y) in ((28, 22), (38, 30), (24, 34), (33, 14)):
            p.circle(x, y, 2, (230, 50, 50))
    example('symb_komp_weihn_01', christmas)
    example('symb_icon_strand_01', lambda p: p.rect(0, 0, p.w, p.h, lambda x, y, b=beach(p.w, p.h): b.px[y][x]), 32, 24)
    def kite(p):
        p.rect(0, 0, p.w, p.h, vertical(SKY, (210, 232, 248), p.h))
        p.poly([(16, 2), (22, 9), (16, 16), (10, 9)], (230, 60, 60))
        p.line(16, 16, 8, 23, 1, DARK)
    example('symb_icon_drache_01', kite, 32, 24)
    def dunes(p):
        p.rect(0, 0, p.w, p.h, vertical(SKY, WHITE, p.h))
        p.fill(lambda x, y: y > 14 + 4 * math.sin(x / 4), SAND)
        p.fill(lambda x, y: y > 19 + 2 * math.sin(x / 3 + 1), (210, 190, 130))
    example('symb_icon_duenen_01', dunes, 32, 24)
    def harbour(p):
        p.rect(0, 0, p.w, p.h, vertical(SKY, WHITE, p.h))
        p.rect(0, 15, p.w, p.h, SEA)
        p.poly([(8, 15), (22, 15), (19, 19), (11, 19)], (140, 80, 40))
        p.line(15, 4, 15, 15, 1, DARK)
        p.poly([(16, 5), (23, 13), (16, 13)], WHITE)
    example('symb_icon_hafen_01', harbour, 32, 24)

    # Selection: a kept (_01) and a dropped (_02) example of each criterion.
    scene = lambda: beach(64, 48)
    def copy(p, b):
        p.rect(0, 0, p.w, p.h, lambda x, y: b.px[y][x])
    example('symb_assi_aehnl_01', lambda p: copy(p, scene()))
    def similar(p):
        copy(p, scene())
        p.map(lambda c: tuple(min(255, int(v * 1.05)) for v in c))
    example('symb_assi_aehnl_02', similar)
    example('symb_assi_unschaerf_01', lambda p: copy(p, scene()))
    def blurred(p):
        copy(p, scene())
        p.blur(3)
    example('symb_assi_unschaerf_02', blurred)
    example('symb_assi_belicht_01', lambda p: copy(p, scene()))
    def dark(p):
        copy(p, scene())
        p.map(lambda c: tuple(int(v * .3) for v in c))
    example('symb_assi_belicht_02', dark)
    def vivid(p):
        copy(p, scene())
        p.map(lambda c: tuple(max(0, min(255, int(128 + (v - 128) * 1.6))) for v in c))
    example('symb_assi_farben_01', vivid)
    def grey(p):
        copy(p, scene())
        p.map(lambda c: (sum(c) // 3,) * 3)
    example('symb_assi_farben_02', grey)

    # The help pages' "try it" buttons (normal, over, down), for books and
    # calendars; the button names them relative to icons/head/buttons/.
    for number, colour in ((1, ORANGE), (2, SEA)):
        for state, shade in (('a', 1.0), ('b', 1.15), ('c', .8)):
            tone = tuple(min(255, int(v * shade)) for v in colour)
            button = Picture(120, 36)
            button.fill(lambda x, y: (min(x, 119 - x) >= 18 or math.hypot(18 - min(x, 119 - x), 18 - y) <= 17)
                        and 1 <= y <= 34, tone)
            button.poly([(50, 9), (76, 18), (50, 27)], WHITE)
            button.save('resources/icons/wizard/buttons/but_d03_probier_%02d_%s.png' % (number, state))

    # The help text's arrow beside its counters.
    shutil.copyfile('resources/wizard/icon_pfeil_gruen.png', 'resources/icons/wizard/icon_pfeil_gruen.png')


if __name__ == '__main__':
    main()
