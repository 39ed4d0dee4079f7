#!/usr/bin/env python3
# Draws the updater's two pictures (run once; the files are kept beside it): the side picture
# (a blue gradient with a downward arrow) as a 24-bit BMP and the program icon (a green disc
# with the same arrow) as a 32x32 32-bit ICO.
import struct


def arrow(x, y, w, h):
    # A downward arrow in a w x h box: a shaft in the upper half, a head below.
    cx = w / 2
    if y < h * 0.55:
        return abs(x - cx) < w * 0.12
    return abs(x - cx) < (h - y) * (w * 0.45) / (h * 0.45)


def side_bitmap(path, w=110, h=250):
    rows = []
    for y in range(h - 1, -1, -1):  # bottom-up
        row = bytearray()
        for x in range(w):
            t = y / (h - 1)
            r, g, b = int(20 + 40 * t), int(70 + 80 * t), int(150 + 90 * t)
            ax, ay = x - 25, y - 80
            if 0 <= ax < 60 and 0 <= ay < 80 and arrow(ax, ay, 60, 80):
                r, g, b = 240, 246, 255
            row += bytes((b, g, r))
        row += b"\0" * ((4 - len(row) % 4) % 4)
        rows.append(bytes(row))
    pixels = b"".join(rows)
    head = struct.pack("<2sIHHI", b"BM", 54 + len(pixels), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    open(path, "wb").write(head + info + pixels)


def program_icon(path, n=32):
    pixels = bytearray()
    for y in range(n - 1, -1, -1):
        for x in range(n):
            dx, dy = x - n / 2 + 0.5, y - n / 2 + 0.5
            if dx * dx + dy * dy > (n / 2 - 1) ** 2:
                pixels += bytes((0, 0, 0, 0))
            elif arrow(x - 8, y - 6, 16, 20) and 8 <= x < 24 and 6 <= y < 26:
                pixels += bytes((255, 255, 255, 255))
            else:
                pixels += bytes((60, 160, 40, 255))
    mask = b"\0" * (n * n // 8)
    image = struct.pack("<IiiHHIIiiII", 40, n, 2 * n, 1, 32, 0, len(pixels) + len(mask), 0, 0, 0, 0)
    image += bytes(pixels) + mask
    head = struct.pack("<HHH", 0, 1, 1) + struct.pack("<BBBBHHII", n, n, 0, 0, 1, 32, len(image), 22)
    open(path, "wb").write(head + image)


side_bitmap("update_side.bmp")
program_icon("update.ico")
