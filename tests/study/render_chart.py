#!/usr/bin/python3
"""Renders the design chart of the README's study in headless Chromium.

    render_chart.py DESIGN_PROGRAM SOURCE_DIR

Draws the chart, takes a screenshot of it and reads the PNG back: the
picture must show the map (the colour of seismic sliding, which governs
most of it) and the dark lines of the outline, the frame and the text, not
a blank page or Chromium's page for a broken SVG. Exit status 0 when it
does, 77 (a skip) when Chromium is not installed.
"""

import shutil
import struct
import subprocess
import sys
import tempfile
import zlib
from pathlib import Path

CHROMIUM = "/usr/bin/chromium"
SKIP = 77


def png_pixels(data):
    """The RGB(A) rows of an 8-bit PNG as lists of tuples."""
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
    pos, idat = 8, b""
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    assert depth == 8 and colour in (2, 6), f"depth {depth}, colour type {colour}"
    channels = 3 if colour == 2 else 4
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        line = raw[y * (stride + 1):(y + 1) * (stride + 1)]
        kind, row = line[0], bytearray(line[1:])
        for i in range(stride):
            left = row[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                row[i] = (row[i] + left) & 255
            elif kind == 2:
                row[i] = (row[i] + up) & 255
            elif kind == 3:
                row[i] = (row[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                row[i] = (row[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        rows.append([tuple(row[x:x + 3]) for x in range(0, stride, channels)])
        previous = row
    return rows


def main():
    program, source = sys.argv[1], Path(sys.argv[2])
    if not Path(CHROMIUM).exists():
        print(f"{CHROMIUM} is not installed: the chart is not rendered")
        return SKIP
    with tempfile.TemporaryDirectory() as work:
        svg, png = Path(work) / "chart.svg", Path(work) / "chart.png"
        subprocess.run([program, str(source / "examples/retaining_wall_3m.txt"), "--vary", "B1=0.2:2:0.05",
                        "--vary", "B3=0:1.5:0.05", "--minimize", "area", "--chart", str(svg)],
                       check=True, stdout=subprocess.DEVNULL)
        subprocess.run([CHROMIUM, "--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
                        "--disable-background-networking", "--disable-component-update", "--disable-sync",
                        f"--user-data-dir={work}/profile", f"--screenshot={png}", "--window-size=980,720",
                        svg.as_uri()], check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=120)
        pixels = [p for row in png_pixels(png.read_bytes()) for p in row]
    counts = {}
    for p in pixels:
        counts[p] = counts.get(p, 0) + 1
    orange = counts.get((0xE6, 0x9F, 0x00), 0)  # seismic sliding, passing
    dark = sum(n for p, n in counts.items() if max(p) < 60)  # the outline, the frame, the text
    failures = []
    if orange < len(pixels) // 10:
        failures.append(f"the map's orange covers {orange} of {len(pixels)} pixels")
    if dark < 3000:
        failures.append(f"{dark} dark pixels: no outline, no text")
    if len(counts) < 50:
        failures.append(f"{len(counts)} colours: no smooth text")
    for f in failures:
        print(f)
    print(f"{len(pixels)} pixels, {len(counts)} colours, orange {orange}, dark {dark}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
