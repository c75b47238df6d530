#!/usr/bin/python3
"""A project of many sections through the studio's API, on a real server:
the project file uploaded with the answers file it names, read by the
project reader (its sections, verdicts and governing checks those of
gravity-wall-report --project --json, each section's design the values the
report calculated); the reader's errors (an answers file not uploaded, a
file that is not TOML, a request that is no upload) as 400 answers; and the
project written back with a changed section, read again by
gravity-wall-report --project.

    studio_project.py STUDIO_PROGRAM REPORT_PROGRAM SOURCE_DIR
"""

import http.client
import json
import subprocess
import sys
import tempfile
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from studio_server import Studio  # noqa: E402

problems = []


def check(ok, what):
    if not ok:
        problems.append(what)


def post(port, path, value):
    connection = http.client.HTTPConnection("127.0.0.1", port, timeout=60)
    connection.request("POST", path, json.dumps(value).encode(), {"Content-Type": "application/json"})
    answer = connection.getresponse()
    result = answer.status, dict(answer.getheaders()), answer.read()
    connection.close()
    return result


def report_json(report, project):
    run = subprocess.run([report, "--project", str(project), "--json", "-"], capture_output=True, timeout=300)
    assert run.returncode == 0, run.stderr.decode()
    return json.loads(run.stdout)


def upload(folder, *answers_files):
    return {"name": "site.toml", "text": (folder / "site.toml").read_text(),
            "files": {name: (folder / name).read_text() for name in answers_files}}


def opened(port, report, folder):
    """The sections as the report's summary table has them, with their designs."""
    expected = report_json(report, folder / "site.toml")
    status, _, body = post(port, "/api/project", upload(folder, "high_section.txt"))
    check(status == 200, f"the example project: {status} {body[:300]!r}")
    if status != 200:
        return
    got = json.loads(body)
    check(got["title"] == expected["title"] and got["criteria"] == expected["criteria"],
          f"title and criteria: {got['title']} {got['criteria']}")
    sections = got["sections"]
    check(len(sections) == 5, f"{len(sections)} sections")
    shown = {"pass": "OK", "fail": "NG", "incomplete": "未照査"}
    for section, row, result in zip(sections, expected["summary"], expected["sections"]):
        name = row["name"]
        for key, value in row.items():
            check(section.get(key) == value, f"{name}: {key} {section.get(key)!r}, the report's {value!r}")
        check(section["verdict"] == shown[row["outcome"]], f"{name}: verdict {section['verdict']}")
        values = section["design"]["values"]
        check(all(values[k] == result["conditions"][k] for k in values),
              f"{name}: the design's values are not those the report calculated: {values}")
        check(section["design"]["criteria"] == "road", f"{name}: the design's criteria")
        check(section["design"]["title"]["section_name"] == name, f"{name}: the design's section name")
    check([s["verdict"] for s in sections] == ["OK", "OK", "OK", "OK", "NG"],
          f"the verdicts: {[s['verdict'] for s in sections]}")
    check(sections[4]["designFile"] == "high_section.txt", f"No.5's file: {sections[4]['designFile']}")


def refused(port, folder):
    """Each a 400 with the reader's words."""
    bad_toml = {"name": "site.toml", "text": "project = \"x\n[[section]]\n"}
    cases = [
        ("an answers file not uploaded", upload(folder), "site.toml:", "high_section.txt"),
        ("a file that is not TOML", bad_toml, "site.toml:1: ", ""),
        ("an answers file that is not one", {**upload(folder), "files": {"high_section.txt": "18\n30\n"}},
         "section No.5: high_section.txt: ends after 2 answers", ""),
        ("no text", {"name": "site.toml"}, "text", ""),
    ]
    for what, value, words, also in cases:
        status, _, body = post(port, "/api/project", value)
        error = json.loads(body).get("error", "") if body.startswith(b"{") else body.decode()
        check(status == 400 and words in error and also in error, f"{what}: {status} {error!r}")
    status, _, body = post(port, "/api/project.toml", {**upload(folder, "high_section.txt"),
                                                       "sections": {"No.9": {"H": 3}}})
    check(status == 400 and b"No.9" in body, f"a change of a section the project lacks: {status} {body!r}")


def written(port, report, folder):
    """The project with No.3 changed, written by the studio and read back by the report."""
    change = {"No.3": {"B1": "0.55", "H": 3.25}}
    status, headers, body = post(port, "/api/project.toml", {**upload(folder, "high_section.txt"),
                                                            "sections": change})
    check(status == 200 and 'filename="site.toml"' in headers.get("Content-Disposition", ""),
          f"the project written: {status} {headers} {body[:300]!r}")
    if status != 200:
        return
    text = body.decode()
    check("design =" not in text, "the written project names an answers file")
    before = report_json(report, folder / "site.toml")
    with tempfile.TemporaryDirectory() as temp:
        (Path(temp) / "site.toml").write_text(text)
        after = report_json(report, Path(temp) / "site.toml")
    changed = [i for i, (a, b) in enumerate(zip(before["sections"], after["sections"]))
               if a["conditions"] != b["conditions"]]
    check(changed == [2], f"the sections whose design changed: {changed}")
    check(after["summary"][2]["H"] == 3.25 and after["summary"][2]["B1"] == 0.55,
          f"No.3 read back: {after['summary'][2]}")
    for a, b in zip(before["summary"], after["summary"]):
        if a["name"] != "No.3":
            check(a == b, f"{a['name']} changed in the written project: {a} {b}")


def main():
    program, report, source = sys.argv[1], sys.argv[2], Path(sys.argv[3])
    folder = source / "examples" / "project"
    with Studio(program) as studio:
        opened(studio.port, report, folder)
        refused(studio.port, folder)
        written(studio.port, report, folder)
        studio.stop()
    for p in problems:
        print("FAILED:", p)
    print(f"studio project: {'no' if not problems else len(problems)} problems")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
