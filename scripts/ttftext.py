"""Text for the demo pictures without any imaging library: reads the glyph
outlines of a TrueType font (cmap format 4, hmtx, loca, glyf with composite
glyphs, the old "kern" table) and gives the coverage of a line of text, so
that the drawing scripts can lay antialiased lettering over their shapes."""
import struct

BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"


class Font:
    def __init__(self, path=BOLD):
        self.data = open(path, "rb").read()
        count = struct.unpack(">H", self.data[4:6])[0]
        self.tables = {}
        for i in range(count):
            tag, _, offset, length = struct.unpack(">4sIII", self.data[12 + 16 * i:28 + 16 * i])
            self.tables[tag.decode("latin-1")] = (offset, length)
        head = self.tables["head"][0]
        self.units = struct.unpack(">H", self.data[head + 18:head + 20])[0]
        self.long_loca = struct.unpack(">h", self.data[head + 50:head + 52])[0] == 1
        hhea = self.tables["hhea"][0]
        self.ascent, self.descent = struct.unpack(">hh", self.data[hhea + 4:hhea + 8])
        self.metrics = struct.unpack(">H", self.data[hhea + 34:hhea + 36])[0]
        self.cmap = self._read_cmap()
        self.kerning = self._read_kern()

    def _u16(self, at):
        return struct.unpack(">H", self.data[at:at + 2])[0]

    def _read_cmap(self):
        base = self.tables["cmap"][0]
        mapping = {}
        for i in range(self._u16(base + 2)):
            platform, encoding, offset = struct.unpack(">HHI", self.data[base + 4 + 8 * i:base + 12 + 8 * i])
            sub = base + offset
            if platform == 3 and encoding == 1 and self._u16(sub) == 4:
                segments = self._u16(sub + 6) // 2
                ends, starts = sub + 14, sub + 16 + 2 * segments
                deltas, ranges = starts + 2 * segments, starts + 4 * segments
                for s in range(segments):
                    end, start = self._u16(ends + 2 * s), self._u16(starts + 2 * s)
                    delta = struct.unpack(">h", self.data[deltas + 2 * s:deltas + 2 * s + 2])[0]
                    range_offset = self._u16(ranges + 2 * s)
                    for c in range(start, min(end, 0xfffe) + 1):
                        if range_offset == 0:
                            glyph = (c + delta) & 0xffff
                        else:
                            at = ranges + 2 * s + range_offset + 2 * (c - start)
                            glyph = self._u16(at)
                            glyph = (glyph + delta) & 0xffff if glyph else 0
                        mapping[c] = glyph
        return mapping

    def _read_kern(self):
        pairs = {}
        if "kern" not in self.tables:
            return pairs
        base = self.tables["kern"][0]
        at = base + 4
        for _ in range(self._u16(base + 2)):
            length, coverage = self._u16(at + 2), self._u16(at + 4)
            if coverage >> 8 == 0:
                for p in range(self._u16(at + 6)):
                    left, right, value = struct.unpack(">HHh", self.data[at + 14 + 6 * p:at + 20 + 6 * p])
                    pairs[(left, right)] = value
            at += length
        return pairs

    def advance(self, glyph):
        hmtx = self.tables["hmtx"][0]
        index = min(glyph, self.metrics - 1)
        return self._u16(hmtx + 4 * index)

    def _glyph_range(self, glyph):
        loca = self.tables["loca"][0]
        if self.long_loca:
            start, end = struct.unpack(">II", self.data[loca + 4 * glyph:loca + 4 * glyph + 8])
        else:
            start, end = (2 * v for v in struct.unpack(">HH", self.data[loca + 2 * glyph:loca + 2 * glyph + 4]))
        return self.tables["glyf"][0] + start, end - start

    def contours(self, glyph):
        """The glyph's closed outlines as lists of points in font units, the
        quadratic curves flattened."""
        at, length = self._glyph_range(glyph)
        if length == 0:
            return []
        count = struct.unpack(">h", self.data[at:at + 2])[0]
        if count < 0:
            return self._composite(at + 10)
        ends = [self._u16(at + 10 + 2 * i) for i in range(count)]
        points = ends[-1] + 1 if ends else 0
        at += 10 + 2 * count
        at += 2 + self._u16(at)
        flags = []
        while len(flags) < points:
            flag = self.data[at]
            at += 1
            repeat = 0
            if flag & 8:
                repeat = self.data[at]
                at += 1
            flags.extend([flag] * (repeat + 1))
        coords = []
        for short, same in ((2, 16), (4, 32)):
            value, column = 0, []
            for flag in flags[:points]:
                if flag & short:
                    delta = self.data[at]
                    at += 1
                    value += delta if flag & same else -delta
                elif not flag & same:
                    value += struct.unpack(">h", self.data[at:at + 2])[0]
                    at += 2
                column.append(value)
            coords.append(column)
        outlines, first = [], 0
        for end in ends:
            pts = [(coords[0][i], coords[1][i], flags[i] & 1) for i in range(first, end + 1)]
            outlines.append(_flatten(pts))
            first = end + 1
        return outlines

    def _composite(self, at):
        outlines = []
        while True:
            flags, glyph = struct.unpack(">HH", self.data[at:at + 4])
            at += 4
            if flags & 1:
                dx, dy = struct.unpack(">hh", self.data[at:at + 4])
                at += 4
            else:
                dx, dy = struct.unpack(">bb", self.data[at:at + 2])
                at += 2
            scale = (1.0, 0.0, 0.0, 1.0)
            if flags & 8:
                s = struct.unpack(">h", self.data[at:at + 2])[0] / 16384.0
                scale = (s, 0.0, 0.0, s)
                at += 2
            elif flags & 0x40:
                sx, sy = struct.unpack(">hh", self.data[at:at + 4])
                scale = (sx / 16384.0, 0.0, 0.0, sy / 16384.0)
                at += 4
            elif flags & 0x80:
                scale = tuple(v / 16384.0 for v in struct.unpack(">hhhh", self.data[at:at + 8]))
                at += 8
            for outline in self.contours(glyph):
                outlines.append([(x * scale[0] + y * scale[2] + dx, x * scale[1] + y * scale[3] + dy)
                                 for x, y in outline])
            if not flags & 0x20:
                return outlines

    def layout(self, text, size):
        """(outlines in pixels with y down and the baseline at 0, width)."""
        scale = size / self.units
        pen, previous, shapes = 0.0, None, []
        for ch in text:
            glyph = self.cmap.get(ord(ch), 0)
            if previous is not None:
                pen += self.kerning.get((previous, glyph), 0)
            for outline in self.contours(glyph):
                shapes.append([((x + pen) * scale, -y * scale) for x, y in outline])
            pen += self.advance(glyph)
            previous = glyph
        return shapes, pen * scale


