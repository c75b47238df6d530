#!/usr/bin/python3
"""The DXF of every example read back with a CAD library (Debian's
python3-ezdxf): its audit finds no error, it is in metres, every entity lies
on one of the layers of its concern, the wall's outline and the failure
planes lie at the section's coordinates, and the texts are ASCII and
overlap nowhere, a text taken as 0.6 of its height a character wide (about
the standard DXF font) by its height; the same for a crowded design, a
level stretch of 40 m behind a 3 m wall.

    read_dxf.py REPORT_PROGRAM SOURCE_DIR
"""

import json
import math
import re
import subprocess
import sys
import tempfile
from pathlib import Path

import ezdxf

LAYERS = {"WALL", "GROUND", "WATER", "LOAD", "WEDGE", "DIMENSION"}


def close(a, b, tolerance=1e-4):
    return all(abs(x - y) <= tolerance for x, y in zip(a, b))


def text_box(e):
    """The box of a TEXT entity: from its insertion point, or from its
    alignment point centred or to the right, turned by its rotation."""
    height = e.dxf.height
    width = 0.6 * height * len(re.sub(r"%%.", "d", e.dxf.text))
    align = e.dxf.get("halign", 0)
    anchor = e.dxf.align_point if align else e.dxf.insert
    start = -width / 2 if align == 1 else -width if align == 2 else 0
    turn = math.radians(e.dxf.get("rotation", 0))
    corners = [(anchor.x + u * math.cos(turn) - v * math.sin(turn), anchor.y + u * math.sin(turn) + v * math.cos(turn))
               for u in (start, start + width) for v in (0, height)]
    xs, ys = [c[0] for c in corners], [c[1] for c in corners]
    return min(xs), min(ys), max(xs), max(ys)


def overlapping_texts(msp):
    texts = [(e.dxf.text, text_box(e)) for e in msp if e.dxftype() == "TEXT"]
    pairs = []
    for i, (a, p) in enumerate(texts):
        for b, q in texts[i + 1:]:
            if p[0] < q[2] and q[0] < p[2] and p[1] < q[3] and q[1] < p[3]:
                pairs.append((a, b))
    return pairs


def check(name, dxf, result, problems):
    doc = ezdxf.readfile(dxf)
    auditor = doc.audit()
    for error in auditor.errors:
        problems.append(f"{name}: audit: {error.message}")
    if doc.header.get("$INSUNITS") != 6:
        problems.append(f"{name}: $INSUNITS is {doc.header.get('$INSUNITS')}, not 6 (metres)")
    defined = {layer.dxf.name for layer in doc.layers}
    if not LAYERS <= defined:
        problems.append(f"{name}: layers missing: {sorted(LAYERS - defined)}")
    msp = doc.modelspace()
    on = {layer: [e for e in msp if e.dxf.layer == layer] for layer in LAYERS}
    stray = [e.dxf.layer for e in msp if e.dxf.layer not in LAYERS]
    if stray:
        problems.append(f"{name}: entities on other layers: {sorted(set(stray))}")

    c = result["conditions"]
    B1, B2, B, H = c["B1"], c["B2"], c["B"], c["H"]
    outline = [(0, 0), (B1, H), (B1 + B2, H), (B, 0)]
    polylines = [[tuple(v.dxf.location)[:2] for v in e.vertices] for e in on["WALL"] if e.dxftype() == "POLYLINE"]
    if not any(len(p) == 4 and all(close(a, b) for a, b in zip(p, outline)) for p in polylines):
        problems.append(f"{name}: no closed outline {outline} on WALL")

    lines = [(tuple(e.dxf.start)[:2], tuple(e.dxf.end)[:2]) for e in on["WEDGE"] if e.dxftype() == "LINE"]
    for condition in ("normal", "seismic"):
        omega = result[condition]["wedge"]["omega"]
        planes = [(s, t) for s, t in lines if close(s, (B, 0))
                  and abs(math.degrees(math.atan2(t[1] - s[1], t[0] - s[0])) - omega) < 1e-3]
        if not planes:
            problems.append(f"{name}: no failure plane from the heel ({B}, 0) at {omega} degrees on WEDGE")

    if bool(on["WATER"]) != (c["Hw"] > 0):
        problems.append(f"{name}: WATER holds {len(on['WATER'])} entities with Hw = {c['Hw']}")
    if bool(on["LOAD"]) != (c["q"] != 0):
        problems.append(f"{name}: LOAD holds {len(on['LOAD'])} entities with q = {c['q']}")
    texts = [e.dxf.text for e in msp if e.dxftype() == "TEXT"]
    if not any(t.startswith("H = ") for t in texts):
        problems.append(f"{name}: no dimension text H = ...")
    for t in texts:
        if not t.isascii():
            problems.append(f"{name}: text not ASCII: {t!r}")
    for a, b in overlapping_texts(msp):
        problems.append(f"{name}: the texts {a!r} and {b!r} overlap")
    return len(msp)


def main():
    program, source = sys.argv[1], Path(sys.argv[2])
    problems = []
    with tempfile.TemporaryDirectory() as temporary:
        work = Path(temporary)
        designs = [(e.stem, [str(e)]) for e in sorted((source / "examples").glob("*.txt"))]
        designs.append(("crowded", [str(source / "examples" / "retaining_wall_3m.txt"), "L=40", "q=0"]))
        for name, args in designs:
            dxf, js = work / f"{name}.dxf", work / f"{name}.json"
            subprocess.run([program, *args, "--dxf", str(dxf), "--json", str(js)], check=True)
            count = check(name, str(dxf), json.loads(js.read_text(encoding="utf-8")), problems)
            print(f"{name}: {count} entities")
    for p in problems:
        print(p)
    sys.exit(1 if problems else 0)


if __name__ == "__main__":
    main()
