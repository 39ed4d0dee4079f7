#!/usr/bin/env python3
# Draws SeedLoader's program icon (run once; the file is kept beside it): a blue disc holding
# three white squares, the three sample objects, as a 32x32 32-bit ICO.
import struct


def program_icon(path, n=32):
    squares = [(7, 9), (19, 9), (13, 19)]  # top-left corners, 6 x 6 each
    pixels = bytearray()
    for y in range(n - 1, -1, -1):  # bottom-up
        for x in range(n):
            dx, dy = x - n / 2 + 0.5, y - n / 2 + 0.5
            if dx * dx + dy * dy > (n / 2 - 1) ** 2:
                pixels += bytes((0, 0, 0, 0))
            elif any(sx <= x < sx + 6 and sy <= y < sy + 6 for sx, sy in squares):
                pixels += bytes((255, 255, 255, 255))
            else:
                pixels += bytes((180, 100, 30, 255))
    mask = b"\0" * (n * n // 8)
    image = struct.pack("<IiiHHIIiiII", 40, n, 2 * n, 1, 32, 0, len(pixels) + len(mask), 0, 0, 0, 0)
    image += bytes(pixels) + mask
    head = struct.pack("<HHH", 0, 1, 1) + struct.pack("<BBBBHHII", n, n, 0, 0, 1, 32, len(image), 22)
    open(path, "wb").write(head + image)


program_icon("seedloader.ico")
