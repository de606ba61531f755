#!/usr/bin/env python3
"""Color Connect solver benchmark: instructions (callgrind) the solver spends on the hardest shipped 6 x 6 Color
Connect board, against the solver it replaced (bench/levelgen/reference), and the answers of both on every
shipped Color Connect board. Goal: at least 5x fewer instructions, the same answers everywhere.

  bench/levelgen/color_connect_callgrind.py [--build build]
"""
import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile

GOAL = 5.0


def instructions(bench, board, solver):
    """Instructions collected between the program's toggles: the solver alone, not the board's generation."""
    out_dir = tempfile.mkdtemp(prefix="tl-callgrind-")
    try:
        run = subprocess.run(["valgrind", "--tool=callgrind", "--collect-atstart=no",
                              "--callgrind-out-file=" + os.path.join(out_dir, "out"), bench, "--board", board,
                              "--solver", solver], capture_output=True, text=True, timeout=600)
    finally:
        shutil.rmtree(out_dir, ignore_errors=True)
    match = re.search(r"Collected : (\d+)", run.stderr)
    if run.returncode != 0 or not match:
        sys.exit("callgrind failed (%d):\n%s%s" % (run.returncode, run.stdout, run.stderr))
    return int(match.group(1)), run.stdout.strip()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", default="build")
    args = parser.parse_args()
    bench = os.path.join(args.build, "bench", "levelgen", "color_connect_solver_bench")
    every = subprocess.run([bench], capture_output=True, text=True)
    print(every.stdout, end="")
    match = re.search(r"hardest 6x6: (\d+:\d+)", every.stdout)
    if every.returncode != 0 or not match:
        sys.exit("the solvers disagree or no 6x6 board is shipped")
    if not shutil.which("valgrind"):
        print("callgrind skipped: no valgrind")
        return
    board = match.group(1)
    current, answer = instructions(bench, board, "current")
    before, answer_before = instructions(bench, board, "before")
    if answer != answer_before:
        sys.exit("different answers on %s:\n  %s\n  %s" % (board, answer, answer_before))
    print("hardest 6x6 (%s): current %d instructions, before %d: %.1fx fewer (goal >= %.0fx)"
          % (answer, current, before, before / current, GOAL))


if __name__ == "__main__":
    main()
