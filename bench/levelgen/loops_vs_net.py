#!/usr/bin/env python3
"""Loops generation against the Net generator of Simon Tatham's puzzle collection (Debian package sgt-puzzles),
which also makes uniquely solvable boards of turning pipe tiles: at 5x5, 7x7, 10x10 and 13x13 both make the same
number of boards, and the script prints the mean time a board (each program times its own generation) and the
instructions a board (callgrind, the difference between runs of N and 3N boards, so start-up costs drop out),
with our figure over theirs. Goal: at most 0.5x in both. Skips itself when sgt-net is not installed.

  bench/levelgen/loops_vs_net.py [--build build] [--boards 200] [--sizes 5x5,7x7,10x10,13x13]
"""
import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile

GOAL = 0.5
NET = shutil.which("sgt-net") or ("/usr/games/sgt-net" if os.path.exists("/usr/games/sgt-net") else None)
LINE = re.compile(r"^\S+ \d+x\d+#\d+: ([0-9.]+)$", re.M)


def ours(build):
    return os.path.join(build, "bench", "levelgen", "loops_generation_bench")


def command(program, boards, size):
    if program == NET:
        return [NET, "--time-generation", "--generate", str(boards), size]
    return [program, "--generate", str(boards), size]


def mean_seconds(program, boards, size):
    out = subprocess.run(command(program, boards, size), capture_output=True, text=True, timeout=600)
    times = [float(t) for t in LINE.findall(out.stdout)]
    if out.returncode != 0 or len(times) != boards:
        sys.exit("%s failed (%d):\n%s" % (program, out.returncode, out.stderr))
    return sum(times) / boards


def instructions(program, boards, size):
    out_dir = tempfile.mkdtemp(prefix="tl-callgrind-")
    try:
        run = subprocess.run(["valgrind", "--tool=callgrind", "--callgrind-out-file=" + os.path.join(out_dir, "out")]
                             + command(program, boards, size), capture_output=True, text=True, timeout=1200)
    finally:
        shutil.rmtree(out_dir, ignore_errors=True)
    match = re.search(r"Collected : (\d+)", run.stderr)
    if run.returncode != 0 or not match:
        sys.exit("callgrind of %s failed (%d):\n%s" % (program, run.returncode, run.stderr[-2000:]))
    return int(match.group(1))


def per_board_instructions(program, boards, size):
    return (instructions(program, 3 * boards, size) - instructions(program, boards, size)) / (2 * boards)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", default="build")
    parser.add_argument("--boards", type=int, default=200, help="boards per timed run")
    parser.add_argument("--callgrind-boards", type=int, default=20, help="N of the N and 3N callgrind runs")
    parser.add_argument("--sizes", default="5x5,7x7,10x10,13x13")
    args = parser.parse_args()
    if not NET:
        print("loops vs net skipped: sgt-net is not installed (apt-get install sgt-puzzles)")
        return
    mine = ours(args.build)
    grind = shutil.which("valgrind") is not None
    for size in args.sizes.split(","):
        t_ours, t_net = mean_seconds(mine, args.boards, size), mean_seconds(NET, args.boards, size)
        line = "%-6s time a board: ours %8.1f us, net %8.1f us: %.2fx" % (size, t_ours * 1e6, t_net * 1e6,
                                                                          t_ours / t_net)
        if grind:
            i_ours = per_board_instructions(mine, args.callgrind_boards, size)
            i_net = per_board_instructions(NET, args.callgrind_boards, size)
            line += ";  instructions a board: ours %9.0f, net %9.0f: %.2fx" % (i_ours, i_net, i_ours / i_net)
        print(line + "  (goal <= %.1fx)" % GOAL)


if __name__ == "__main__":
    main()
