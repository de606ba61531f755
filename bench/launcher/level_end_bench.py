#!/usr/bin/env python3
"""Level-end benchmark: the worst frame while the launcher's autoplay plays ten levels to their level ends, with
the data folder on a real disk and on tmpfs. Every level end saves the store and the records; the goal is that
no frame waits for the disk (at most 8 ms a frame). Each run starts from a fresh data folder; the figure is the
median over the runs of each run's worst frame (the machine is shared, so one stray slice of a busy core is not
the figure), and the slowest run is printed beside it.

  bench/launcher/level_end_bench.py [--build build] [--runs 5] [--disk DIR] [--tmpfs DIR]
"""
import argparse
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile

GOAL_MS = 8.0
LEVELS = "1:0-9"  # ten Loops levels: quick to play, so the level ends are most of the frames that do anything


def worst_frame(launcher, folder, env):
    data = tempfile.mkdtemp(prefix="tl-levelend-", dir=folder)
    try:
        out = subprocess.run([launcher, "--autoplay", LEVELS, "--data-dir", data], env=env, capture_output=True,
                             text=True, timeout=300)
    finally:
        shutil.rmtree(data, ignore_errors=True)
    match = re.search(r"autoplay: worst frame ([0-9.]+) ms", out.stdout)
    if out.returncode != 0 or not match:
        sys.exit("autoplay failed (%d):\n%s%s" % (out.returncode, out.stdout, out.stderr))
    return float(match.group(1))


def filesystem(folder):
    out = subprocess.run(["findmnt", "-n", "-o", "FSTYPE,SOURCE", "-T", folder], capture_output=True, text=True)
    lines = out.stdout.split("\n")
    return " ".join(lines[0].split()) or "?"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", default="build")
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--disk", default="/var/tmp", help="a folder on a real disk")
    parser.add_argument("--tmpfs", default="/dev/shm", help="a folder on tmpfs")
    args = parser.parse_args()
    launcher = os.path.join(args.build, "launcher", "tubelinker")
    env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")
    for label, folder in (("disk", args.disk), ("tmpfs", args.tmpfs)):
        if not os.path.isdir(folder):
            print("%-6s skipped: no folder %s" % (label, folder))
            continue
        frames = [worst_frame(launcher, folder, env) for _ in range(args.runs)]
        median = statistics.median(frames)
        print("%-6s (%s) worst frame over ten level ends %.2f ms (slowest run %.2f ms): %.2fx the %.0f ms goal "
              "[median of %d runs]" % (label, filesystem(folder), median, max(frames), median / GOAL_MS, GOAL_MS,
                                       args.runs))


if __name__ == "__main__":
    main()
