#!/usr/bin/env python3
"""Makes the pictures of the shipped room (data/rooms/*.png): wood, plaster and a window.

Everything is drawn from integer hashes, so a run gives the same bytes on any machine and
Python version; only the standard library is used. The pictures tile seamlessly (the noise
repeats with the picture), except the window, which is shown once. They are our own work,
released under CC0 (data/rooms/README.md).

    python3 tools/room-textures.py [OUTPUT_DIR]     # default: data/rooms next to this tool
"""
import math
import os
import struct
import sys
import zlib


# ---- noise ---------------------------------------------------------------------------------

def hash2(x, y, seed):
    """A well-mixed 32-bit hash of two integers and a seed, as a float in [0, 1)."""
    h = (x * 374761393 + y * 668265263 + seed * 2246822519) & 0xFFFFFFFF
    h = ((h ^ (h >> 13)) * 1274126177) & 0xFFFFFFFF
    h ^= h >> 16
    return h / 4294967296.0


def smooth(t):
    return t * t * (3 - 2 * t)


def value_noise(x, y, px, py, seed):
    """Value noise at (x, y) in lattice units, repeating every px cells along x and py along y."""
    x0, y0 = math.floor(x), math.floor(y)
    fx, fy = smooth(x - x0), smooth(y - y0)
    x0 %= px
    y0 %= py
    x1, y1 = (x0 + 1) % px, (y0 + 1) % py
    a, b = hash2(x0, y0, seed), hash2(x1, y0, seed)
    c, d = hash2(x0, y1, seed), hash2(x1, y1, seed)
    return (a + (b - a) * fx) * (1 - fy) + (c + (d - c) * fx) * fy


def fbm(u, v, cx, cy, seed, octaves=4):
    """Fractal noise in [0, 1] at picture coordinates u, v in [0, 1): cx x cy cells at the
    coarsest octave, each octave twice as fine and half as strong; tiles in u and v."""
    total, amp, norm = 0.0, 1.0, 0.0
    for o in range(octaves):
        f = 1 << o
        total += amp * value_noise(u * cx * f, v * cy * f, cx * f, cy * f, seed + o * 101)
        norm += amp
        amp *= 0.5
    return total / norm


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def clamp01(x):
    return 0.0 if x < 0 else 1.0 if x > 1 else x


# ---- pictures ------------------------------------------------------------------------------

def wood_grain(u, v, light, dark, seed, lines=14.0, cells=(3, 10), bend=1.0):
    """Wood grain running along u: growth rings across v, bent a little by slow noise, dark
    late-wood bands and fine fibres streaking along the grain."""
    warp = fbm(u, v, cells[0], cells[1], seed, 3)
    ring = v * lines + (warp - 0.5) * bend
    f = ring - math.floor(ring)
    late = math.exp(-((f - 0.5) / 0.13) ** 2)
    fibre = fbm(u, v, 2, 128, seed + 7, 2)
    t = clamp01(0.62 - 0.42 * late + 0.45 * (fibre - 0.5) + 0.25 * (warp - 0.5))
    return mix(dark, light, t)


def oak_floor(u, v):
    """Planks along v (six across), staggered joints, each plank its own shade."""
    planks = 6
    column = int(u * planks)
    lu = u * planks - column
    # Two planks per column per repeat, the joint at a different height in each column.
    offset = hash2(column, 0, 11)
    lv = (v + offset) % 1.0
    piece = int(lv * 2)
    shade = hash2(column, piece, 12)
    light = mix((0.62, 0.49, 0.34), (0.70, 0.56, 0.39), shade)
    dark = mix((0.45, 0.33, 0.21), (0.52, 0.39, 0.25), shade)
    # Grain along the plank (v), each plank cut from its own part of the log.
    c = wood_grain(lv, lu * 0.25 + shade, light, dark, 20 + column * 3, lines=6.0, cells=(2, 6), bend=1.5)
    # Dark seams: between columns and at the joints.
    seam_u = min(lu, 1 - lu) * 512 / planks  # pixels to the nearest side seam
    seam_v = min(lv * 2 % 1.0, 1 - lv * 2 % 1.0) * 256
    if seam_u < 1.2 or seam_v < 1.0:
        c = mix(c, (0.16, 0.11, 0.07), 0.8)
    elif seam_u < 2.5:
        c = mix(c, (0.25, 0.17, 0.10), 0.3)
    return c


