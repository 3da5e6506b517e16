#!/usr/bin/env python3
"""Draws the demo edition's editor icons (resources/icons/editor/icon_<name>.png,
24x24, and the help button mainbut_help_a.png), the photo viewer's slider ends
(resources/icons/imageeditor/, 16x16) and the key-account window icon
(resources/keyaccount/32.xpm) from simple shapes. Run from the repository root; existing files are overwritten."""
import math, os, struct, zlib, hashlib

S = 4  # supersampling

class Canvas:
    def __init__(self, size):
        self.n = size * S
        self.size = size
        self.px = [[None] * self.n for _ in range(self.n)]
    def put(self, x, y, c):
        if 0 <= x < self.n and 0 <= y < self.n:
            self.px[y][x] = c
    def fill(self, inside, c):
        for y in range(self.n):
            for x in range(self.n):
                if inside((x + .5) / S, (y + .5) / S):
                    self.px[y][x] = c
    def rect(self, x0, y0, x1, y1, c):
        self.fill(lambda x, y: x0 <= x <= x1 and y0 <= y <= y1, c)
    def circle(self, cx, cy, r, c, width=None):
        def inside(x, y):
            d = math.hypot(x - cx, y - cy)
            return d <= r and (width is None or d >= r - width)
        self.fill(inside, c)
    def line(self, x0, y0, x1, y1, w, c):
        dx, dy = x1 - x0, y1 - y0
        L = dx * dx + dy * dy or 1
        def inside(x, y):
            t = max(0, min(1, ((x - x0) * dx + (y - y0) * dy) / L))
            return math.hypot(x - x0 - t * dx, y - y0 - t * dy) <= w / 2
        self.fill(inside, c)
    def poly(self, pts, c):
        def inside(x, y):
            hit = False
            j = len(pts) - 1
            for i in range(len(pts)):
                xi, yi = pts[i]; xj, yj = pts[j]
                if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                    hit = not hit
                j = i
            return hit
        self.fill(inside, c)
    def arc(self, cx, cy, r, a0, a1, w, c):
        def inside(x, y):
            d = math.hypot(x - cx, y - cy)
            if abs(d - r) > w / 2:
                return False
            a = math.degrees(math.atan2(y - cy, x - cx)) % 360
            lo, hi = a0 % 360, a1 % 360
            return lo <= a <= hi if lo <= hi else a >= lo or a <= hi
        self.fill(inside, c)
    def rgba(self):
        out = []
        for y in range(self.size):
            row = []
            for x in range(self.size):
                acc = [0, 0, 0, 0]
                for sy in range(S):
                    for sx in range(S):
                        c = self.px[y * S + sy][x * S + sx]
                        if c:
                            for k in range(3):
                                acc[k] += c[k]
                            acc[3] += 255
                a = acc[3] // (S * S)
                cov = acc[3] // 255 or 1
                row.append((acc[0] // cov, acc[1] // cov, acc[2] // cov, a))
            out.append(row)
        return out

def write_png(path, rows):
    raw = b''.join(b'\x00' + b''.join(struct.pack('4B', *p) for p in row) for row in rows)
    def chunk(t, d):
        return struct.pack('>I', len(d)) + t + d + struct.pack('>I', zlib.crc32(t + d) & 0xffffffff)
    h, w = len(rows), len(rows[0])
    data = b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', w, h, 8, 6, 0, 0, 0)) \
        + chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b'')
    with open(path, 'wb') as f:
        f.write(data)

def colour(name):
    h = hashlib.md5(name.encode()).digest()
    palette = [(52, 101, 164), (78, 154, 6), (204, 0, 0), (117, 80, 123), (193, 125, 17), (32, 74, 135), (206, 92, 0)]
    return palette[h[0] % len(palette)]

DARK = (46, 52, 54)
WHITE = (255, 255, 255)

def rotation(c, col, clockwise):
    c.arc(12, 12, 7, 200, 160 if False else 520 - 360 - 20, 2.6, col) if False else c.arc(12, 12, 7, 30, 300, 2.6, col)
    if clockwise:
        c.poly([(17, 1.5), (21.5, 7.5), (14, 8)], col)
    else:
        c.poly([(7, 1.5), (2.5, 7.5), (10, 8)], col)

def draw(name):
    c = Canvas(24)
    col = colour(name)
    n = name.lower()
    if any(k in n for k in ('rotate', 'turnframe', 'turnobject')):
        rotation(c, col, 'anti' not in n and 'left' not in n)
        if 'frame' in n or 'object' in n:
            c.rect(8, 9, 16, 15, DARK)
            c.rect(9.5, 10.5, 14.5, 13.5, WHITE)
    elif n.startswith('align') or n in ('matchsizes',):
        xs = {'alignleft': (3, 3), 'alignright': (21, 21)}
        for i, (w) in enumerate((16, 10, 13)):
            y = 5 + i * 6
            if 'right' in n:
                c.rect(21 - w, y, 21, y + 3, col)
            elif 'middle' in n or 'center' in n or 'rotations' in n or 'match' in n:
                c.rect(12 - w / 2, y, 12 + w / 2, y + 3, col)
            else:
                c.rect(3, y, 3 + w, y + 3, col)
        c.line(2 if 'right' not in n else 22, 3, 2 if 'right' not in n else 22, 21, 1.2, DARK)
    elif n.startswith('text'):
        c.rect(5, 4, 19, 7, col)
        c.rect(10.5, 4, 13.5, 20, col)
        if 'color' in n:
            c.rect(4, 20, 20, 23, (204, 0, 0) if 'bg' not in n else (252, 233, 79))
    elif 'save' in n:
        c.rect(3, 3, 21, 21, col)
        c.rect(7, 3, 17, 9, WHITE)
        c.rect(6, 13, 18, 21, (238, 238, 236))
    elif n in ('cut',):
        c.circle(7, 17, 3.5, col, 1.6); c.circle(17, 17, 3.5, col, 1.6)
        c.line(9, 14.5, 17, 3, 1.8, DARK); c.line(15, 14.5, 7, 3, 1.8, DARK)
    elif n in ('copy',):
        c.rect(3, 3, 14, 16, col); c.rect(4.5, 4.5, 12.5, 14.5, WHITE)
        c.rect(9, 8, 21, 21, col); c.rect(10.5, 9.5, 19.5, 19.5, WHITE)
    elif n in ('paste', 'help_print'):
        c.rect(4, 4, 20, 22, col); c.rect(6, 7, 18, 20, WHITE); c.rect(9, 2, 15, 6, DARK)
    elif n in ('undo', 'redo', 'refresh'):
        c.arc(12, 13, 7, 180, 360, 2.6, col) if n != 'refresh' else c.arc(12, 12, 7, 0, 300, 2.6, col)
        if n == 'undo':
            c.poly([(1, 13), (9, 13), (5, 7)], col)
        else:
            c.poly([(15, 13), (23, 13), (19, 7)], col)
    elif 'zoom' in n or 'search' in n or n.startswith('find'):
        c.circle(10, 10, 7, col, 2.2)
        c.line(15, 15, 21, 21, 3, DARK)
        if 'in' in n.replace('find', ''):
            c.line(6.5, 10, 13.5, 10, 1.8, DARK); c.line(10, 6.5, 10, 13.5, 1.8, DARK)
        elif 'out' in n:
            c.line(6.5, 10, 13.5, 10, 1.8, DARK)
    elif n in ('forward', 'lastpage', 'backward', 'firstpage', 'expand', 'gobacktostart'):
        right = n in ('forward', 'lastpage', 'expand')
        if right:
            c.poly([(6, 4), (19, 12), (6, 20)], col)
        else:
            c.poly([(18, 4), (5, 12), (18, 20)], col)
        if n in ('lastpage', 'firstpage'):
            c.rect(19, 4, 21.5, 20, DARK) if right else c.rect(2.5, 4, 5, 20, DARK)
    elif n == 'replaceimagesfromfolder':
        # A folder with a picture and a turning arrow: another folder's pictures.
        c.poly([(2, 6), (9, 6), (11, 8), (22, 8), (22, 20), (2, 20)], (193, 125, 17))
        c.rect(3.5, 10, 20.5, 18.5, (252, 175, 62))
        c.rect(6, 11.5, 13, 17, WHITE); c.poly([(6.5, 16.5), (9, 13), (12.5, 16.5)], (78, 154, 6))
        c.arc(17, 14, 3, 200, 120, 1.4, DARK); c.poly([(14, 9.5), (16.5, 12.5), (12.5, 12.5)], DARK)
    elif 'delete' in n:
        c.rect(6, 7, 18, 21, col); c.rect(4, 4, 20, 6.5, DARK); c.rect(10, 2, 14, 4, DARK)
        for x in (9, 12, 15):
            c.line(x, 10, x, 18, 1.2, WHITE)
    elif n in ('basket',):
        c.poly([(2, 6), (22, 6), (19, 17), (5, 17)], col)
        c.circle(7, 20.5, 1.8, DARK); c.circle(17, 20.5, 1.8, DARK)
    elif n in ('minimizewindow',):
        c.rect(4, 15, 20, 18, WHITE)
    elif n in ('maximizewindow',):
        c.rect(4, 5, 20, 19, WHITE); c.rect(6, 9, 18, 17, DARK)
    elif n in ('dockoutwindow', 'dockinwindow'):
        c.rect(3, 8, 16, 21, WHITE); c.rect(5, 12, 14, 19, DARK)
        if n == 'dockoutwindow':
            c.line(12, 12, 20, 4, 2, WHITE); c.poly([(14, 3), (21, 3), (21, 10)], WHITE)
        else:
            c.line(20, 4, 13, 11, 2, WHITE); c.poly([(11, 6), (11, 13), (18, 13)], WHITE)
    elif 'collage' in n or 'bg' in n or 'page' in n or 'layout' in n:
        c.rect(2, 4, 22, 20, DARK); c.rect(3, 5, 11.5, 19, WHITE); c.rect(12.5, 5, 21, 19, WHITE)
        left = 'left' in n or 'top' in n or 'one' in n
        right = 'right' in n or 'bottom' in n
        both = not left and not right
        if left or both:
            c.rect(4, 6, 10.5, 18, col)
        if right or both:
            c.rect(13.5, 6, 20, 18, col)
    elif 'frame' in n:
        c.rect(3, 3, 21, 21, col); c.rect(6, 6, 18, 18, WHITE)
        if 'front' in n:
            c.rect(9, 9, 20, 20, DARK)
        elif 'back' in n:
            c.rect(2, 2, 8, 8, DARK)
    else:
        c.rect(3, 3, 21, 21, col); c.rect(5, 5, 19, 19, WHITE)
        c.circle(12, 12, 4, col)
    return c.rgba()

def draw_help_button():
    """The round help button beside choices: a white question mark on blue."""
    c = Canvas(24)
    c.circle(12, 12, 10.5, (32, 74, 135))
    c.circle(12, 12, 10.5, (114, 159, 207), 1.2)
    c.arc(12, 9, 3.6, 180, 60, 2.4, WHITE)
    c.line(13.8, 12, 12, 14.5, 2.4, WHITE)
    c.circle(12, 18.3, 1.5, WHITE)
    return c.rgba()

def draw_slider_end(name):
    """The 16x16 pictures above (high) and below (low) the photo viewer's
    brightness, contrast and saturation sliders."""
    c = Canvas(16)
    high = name.endswith('high')
    if name.startswith('brightness'):
        sun = (252, 233, 79) if high else (196, 160, 0)
        r = 4.2 if high else 3
        if high:
            for k in range(8):
                a = math.radians(k * 45)
                c.line(8 + 5 * math.cos(a), 8 + 5 * math.sin(a), 8 + 7.2 * math.cos(a), 8 + 7.2 * math.sin(a), 1.3, (237, 212, 0))
        c.circle(8, 8, r, sun)
        c.circle(8, 8, r, DARK, 0.8)
    elif name.startswith('contrast'):
        dark, light = ((0, 0, 0), WHITE) if high else ((110, 110, 110), (170, 170, 170))
        c.circle(8, 8, 6.5, light)
        c.fill(lambda x, y: math.hypot(x - 8, y - 8) <= 6.5 and x >= 8, dark)
        c.circle(8, 8, 6.5, DARK, 0.9)
    else:
        drop = [(8, 1.5), (12.5, 9), (3.5, 9)]
        colours = [(204, 0, 0), (78, 154, 6), (52, 101, 164)] if high else [(120, 120, 120), (150, 150, 150), (180, 180, 180)]
        c.poly(drop, colours[0]); c.circle(8, 10, 4.6, colours[0])
        c.fill(lambda x, y: math.hypot(x - 8, y - 10) <= 4.6 and y > 10.5, colours[1])
        c.fill(lambda x, y: math.hypot(x - 8, y - 10) <= 4.6 and y > 12.5, colours[2])
    return c.rgba()

def names_from_table(path):
    import re
    text = open(path, encoding='utf-8').read()
    table = text[text.index('const ActionRow actionRows[]'):text.index('// Tool tips that differ')]
    return sorted(set(re.findall(r'\), "([a-z0-9_]+)", [A-Z]{2}', table)) | set(re.findall(r'nullptr, "([a-z0-9_]+)", ', table)))

def write_xpm(path, rows):
    colours = {}
    body = []
    chars = 'abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789'
    for row in rows:
        line = ''
        for r, g, b, a in row:
            key = 'None' if a < 128 else '#%02X%02X%02X' % (r // 16 * 17, g // 16 * 17, b // 16 * 17)
            if key not in colours:
                colours[key] = chars[len(colours) // len(chars)] + chars[len(colours) % len(chars)]
            line += colours[key]
        body.append(line)
    with open(path, 'w') as f:
        f.write('/* XPM */\nstatic char *icon32[] = {\n"%d %d %d 2",\n' % (len(rows[0]), len(rows), len(colours)))
        for key, code in colours.items():
            f.write('"%s c %s",\n' % (code, key))
        f.write(',\n'.join('"%s"' % l for l in body) + '\n};\n')

if __name__ == '__main__':
    out = 'resources/icons/editor'
    os.makedirs(out, exist_ok=True)
    names = names_from_table('src/shell/ETActionFactory.cpp') + ['minimizewindow', 'maximizewindow', 'dockinwindow', 'dockoutwindow',
                                                                 'replaceimagesfromfolder']
    for name in names:
        write_png(os.path.join(out, 'icon_%s.png' % name), draw(name))
    write_png(os.path.join(out, 'mainbut_help_a.png'), draw_help_button())
    # The photo viewer's slider ends.
    os.makedirs('resources/icons/imageeditor', exist_ok=True)
    for kind in ('brightness', 'contrast', 'saturation'):
        for end in ('high', 'low'):
            name = '%s-%s' % (kind, end)
            write_png('resources/icons/imageeditor/%s.png' % name, draw_slider_end(name))
    # The window icon: a photo book in the edition's colours.
    c = Canvas(32)
    c.rect(3, 5, 29, 27, (32, 74, 135)); c.rect(5, 7, 15.5, 25, WHITE); c.rect(16.5, 7, 27, 25, WHITE)
    c.circle(10, 13, 3, (252, 175, 62)); c.poly([(6, 24), (11, 17), (15, 24)], (78, 154, 6))
    c.poly([(17, 24), (22, 15), (26, 24)], (78, 154, 6))
    os.makedirs('resources/keyaccount', exist_ok=True)
    write_xpm('resources/keyaccount/32.xpm', c.rgba())
    print(len(names), 'icons')
