#!/usr/bin/python3
"""The design chart of the README's study, rendered in headless Chromium and
read back from the picture.

    render_chart.py DESIGN_PROGRAM SOURCE_DIR

The SVG is well-formed XML, and the screenshot shows the map (the colour of
seismic sliding, which governs most of it) and the dark lines of the
outline, the frame and the text: not a blank page, nor Chromium's page for
a broken SVG.
"""

import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "browser"))
import chromium  # noqa: E402

SLIDING_SEISMIC = (0xE6, 0x9F, 0x00)


def main():
    program, source = sys.argv[1], Path(sys.argv[2])
    with tempfile.TemporaryDirectory() as work, chromium.Browser() as browser:
        svg, png = Path(work) / "chart.svg", Path(work) / "chart.png"
        subprocess.run([program, str(source / "examples/retaining_wall_3m.txt"), "--vary", "B1=0.2:2:0.05",
                        "--vary", "B3=0:1.5:0.05", "--minimize", "area", "--chart", str(svg)],
                       check=True, stdout=subprocess.DEVNULL)
        ElementTree.parse(svg)
        browser.screenshot(svg, png, 980, 720)
        _, _, rows = chromium.read_png(png)
    counts = {}
    for row in rows:
        for p in row:
            counts[p] = counts.get(p, 0) + 1
    pixels = sum(counts.values())
    orange = counts.get(SLIDING_SEISMIC, 0)
    dark = sum(n for p, n in counts.items() if max(p) < 60)
    failures = []
    if orange < pixels // 10:
        failures.append(f"the map's orange covers {orange} of {pixels} pixels")
    if dark < 3000:
        failures.append(f"{dark} dark pixels: no outline, no text")
    if len(counts) < 50:
        failures.append(f"{len(counts)} colours: no smooth text")
    for f in failures:
        print(f)
    print(f"{pixels} pixels, {len(counts)} colours, orange {orange}, dark {dark}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
