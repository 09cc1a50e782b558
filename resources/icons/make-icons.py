# Rasterises Dorvane's icon (green tile, white card, red diamond) and the simulated poker
# room's (a red chip) with 4x4 supersampling; writes the PNG sizes and Dorvane's .ico.
import struct, zlib, sys

def inside_round_rect(x, y, x0, y0, x1, y1, r):
    if x < x0 or x > x1 or y < y0 or y > y1:
        return False
    cx = min(max(x, x0 + r), x1 - r)
    cy = min(max(y, y0 + r), y1 - r)
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r

def colour_at(u, v):
    # u, v in 0..1
    if abs(u - 0.5) / 0.17 + abs(v - 0.5) / 0.27 <= 1.0:
        return (200, 16, 46, 255)
    if inside_round_rect(u, v, 0.24, 0.12, 0.76, 0.88, 0.07):
        if inside_round_rect(u, v, 0.265, 0.145, 0.735, 0.855, 0.05):
            return (255, 255, 255, 255)
        return (11, 61, 32, 255)
    if inside_round_rect(u, v, 0.03, 0.03, 0.97, 0.97, 0.16):
        return (31, 111, 63, 255)
    return (0, 0, 0, 0)

def chip_at(u, v):
    d = ((u - 0.5) ** 2 + (v - 0.5) ** 2) ** 0.5
    if d <= 0.30 and d >= 0.22:
        return (255, 255, 255, 255)
    if d <= 0.47:
        return (160, 24, 24, 255)
    return (0, 0, 0, 0)

def render(size, colour_at=colour_at):
    rows = []
    n = 4
    for y in range(size):
        row = bytearray([0])
        for x in range(size):
            acc = [0, 0, 0, 0]
            for sy in range(n):
                for sx in range(n):
                    c = colour_at((x + (sx + 0.5) / n) / size, (y + (sy + 0.5) / n) / size)
                    a = c[3]
                    for i in range(3):
                        acc[i] += c[i] * a
                    acc[3] += a
            if acc[3] == 0:
                row += bytes(4)
            else:
                row += bytes([acc[0] // acc[3], acc[1] // acc[3], acc[2] // acc[3], acc[3] // (n * n)])
        rows.append(bytes(row))
    raw = b"".join(rows)
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xffffffff)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))

pngs = {}
for size in (16, 24, 32, 48, 64, 128, 256):
    pngs[size] = render(size)
    open(f"dorvane-{size}.png", "wb").write(pngs[size])
ico_sizes = (16, 24, 32, 48, 256)
header = struct.pack("<HHH", 0, 1, len(ico_sizes))
offset = 6 + 16 * len(ico_sizes)
entries = b""
data = b""
for size in ico_sizes:
    png = pngs[size]
    entries += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 32, len(png), offset + len(data))
    data += png
open("dorvane.ico", "wb").write(header + entries + data)
for size in (16, 32, 64):
    open(f"simroom-{size}.png", "wb").write(render(size, chip_at))
