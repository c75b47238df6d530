#!/usr/bin/python3
"""The README's shell examples that quote their output, run as a reader
runs them, so that the README cannot drift from the programs.

    check_readme.py PROGRAM_DIR SOURCE_DIR

An example that quotes its output is a ```sh block followed at once by a
plain ``` block. The commands run in a fresh folder that holds the
examples and build-run/ (the programs of PROGRAM_DIR), with /tmp/ standing
for that folder; their standard output must be the quote line for line,
where a quoted line ending in " ..." is shortened and need only begin the
line of the output.
"""

import re
import subprocess
import sys
import tempfile
from pathlib import Path

FENCE = re.compile(r"^```(\w*)\n(.*?)^```\n", re.DOTALL | re.MULTILINE)


def quoted_examples(readme):
    """(commands, quote) of each sh block that a plain block follows at once."""
    blocks = list(FENCE.finditer(readme))
    return [(a.group(2), b.group(2)) for a, b in zip(blocks, blocks[1:])
            if a.group(1) == "sh" and b.group(1) == "" and b.start() == a.end()]


def lines_match(quoted, output):
    if quoted.endswith(" ..."):
        return output.startswith(quoted[:-4])
    return quoted == output


def main():
    programs, source = Path(sys.argv[1]).resolve(), Path(sys.argv[2]).resolve()
    readme = (source / "README.md").read_text(encoding="utf-8")
    examples = quoted_examples(readme)
    problems = []
    if not examples:
        problems.append("no example that quotes its output")
    for commands, quote in examples:
        with tempfile.TemporaryDirectory() as temporary:
            work = Path(temporary)
            (work / "examples").symlink_to(source / "examples")
            (work / "build-run").symlink_to(programs)
            script = commands.replace("/tmp/", f"{work}/")
            done = subprocess.run(["bash", "-eo", "pipefail", "-c", script], cwd=work, capture_output=True,
                                  text=True, timeout=300)
        first = commands.splitlines()[0]
        if done.returncode != 0:
            problems.append(f"{first}: status {done.returncode}: {done.stderr.strip()}")
            continue
        want, got = quote.splitlines(), done.stdout.splitlines()
        if len(want) != len(got):
            problems.append(f"{first}: {len(got)} lines of output, {len(want)} quoted")
        for number, (w, g) in enumerate(zip(want, got), 1):
            if not lines_match(w, g):
                problems.append(f"{first}: line {number}:\n  quoted: {w}\n  output: {g}")
        print(f"{first}: {len(want)} lines")
    for p in problems:
        print(p)
    sys.exit(1 if problems else 0)


if __name__ == "__main__":
    main()
