#!/usr/bin/python3
"""The HTML report of every example, of a degenerate design and of designs
under the criteria profiles, rendered in headless Chromium and read back as
a reader would.

    render_reports.py REPORT_PROGRAM SOURCE_DIR

For each design: the PDF has A4 portrait pages only; pdftotext finds the
Japanese headings, the verdicts and the key numbers (the thrusts, e, Fs and
the ground reactions as the report prints them), so the fonts and the
encoding work. Every figure's SVG is well-formed XML, and one screenshot
holding all figures shows each neither blank nor cut at its edge. A design
file of a 150-character name with as long a title prints its first page at
full scale, every word inside the page. One browser prints and shoots them all.
"""

import json
import re
import struct
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import chromium  # noqa: E402

FIGURES = ["section", "wedges", "p-omega", "ground-reaction-normal", "ground-reaction-seismic"]
HEADINGS = ["判定一覧", "設計条件の入力", "計算の前提", "自重及び重心位置の計算", "浮力(U)の検討", "常時土圧", "地震時土圧",
            "安定計算(常時)", "安定計算(地震時)", "転倒に対する安全率", "滑動に対する安全率", "地盤反力", "付録A", "付録B",
            "断面図", "くさび図"]
A4 = (595.0, 842.0)
CELL_WIDTH = 300  # pixels of one figure in the screenshot
GAP = 24


def designs(source):
    """(name, arguments, whether the key numbers show, the headings of its profile's chapter)"""
    for example in sorted((source / "examples").glob("*.txt")):
        yield example.stem, [str(example)], True, []
    yield "zero-height", [str(source / "examples" / "flat_backfill.txt"), "H=0", "Hw=1"], False, []
    wall = str(source / "examples" / "retaining_wall_3m.txt")
    body = ["現行基準による照査", "躯体の応力度"]
    yield "road", [wall, "--criteria", "road"], True, body
    yield "residential", [str(source / "examples" / "foundation_ground.txt"), "--criteria", "residential"], True, body
    # A slender wall: its sections in tension.
    yield "slender-road", [wall, "H=4", "B1=0.2", "B2=0.5", "B3=0.4", "--criteria", "road"], True, body


def check_practice(name, pdf, result, problems):
    """Every number of the profile's rows of the whole wall in the PDF text."""
    practice = result.get("practice")
    if practice is None:
        return
    text = subprocess.run(["pdftotext", "-layout", str(pdf), "-"], capture_output=True, text=True, check=True).stdout
    for condition in practice["conditions"]:
        for row in condition["checks"]:
            if not row["evaluated"] or row["check"].startswith("body"):
                continue
            value = fixed(abs(row["value"]) if row["check"] == "eccentricity" else row["value"], 3)
            if value is not None and value not in text:
                problems.append(f"{name}: the PDF text lacks {row['check']} of {condition['name']}: {value}")


def fixed(value, decimals):
    """A JSON number as the report prints the float it holds."""
    if isinstance(value, str):
        return None
    exact = struct.unpack("f", struct.pack("f", value))[0]
    return f"{exact:.{decimals}f}"


def key_numbers(result):
    numbers = []
    for condition in ("normal", "seismic"):
        numbers.append(fixed(result[condition]["wedge"]["Pa"], 4))
        checks = result[condition]["checks"]
        numbers += [fixed(checks[k], 3) for k in ("e", "Fs", "Qtoe", "Qheel")]
    return [n for n in numbers if n is not None]


def page_sizes(pdf):
    info = subprocess.run(["pdfinfo", "-f", "1", "-l", "999", str(pdf)], capture_output=True, text=True, check=True).stdout
    return [(float(w), float(h)) for w, h in re.findall(r"Page +\d+ size: +([\d.]+) x ([\d.]+) pts", info)]


def check_pdf(name, pdf, result, numbers_expected, headings, problems):
    sizes = page_sizes(pdf)
    if not sizes:
        problems.append(f"{name}: the PDF has no pages")
    for i, (w, h) in enumerate(sizes, 1):
        if abs(w - A4[0]) > 1.5 or abs(h - A4[1]) > 1.5:
            problems.append(f"{name}: page {i} is {w} x {h} pt, not A4 portrait")
    text = subprocess.run(["pdftotext", "-layout", str(pdf), "-"], capture_output=True, text=True, check=True).stdout
    flat = re.sub(r"\s+", "", text)
    for heading in HEADINGS + headings:
        if heading not in flat:
            problems.append(f"{name}: the PDF text lacks the heading {heading}")
    if numbers_expected:
        verdicts = len(re.findall(r"O,?K|N,?G", text))
        if verdicts < 9 * 2:  # the summary and the chapters
            problems.append(f"{name}: only {verdicts} verdicts in the PDF text")
        for number in key_numbers(result):
            if number not in text:
                problems.append(f"{name}: the PDF text lacks {number}")
    return len(sizes)


