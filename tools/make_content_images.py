#!/usr/bin/env python3
"""Draws the game's content images (wood grain, shavings, decals, chisel icons, the colour
brush) from the parameters below and writes them as PNG files into assets/textures. Run it
after changing a parameter and commit the images it writes:

    python3 tools/make_content_images.py

Pure Python (zlib only), deterministic: the same parameters give the same bytes.
"""
import math
import os
import random
import struct
import zlib

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "textures")

# Woods: base colour, grain colour, grain lines round the piece (whole), waviness, seed.
WOODS = {
    "wood":   ((0.86, 0.66, 0.42), (0.62, 0.42, 0.22), 9, 0.020, 1),
    "maple":  ((0.93, 0.82, 0.62), (0.78, 0.62, 0.40), 7, 0.012, 2),
    "walnut": ((0.45, 0.29, 0.18), (0.27, 0.16, 0.09), 11, 0.030, 3),
    "cherry": ((0.72, 0.38, 0.24), (0.52, 0.23, 0.13), 10, 0.025, 4),
    "ebony":  ((0.22, 0.19, 0.18), (0.10, 0.08, 0.08), 14, 0.018, 5),
    "oak":    ((0.80, 0.63, 0.38), (0.55, 0.40, 0.20), 6, 0.040, 6),
}

DECALS = {
    "star": (0.98, 0.80, 0.18),
    "heart": (0.90, 0.22, 0.32),
    "dot": (0.20, 0.55, 0.90),
    "ring": (0.30, 0.75, 0.40),
    "stripe": (0.95, 0.50, 0.15),
    "leaf": (0.35, 0.65, 0.25),
    "flower": (0.85, 0.40, 0.75),
    "moon": (0.95, 0.92, 0.70),
    "bolt": (0.99, 0.85, 0.20),
    "drop": (0.25, 0.80, 0.85),
    "diamond": (0.98, 0.45, 0.60),
    "spiral": (0.98, 0.98, 0.95),
}


