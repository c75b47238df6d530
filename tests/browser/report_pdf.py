#!/usr/bin/python3
"""gravity-wall-report --pdf through the Chromium installed here, read back
with poppler-utils as a checking engineer's PDF reader would.

    report_pdf.py REPORT_PROGRAM SOURCE_DIR

The residential report of the foundation-ground example, with a title
block, printed into a folder whose name needs percent-encoding: every page
A4 portrait; the text searchable; page 1 holds the title block, the seals,
the overall verdict NG with its governing check and its source; every page
carries the project in its header and "page / pages" in its footer; the
main part holds no classic verdict (O,K / N,G) and the appendix does, with
the classic calculation and every trial wedge table; nothing is left
beside the PDF."""

import re
import subprocess
import sys
import tempfile
from pathlib import Path

A4 = (595.0, 842.0)


def page_texts(pdf):
    text = subprocess.run(["pdftotext", "-layout", str(pdf), "-"], capture_output=True, text=True, check=True).stdout
    return text.split("\f")[:-1]  # each page ends with a form feed


def main():
    program, source = sys.argv[1], Path(sys.argv[2])
    problems = []
    with tempfile.TemporaryDirectory(prefix="gw-pdf-") as work:
        folder = Path(work) / "擁壁 #1"
        folder.mkdir()
        run = subprocess.run([program, str(source / "examples" / "foundation_ground.txt"), "--criteria", "residential",
                              "--pdf", "r.pdf", "--browser", "/usr/bin/chromium", "project=県道１号 擁壁工",
                              "station=No.12+5.0", "author=山田", "checker=佐藤", "--date", "2026-12-17"],
                             cwd=folder, capture_output=True, text=True, timeout=280)
        if run.returncode != 0:
            print(f"status {run.returncode}: {run.stderr}")
            return 1
        if run.stdout or run.stderr:
            problems.append(f"output where none was expected: {run.stdout!r} {run.stderr!r}")
        left = sorted(p.name for p in folder.iterdir())
        if left != ["r.pdf"]:
            problems.append(f"beside the PDF: {left}")
        pdf = folder / "r.pdf"
        info = subprocess.run(["pdfinfo", "-f", "1", "-l", "999", str(pdf)], capture_output=True, text=True,
                              check=True).stdout
        sizes = [(float(w), float(h)) for w, h in re.findall(r"Page +\d+ size: +([\d.]+) x ([\d.]+) pts", info)]
        for i, (w, h) in enumerate(sizes, 1):
            if abs(w - A4[0]) > 1.5 or abs(h - A4[1]) > 1.5:
                problems.append(f"page {i} is {w} x {h} pt, not A4 portrait")
        pages = page_texts(pdf)
        if len(pages) != len(sizes) or len(pages) < 3:
            problems.append(f"{len(pages)} pages of text for {len(sizes)} pages")
        flat = [re.sub(r"\s+", "", p) for p in pages]
        for i, page in enumerate(flat, 1):
            if f"{i}/{len(pages)}" not in page:
                problems.append(f"page {i} lacks its number {i} / {len(pages)} in the footer")
            if "県道１号擁壁工" not in page or "作成山田" not in page:
                problems.append(f"page {i} lacks the title block in its header or footer")
        first = flat[0]
        for words in ["重力式擁壁の設計計算書", "工事名県道１号擁壁工", "測点No.12+5.0", "作成者", "照査者", "山田", "佐藤", "印",
                      "総合判定NG", "支配的な照査根入れ深さ", "条件常時", "Df=0.600<Df,min=1.000", "照査比1.67", "出典[1]要確認",
                      "宅地防災マニュアルの解説", "適用基準", "平成13年国土交通省告示第1113号"]:
            if words not in first:
                problems.append(f"page 1 lacks {words}")
        whole = "".join(flat)
        split = whole.find("参考:従来の照査")
        if split < 0:
            problems.append("no appendix 参考: 従来の照査")
        else:
            main_part, appendix = whole[:split], whole[split:]
            classic = re.findall(r"O,K|N,G", main_part)
            if classic:
                problems.append(f"the main part shows classic verdicts: {classic[:5]}")
            if not re.search(r"O,K|N,G", appendix):
                problems.append("the appendix lacks the classic verdicts")
            for heading in ["安定計算(常時)", "安定計算(地震時)", "浮力(U)の検討", "付録A", "付録B", "付録C", "大地震時、kh=0.250",
                            "付録D-1", "付録D-2", "付録D-3"]:
                if heading not in appendix:
                    problems.append(f"the appendix lacks {heading}")
    for p in problems:
        print(p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
