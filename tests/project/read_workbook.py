#!/usr/bin/python3
"""The example project's workbook read back with an independent reader
(Debian's python3-openpyxl) and compared with the project's JSON: the
summary sheet (総括表) holds every section's row, its numbers as numbers
equal to the JSON's, an NG row in red, a frozen header, print titles and an
A4 page; every section has its sheet with its check rows; a second run
writes the same bytes. A study's sheet, and a table of standard sections'
sheet, hold the CSV's rows, numbers as numbers, verdicts as booleans,
under a frozen and filtered header.

    read_workbook.py REPORT_PROGRAM DESIGN_PROGRAM SOURCE_DIR
"""

import csv
import json
import subprocess
import sys
import tempfile
from pathlib import Path

import openpyxl


def run(program, project, folder, name):
    xlsx, js = Path(folder) / f"{name}.xlsx", Path(folder) / f"{name}.json"
    subprocess.run([program, "--project", str(project), "--xlsx", str(xlsx), "--json", str(js)], check=True)
    return xlsx, json.loads(js.read_text(encoding="utf-8"))


def main():
    program, design, source = sys.argv[1], sys.argv[2], Path(sys.argv[3])
    project = source / "examples/project/site.toml"
    failures = []

    def check(condition, what):
        if not condition:
            failures.append(what)

    with tempfile.TemporaryDirectory() as folder:
        xlsx, result = run(program, project, folder, "a")
        again, _ = run(program, project, folder, "b")
        check(xlsx.read_bytes() == again.read_bytes(), "two runs give the same workbook bytes")
        check(not [p for p in Path(folder).iterdir() if p.name.startswith(".")], "no temporary file left beside it")

        book = openpyxl.load_workbook(xlsx)
        summary = book["総括表"]
        check(book.sheetnames[0] == "総括表", "the summary is the first sheet")
        header = [c.value for c in summary[4]]
        check(header[:7] == ["断面", "測点", "H (m)", "B1 (m)", "B2 (m)", "B3 (m)", "断面積 (m²)"], f"header {header}")
        check(header[-1] == "総合判定", "the overall verdict is the last column")
        check(summary.freeze_panes == "C5", f"frozen header and names: {summary.freeze_panes}")
        check(summary.print_title_rows in ("4:4", "$4:$4"), f"print titles: {summary.print_title_rows}")
        check(summary.page_setup.paperSize == 9 and summary.page_setup.orientation == "landscape", "A4 landscape")

        rows = result["summary"]
        for i, row in enumerate(rows):
            cells = [c for c in summary[5 + i]]
            values = [c.value for c in cells]
            check(values[0] == row["name"] and values[1] == row["station"], f"row {i}: {values[:2]}")
            for column, key in zip(range(2, 7), ["H", "B1", "B2", "B3", "area"]):
                check(isinstance(values[column], float | int) and values[column] == row[key],
                      f"{row['name']} {key}: {values[column]!r} against {row[key]!r}")
                check(cells[column].number_format == "0.000", f"{row['name']} {key} shown with 3 decimals")
            column = 7
            for condition in row["conditions"].values():
                check(values[column + 1] == condition["ratio"], f"{row['name']} ratio {values[column + 1]} {condition}")
                column += 2
            verdict = {"pass": "OK", "fail": "NG", "incomplete": "未照査"}[row["outcome"]]
            check(values[-1] == verdict, f"{row['name']} verdict {values[-1]}")
            colour = cells[-1].font.color.rgb if cells[-1].font.color is not None else None
            red = isinstance(colour, str) and colour.endswith("FF0000")
            check(red == (row["outcome"] != "pass"), f"{row['name']}: NG in red, OK not")
        check(any(r["outcome"] == "fail" for r in rows), "the example holds an NG section to show its mark")

        for section, calculation in zip(rows, result["sections"]):
            sheet = book[section["name"]]
            verdicts = [r[7].value for r in sheet.iter_rows() if r[7].value in ("OK", "OK※", "NG", "未照査")]
            wanted = [{"pass": "OK", "printedOnly": "OK※", "fail": "NG", "notEvaluated": "未照査"}[c["verdict"]]
                      for condition in calculation["practice"]["conditions"] for c in condition["checks"]]
            check(verdicts == wanted, f"{section['name']}: the sheet's verdicts are the JSON's ({len(verdicts)}, {len(wanted)})")

        def same_sheet(csv_file, xlsx_file, name):
            rows = list(csv.reader(open(csv_file, newline="", encoding="utf-8")))
            sheet = openpyxl.load_workbook(xlsx_file)[name]
            check(sheet.freeze_panes == "A2", f"{name}: frozen header {sheet.freeze_panes}")
            check(sheet.auto_filter.ref == f"A1:{openpyxl.utils.get_column_letter(len(rows[0]))}{len(rows)}",
                  f"{name}: filter {sheet.auto_filter.ref}")
            check(sheet.max_row == len(rows), f"{name}: {sheet.max_row} rows, {len(rows)} in the CSV")
            for want, got in zip(rows, sheet.iter_rows(values_only=True)):
                for text, value in zip(want, got):
                    if text in ("true", "false"):
                        ok = value is (text == "true")
                    elif text in ("", "Infinity", "-Infinity", "NaN") or not text[0] in "-0123456789":
                        ok = value == (text or None)
                    else:
                        ok = isinstance(value, float | int) and value == float(text)
                    check(ok, f"{name} cell {text!r} read as {value!r}")

        study = [design, str(source / "examples/foundation_ground.txt"), "--criteria", "road",
                 "--vary", "B1=1:2:0.25", "--vary", "B3=0:1:0.25"]
        subprocess.run(study + ["--csv", f"{folder}/s.csv", "--xlsx", f"{folder}/s.xlsx"], check=True)
        same_sheet(f"{folder}/s.csv", f"{folder}/s.xlsx", "study")

        table = [design, str(source / "examples/retaining_wall_3m.txt"), "--standard-sections", "H=2:8:2",
                 "--vary", "B1=0.1H:0.5H:0.1", "--vary", "B3=0:0.3:0.3", "--minimize", "area"]
        done = subprocess.run(table + ["--csv", f"{folder}/t.csv", "--xlsx", f"{folder}/t.xlsx"], capture_output=True)
        check(done.returncode == 1, f"the table has a height without a passing section: status {done.returncode}")
        same_sheet(f"{folder}/t.csv", f"{folder}/t.xlsx", "標準断面表")

    for f in failures:
        print("FAIL:", f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