def walnut(u, v):
    return wood_grain(u, v, (0.50, 0.35, 0.23), (0.28, 0.18, 0.11), 40, lines=9.0, cells=(2, 4), bend=2.0)


def walnut_leg(u, v):
    """The coffee table's legs: the same wood with the grain running up the leg (along v)."""
    return wood_grain(v, u, (0.50, 0.35, 0.23), (0.28, 0.18, 0.11), 44, lines=3.0, cells=(2, 2), bend=0.8)


def birch(u, v):
    return wood_grain(u, v, (0.80, 0.76, 0.68), (0.68, 0.62, 0.53), 60, lines=6.0, cells=(2, 4), bend=1.2)


def birch_leg(u, v):
    return wood_grain(v, u, (0.80, 0.76, 0.68), (0.68, 0.62, 0.53), 64, lines=2.0, cells=(2, 2), bend=0.6)


def dark_ash(u, v):
    return wood_grain(u, v, (0.36, 0.36, 0.40), (0.25, 0.25, 0.28), 80, lines=10.0, cells=(2, 4), bend=1.0)


def plaster(u, v):
    """Painted plaster: soft mottling and a fine speckle, a few per cent either way of white."""
    m = fbm(u, v, 4, 4, 100, 4)
    s = hash2(int(u * 256), int(v * 256), 101)
    g = 0.88 + 0.10 * m + 0.04 * (s - 0.5)
    return (g, g, g * 0.99)


def window(u, v):
    """A window seen from the room: a white frame and cross bars around four panes of bright
    sky, with a soft line of trees near the bottom and a few clouds. v = 0 is the top."""
    frame, bar = 0.07, 0.035
    inside_u = frame < u < 1 - frame and abs(u - 0.5) > bar / 2
    inside_v = frame < v < 1 - frame and abs(v - 0.45) > bar / 2
    if not (inside_u and inside_v):
        # The frame, a little shaded towards its inner edge.
        d = min(u, 1 - u, v, 1 - v)
        return mix((0.93, 0.93, 0.91), (0.80, 0.80, 0.78), clamp01((d - 0.03) / 0.05))
    height = 1 - v  # 0 at the bottom of the window
    sky = mix((0.82, 0.90, 0.98), (0.55, 0.72, 0.92), clamp01(height))
    cloud = clamp01((fbm(u, v, 3, 2, 200, 4) - 0.55) * 3.0)
    c = mix(sky, (0.97, 0.97, 0.98), cloud * clamp01(height * 1.5))
    trees = 0.22 + 0.08 * fbm(u, 0.5, 6, 1, 210, 3)
    if height < trees:
        leaf = fbm(u, v, 12, 8, 220, 3)
        c = mix((0.30, 0.45, 0.28), (0.45, 0.60, 0.38), leaf)
    return c


# ---- PNG -----------------------------------------------------------------------------------

def write_png(path, width, height, pixel):
    rows = bytearray()
    for y in range(height):
        rows.append(0)  # no filter
        v = (y + 0.5) / height
        for x in range(width):
            r, g, b = pixel((x + 0.5) / width, v)
            rows += bytes((int(clamp01(r) * 255 + 0.5), int(clamp01(g) * 255 + 0.5), int(clamp01(b) * 255 + 0.5)))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(rows), 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


PICTURES = [
    ("oak-floor.png", 512, 512, oak_floor),
    ("walnut.png", 512, 256, walnut),
    ("walnut-leg.png", 64, 256, walnut_leg),
    ("birch.png", 256, 256, birch),
    ("birch-leg.png", 64, 256, birch_leg),
    ("dark-ash.png", 256, 256, dark_ash),
    ("plaster.png", 256, 256, plaster),
    ("window.png", 256, 320, window),
]


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "data", "rooms")
    for name, w, h, fn in PICTURES:
        write_png(os.path.join(out, name), w, h, fn)
        print("wrote", os.path.join(out, name), f"{w}x{h}")


if __name__ == "__main__":
    main()
