#!/usr/bin/python3
"""Validates the JSON results of gravity-wall-report against docs/result.schema.json.

    validate_results.py REPORT_PROGRAM SOURCE_DIR

Runs the program on every example, on two degenerate designs (a wall of
zero height, whose results hold infinities and NaNs, and one that shows
warnings) and with the criteria profiles, and validates each result with the standard validator of Debian's
python3-jsonschema. Exit status 0 when every result is valid.
"""

import json
import subprocess
import sys
import tempfile
from pathlib import Path

import jsonschema


def results(program, source):
    examples = sorted((source / "examples").glob("*.txt"))
    for example in examples:
        yield example.name, [str(example)]
    flat = str(source / "examples" / "flat_backfill.txt")
    yield "zero height", [flat, "H=0", "B3=-1", "Hw=1"]
    yield "water and heel tension", [flat, "Hw=2", "B1=0.2", "KH=0.3"]
    # The criteria profiles: their practice object, with and without the
    # foundation ground, with front water.
    foundation = str(source / "examples" / "foundation_ground.txt")
    yield "road", [str(source / "examples" / "retaining_wall_3m.txt"), "--criteria", "road"]
    yield "residential", [foundation, "--criteria", "residential"]
    yield "road with water", [foundation, "Hw=2", "B3=2", "--criteria", "road"]


def main():
    program, source = sys.argv[1], Path(sys.argv[2])
    schema = json.loads((source / "docs" / "result.schema.json").read_text(encoding="utf-8"))
    validator_class = jsonschema.validators.validator_for(schema)
    validator_class.check_schema(schema)
    validator = validator_class(schema)
    failed = 0
    # The schema is not vacuous: a result without its normal condition, or
    # with a number where a verdict belongs, is refused.
    done = subprocess.run([program, str(source / "examples" / "flat_backfill.txt"), "--json", "-"],
                          capture_output=True, check=True)
    broken = json.loads(done.stdout)
    del broken["normal"]
    broken["seismic"]["checks"]["toePassed"] = 1
    if validator.is_valid(broken):
        print("the schema accepts a result without its normal condition")
        failed += 1
    for name, args in results(program, source):
        done = subprocess.run([program, *args, "--json", "-"], capture_output=True, check=False)
        if done.returncode != 0:
            print(f"{name}: status {done.returncode}: {done.stderr.decode()}")
            failed += 1
            continue
        document = json.loads(done.stdout.decode("utf-8"))
        errors = sorted(validator.iter_errors(document), key=lambda e: list(e.path))
        for error in errors[:5]:
            print(f"{name}: {'/'.join(map(str, error.path))}: {error.message}")
        failed += bool(errors)
        # A profile's body: a row per section and check, each with its depth.
        if "practice" in document:
            body = [row for c in document["practice"]["conditions"] for row in c["checks"]
                    if row["check"] in ("bodyCompression", "bodyTension")]
            if not body or any("section" not in row for row in body):
                print(f"{name}: the body's rows are missing or lack their section")
                failed += 1
        # The governing check's index names its row in the list that holds it.
        governing = document["governing"]
        if "practice" in document:
            holders = [c for c in document["practice"]["conditions"]
                       if c["name"] == governing["condition"] and c["waterCase"] == governing["water"]]
            rows = holders[0]["checks"] if len(holders) == 1 else []
        else:
            rows = document["verdicts"]
        row = rows[governing["index"]] if governing["index"] < len(rows) else {}
        if (row.get("condition"), row.get("check"), row.get("ratio"), row.get("section")) != (
                governing["condition"], governing["check"], governing["ratio"], governing.get("section")):
            print(f"{name}: the governing index {governing['index']} does not name the governing row")
            failed += 1
        print(f"{name}: {'invalid' if errors else 'valid'}, {len(document['warnings'])} warnings")
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