def page_one_words(pdf):
    """Page 1's width and its words as (text, x_min, y_min, x_max, y_max)."""
    boxes = subprocess.run(["pdftotext", "-f", "1", "-l", "1", "-bbox", str(pdf), "-"], capture_output=True,
                           text=True, check=True).stdout
    width = float(re.search(r'<page width="([\d.]+)"', boxes).group(1))
    words = [(m.group(5), *map(float, m.group(1, 2, 3, 4))) for m in
             re.finditer(r'<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>', boxes)]
    return width, words


def check_long_name(browser, program, source, work, reference_pdf, problems):
    """Chromium prints a page wider than A4 smaller: one long word in the
    title block or the footer would shrink every page."""
    folder = work / "long-name"
    folder.mkdir()
    design = folder / ("w" * 146 + ".txt")
    design.write_bytes((source / "examples" / "flat_backfill.txt").read_bytes())
    html = folder / "r.html"
    subprocess.run([program, str(design), "--html", str(html), "--title", "T" * 150], check=True)
    browser.print_pdf(html, folder / "r.pdf")
    _, reference = page_one_words(reference_pdf)
    width, words = page_one_words(folder / "r.pdf")
    heading = [w for w in words if w[0] == "判定一覧"]
    want = [w for w in reference if w[0] == "判定一覧"]
    if not heading or not want:
        problems.append("long name: no heading 判定一覧 on page 1")
    elif abs((heading[0][3] - heading[0][1]) / (want[0][3] - want[0][1]) - 1) > 0.01:
        problems.append(f"long name: page 1 printed at {(heading[0][3] - heading[0][1]) / (want[0][3] - want[0][1]):.3f}"
                        " of full scale")
    outside = [w[0][:20] for w in words if w[3] > width]
    if outside:
        problems.append(f"long name: words beyond the page's edge: {outside}")


def figure_size(svg):
    root = ElementTree.parse(svg).getroot()
    return float(root.get("width").removesuffix("mm")), float(root.get("height").removesuffix("mm"))


def check_figures(browser, cells, work, problems):
    """cells: (label, svg path). One screenshot of them all, one per row."""
    y, placed, body = GAP, [], []
    for label, svg in cells:
        w, h = figure_size(svg)
        height = round(CELL_WIDTH * h / w)
        placed.append((label, y, height))
        body.append(f'<img src="{Path(svg).resolve().as_uri()}" style="position:absolute;left:{GAP}px;top:{y}px;'
                    f'width:{CELL_WIDTH}px;height:{height}px">')
        y += height + GAP
    page = work / "figures.html"
    page.write_text('<!DOCTYPE html><html><body style="margin:0;background:#fff">' + "".join(body) + "</body></html>",
                    encoding="utf-8")
    png = work / "figures.png"
    browser.screenshot(page, png, CELL_WIDTH + 2 * GAP, y)
    _, _, rows = chromium.read_png(png)
    for label, top, height in placed:
        cell = [row[GAP:GAP + CELL_WIDTH] for row in rows[top:top + height]]
        inked = sum(1 for row in cell for p in row if min(p) < 200)
        if inked < 0.01 * CELL_WIDTH * height:
            problems.append(f"{label}: the figure is blank ({inked} dark pixels)")
        edge = cell[0] + cell[-1] + [row[0] for row in cell] + [row[-1] for row in cell]
        cut = sum(1 for p in edge if min(p) < 235)
        if cut:
            problems.append(f"{label}: {cut} drawn pixels on the edge: the drawing is cut off")


def main():
    program, source = sys.argv[1], Path(sys.argv[2])
    problems, cells = [], []
    with tempfile.TemporaryDirectory() as temporary, chromium.Browser() as browser:
        work = Path(temporary)
        for name, args, numbers_expected, headings in designs(source):
            out = work / name
            out.mkdir()
            done = subprocess.run([program, *args, "--html", str(out / "r.html"), "--svg-dir", str(out / "fig"),
                                   "--json", str(out / "r.json")], capture_output=True, text=True)
            if done.returncode != 0:
                problems.append(f"{name}: status {done.returncode}: {done.stderr}")
                continue
            result = json.loads((out / "r.json").read_text(encoding="utf-8"))
            browser.print_pdf(out / "r.html", out / "r.pdf")
            pages = check_pdf(name, out / "r.pdf", result, numbers_expected, headings, problems)
            check_practice(name, out / "r.pdf", result, problems)
            # The figures of every report, and those of a profile (practice-*, body-*).
            extra = sorted(p.stem for p in (out / "fig").glob("*.svg") if p.stem not in FIGURES)
            if headings and not any(f.startswith("body-") for f in extra):
                problems.append(f"{name}: no figure of the wall body")
            for figure in FIGURES + extra:
                svg = out / "fig" / f"{figure}.svg"
                try:
                    ElementTree.parse(svg)
                except ElementTree.ParseError as error:
                    problems.append(f"{name}/{figure}.svg: not well-formed: {error}")
                    continue
                cells.append((f"{name}/{figure}", svg))
            print(f"{name}: {pages} A4 pages")
        check_long_name(browser, program, source, work, work / "flat_backfill" / "r.pdf", problems)
        check_figures(browser, cells, work, problems)
        print(f"{len(cells)} figures in one screenshot")
    for p in problems:
        print(p)
    sys.exit(1 if problems else 0)


if __name__ == "__main__":
    main()
