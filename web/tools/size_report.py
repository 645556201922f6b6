#!/usr/bin/env python3
"""The browser build's size: every file of the site raw, gzip (-9) and Brotli (-q 11).

    size_report.py [--check] [SITE_DIR]        (default build/web/site)

The goal is at most 330 KB of Brotli in all: what a phone downloads from a server that
compresses. With --check (make web-check, and so CI) a site over its budget fails. The
budget is the size the site had at its last cut, with a little room, so that it cannot
grow unnoticed: whatever adds bytes says so by raising the budget (at most to the goal,
unless the goal is given up on knowingly).
"""
import gzip
import shutil
import subprocess
import sys
from pathlib import Path

GOAL_BROTLI = 330 * 1024
# 326.9 KB once the wasm lost std::filesystem and the runtime's main loop, the atlas its
# field's finest steps and the icons their halo; with the PNG reader (5.3 KB of wasm), the
# themes' pictures, doorstep and decorations (5.1 KB of data) and the guides, 344.4 KB; with
# the scattered floor decorations and the scene wiring components, 351.7 KB; with one JSON
# parser in the program, one list reader, the newer instructions, the atlas's plain
# differences and compact scenes, 345.0 KB; with the page's quicker start, the editor's
# play, every overload of the screen fades reachable from scene data and the panels'
# swipes, 350.6 KB; with the atlas's accented letters as their parts and at 32 pixels per
# em, the small printf and error texts in the program and the listings added out of line,
# 338.8 KB; with one sort for the lists sorted now and then and the listings' fields as
# offsets, their entries made out of line, 335.6 KB. The budget keeps a little room above
# that, so that the site cannot grow unnoticed while it is over its goal.
BUDGET_BROTLI = 337 * 1024


def brotli_size(data):
    if shutil.which("brotli") is None:
        sys.exit("size_report: the brotli program is missing (scripts/install-web-deps.sh installs it)")
    out = subprocess.run(["brotli", "-c", "-q", "11", "-"], input=data, capture_output=True, check=True)
    return len(out.stdout)


def kb(n):
    return f"{n / 1024:9.1f}"


def main():
    args = sys.argv[1:]
    check = "--check" in args
    args = [a for a in args if a != "--check"]
    site = Path(args[0] if args else "build/web/site")
    files = sorted(p for p in site.iterdir() if p.is_file())
    if not files:
        sys.exit(f"size_report: {site} is empty; run `make web` first")
    print(f"{'file':28} {'raw KB':>9} {'gzip KB':>9} {'brotli KB':>9}")
    totals = [0, 0, 0]
    for f in files:
        data = f.read_bytes()
        sizes = [len(data), len(gzip.compress(data, 9, mtime=0)), brotli_size(data)]
        totals = [a + b for a, b in zip(totals, sizes)]
        print(f"{f.name:28} {kb(sizes[0])} {kb(sizes[1])} {kb(sizes[2])}")
    print(f"{'all ' + str(len(files)) + ' files':28} {kb(totals[0])} {kb(totals[1])} {kb(totals[2])}")
    verdict = "within" if totals[2] <= GOAL_BROTLI else "OVER"
    print(f"Brotli in all: {totals[2] / 1024:.1f} KB, {verdict} the goal of {GOAL_BROTLI // 1024} KB")
    budget = BUDGET_BROTLI
    if check and totals[2] > budget:
        print(f"size_report: the site is {(totals[2] - budget) / 1024:.1f} KB of Brotli over its budget "
              f"of {budget // 1024} KB", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