def write_png(path, width, height, pixels):
    """pixels: rows top to bottom of (r, g, b, a) floats in 0..1."""
    raw = bytearray()
    for row in pixels:
        raw.append(0)
        for r, g, b, a in row:
            raw += bytes(max(0, min(255, int(round(c * 255)))) for c in (r, g, b, a))

    def chunk(tag, data):
        body = tag + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def mix(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def smooth_noise(rng, n):
    """A periodic 1D value noise of n samples."""
    knots = [rng.random() for _ in range(16)]
    out = []
    for i in range(n):
        x = i / n * 16
        k = int(x)
        f = x - k
        f = f * f * (3 - 2 * f)
        out.append(knots[k % 16] * (1 - f) + knots[(k + 1) % 16] * f)
    return out


def wood(name, base, grain, density, wave, seed, size=256):
    """Grain lines along the piece (u) on the side, and growth rings on the two end caps,
    laid out like the lathe mesh: side u 0.1..0.9, v 0..0.8; caps around (0.1, 0.9) and
    (0.9, 0.9) with radius 0.09."""
    rng = random.Random(seed)
    noise = smooth_noise(rng, size)
    fine = [rng.random() for _ in range(size)]
    rows = []
    for py in range(size):
        v = 1 - (py + 0.5) / size
        # The side's v runs 0..0.8 once round the piece: the grain is drawn by the turn (w), whole
        # periods of it, so that the last vertex of a ring meets the first with no seam. The rows
        # above 0.8 carry the next turn on, for the filter to read across the seam.
        w = v / 0.8
        wy = int(w * size)
        row = []
        for px in range(size):
            u = (px + 0.5) / size
            cap = None
            for cu in (0.1, 0.9):
                d = math.hypot(u - cu, v - 0.9)
                if d < 0.1:
                    cap = d
            if cap is not None:
                t = 0.5 + 0.5 * math.sin(cap * 2 * math.pi * density * 2.2 + noise[px] * 3)
            else:
                # Long lines along the piece that wander, of uneven width and strength.
                phase = w * density * 2 * math.pi + math.sin(u * 2 * math.pi * 2 + seed) * wave * 40
                phase += noise[int(u * size) % size] * 2.5
                t = (0.5 + 0.5 * math.sin(phase)) ** 4
                t += 0.35 * (0.5 + 0.5 * math.sin(phase * 3 + noise[wy % size] * 6)) ** 8
                t *= 0.6 + 0.4 * noise[(px * 3 + wy) % size]
            t = min(1.0, t) * 0.85 + fine[(px * 7 + wy * 13) % size] * 0.12
            row.append(mix(base, grain, t) + (1.0,))
        rows.append(row)
    write_png(os.path.join(OUT, f"skin_{name}.png"), size, size, rows)


def shaving(name, base, grain, size=64):
    """A curled shaving: a thick spiral arc, lighter on its inside."""
    rows = []
    for py in range(size):
        row = []
        for px in range(size):
            x = (px + 0.5) / size * 2 - 1
            y = 1 - (py + 0.5) / size * 2
            r = math.hypot(x, y)
            ang = math.atan2(y, x) % (2 * math.pi)
            spiral = 0.3 + ang / (2 * math.pi) * 0.5
            d = abs(r - spiral)
            a = max(0.0, 1 - d / 0.22) if ang < 5.6 else 0.0
            row.append(mix(grain, base, min(1, r + 0.3)) + (min(1.0, a * 1.5),))
        rows.append(row)
    write_png(os.path.join(OUT, f"peel_{name}.png"), size, size, rows)


def shape_alpha(name, x, y):
    """Coverage of decal `name` at (x, y) in -1..1."""
    r = math.hypot(x, y)
    ang = math.atan2(y, x)
    if name == "star":
        edge = 0.45 + 0.4 * (0.5 + 0.5 * math.cos(5 * (ang - math.pi / 2)))
        return r < edge
    if name == "heart":
        xx, yy = x * 1.2, y * 1.2 + 0.25
        return (xx * xx + yy * yy - 1) ** 3 - xx * xx * yy ** 3 < 0
    if name == "dot":
        return r < 0.8
    if name == "ring":
        return 0.5 < r < 0.85
    if name == "stripe":
        return abs(y) < 0.85 and int((x + 1) * 4) % 2 == 0
    if name == "leaf":
        return abs(y) < 0.9 * (1 - x * x) * 0.55 and abs(x) < 0.95
    if name == "flower":
        return r < 0.25 or r < 0.55 + 0.35 * math.cos(6 * ang) ** 2 and r < 0.9
    if name == "moon":
        return r < 0.85 and math.hypot(x - 0.35, y - 0.2) > 0.7
    if name == "bolt":
        # A zigzag of three strokes, thick enough to read at a brush's size.
        return abs(y) < 0.9 and abs(x - 0.5 * math.sin(y * 2.6)) < 0.22 - 0.12 * abs(y)
    if name == "drop":
        yy = y + 0.2
        return math.hypot(x, yy) < 0.6 or (yy > 0 and abs(x) < 0.6 * (1 - yy / 1.05) and yy < 1.05)
    if name == "diamond":
        return abs(x) / 0.7 + abs(y) / 0.92 < 1
    if name == "spiral":
        if r > 0.9 or r < 0.08:
            return r <= 0.08
        turns = (r / 0.9) * 2.5 - ang / (2 * math.pi)
        return abs(turns - round(turns)) < 0.22
    return False


def decal(name, color, size=128):
    rows = []
    for py in range(size):
        row = []
        for px in range(size):
            # 4×4 supersampling for smooth edges.
            hits = 0
            for sy in range(4):
                for sx in range(4):
                    x = (px + (sx + 0.5) / 4) / size * 2 - 1
                    y = 1 - (py + (sy + 0.5) / 4) / size * 2
                    hits += shape_alpha(name, x, y)
            row.append(color + (hits / 16,))
        rows.append(row)
    write_png(os.path.join(OUT, f"decal_{name}.png"), size, size, rows)


def brush(size=64):
    """The colour brush: white, fully covering in the middle and fading out smoothly to its
    edge, so that strokes of overlapping stamps have soft sides and no seams."""
    rows = []
    for py in range(size):
        row = []
        for px in range(size):
            x = (px + 0.5) / size * 2 - 1
            y = 1 - (py + 0.5) / size * 2
            r = math.hypot(x, y)
            t = min(1.0, max(0.0, (1 - r) / 0.35))
            row.append((1.0, 1.0, 1.0, t * t * (3 - 2 * t)))
        rows.append(row)
    write_png(os.path.join(OUT, "brush_round.png"), size, size, rows)


def chisel_icon(name, size=128):
    """A chisel seen from above: a handle and a square or round steel blade."""
    steel, handle = (0.78, 0.80, 0.84), (0.55, 0.33, 0.18)
    rows = []
    for py in range(size):
        row = []
        for px in range(size):
            x = (px + 0.5) / size * 2 - 1
            y = 1 - (py + 0.5) / size * 2
            c, a = (0, 0, 0), 0.0
            if -0.9 < y < -0.05 and abs(x) < 0.16:
                c, a = handle, 1.0
            if -0.05 <= y < 0.75 and abs(x) < 0.24:
                c, a = steel, 1.0
            if name == "chisel_rnd" and y >= 0.51:
                a = 1.0 if math.hypot(x, y - 0.51) < 0.24 else 0.0
                c = steel
            row.append(c + (a,))
        rows.append(row)
    write_png(os.path.join(OUT, f"ico_{name}.png"), size, size, rows)


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, (base, grain, density, wave, seed) in WOODS.items():
        wood(name, base, grain, density, wave, seed)
        shaving(name, base, grain)
    for name, color in DECALS.items():
        decal(name, color)
    for name in ("chisel_sqr", "chisel_rnd"):
        chisel_icon(name)
    brush()


if __name__ == "__main__":
    main()