def _flatten(points):
    """On- and off-curve points of one contour to a polyline."""
    if not points:
        return []
    # Implied on-curve points between two off-curve ones.
    full = []
    for i, (x, y, on) in enumerate(points):
        px, py, pon = points[i - 1]
        if not on and not pon:
            full.append(((x + px) / 2, (y + py) / 2, 1))
        full.append((x, y, on))
    start = next(i for i, p in enumerate(full) if p[2])
    full = full[start:] + full[:start]
    line = [(full[0][0], full[0][1])]
    i, n = 1, len(full)
    while i <= n:
        x, y, on = full[i % n]
        if on:
            line.append((x, y))
            i += 1
        else:
            x0, y0 = line[-1]
            x2, y2, _ = full[(i + 1) % n]
            for k in range(1, 9):
                t = k / 8
                line.append(((1 - t) ** 2 * x0 + 2 * t * (1 - t) * x + t * t * x2,
                             (1 - t) ** 2 * y0 + 2 * t * (1 - t) * y + t * t * y2))
            i += 2
    return line


def coverage(shapes, w, h, ox, oy, samples=4):
    """Coverage 0..1 of every pixel of a w x h picture by the outlines moved by
    (ox, oy), non-zero winding, samples x samples points per pixel."""
    edges = []
    for outline in shapes:
        for i in range(len(outline)):
            (x0, y0), (x1, y1) = outline[i - 1], outline[i]
            if y0 != y1:
                edges.append((x0 + ox, y0 + oy, x1 + ox, y1 + oy))
    cover = [[0.0] * w for _ in range(h)]
    step = 1.0 / samples
    for y in range(h):
        for sy in range(samples):
            yy = y + (sy + 0.5) * step
            crossings = []
            for x0, y0, x1, y1 in edges:
                if (y0 <= yy < y1) or (y1 <= yy < y0):
                    crossings.append((x0 + (yy - y0) * (x1 - x0) / (y1 - y0), 1 if y1 > y0 else -1))
            if not crossings:
                continue
            crossings.sort()
            for sx in range(samples * w):
                xx = (sx + 0.5) * step
                winding = sum(d for cx, d in crossings if cx < xx)
                if winding:
                    cover[y][int(xx)] += 1.0 / (samples * samples)
    return cover


def text_block(font, lines, size, w, h, spacing=1.2, cx=None, cy=None):
    """Coverage of centred lines of text in a w x h picture, the block centred
    on (cx, cy) (the picture's middle by default)."""
    cx = w / 2 if cx is None else cx
    cy = h / 2 if cy is None else cy
    height = size * spacing * len(lines)
    cover = [[0.0] * w for _ in range(h)]
    cap = 0.73 * size
    for i, text in enumerate(lines):
        shapes, width = font.layout(text, size)
        baseline = cy - height / 2 + size * spacing * i + (size * spacing + cap) / 2
        part = coverage(shapes, w, h, cx - width / 2, baseline)
        for y in range(h):
            row, add = cover[y], part[y]
            for x in range(w):
                if add[x]:
                    row[x] = min(1.0, row[x] + add[x])
    return cover
