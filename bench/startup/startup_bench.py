#!/usr/bin/env python3
"""Start-up benchmark: how long the game takes from exec to the first frame of the title menu that takes
touches, against a bare SDL2 window app (bench/startup/BareWindow.cpp) started the same way. Every launch is a
first launch (a fresh data folder), the two programs alternate, and the median of the launches is reported.
Headless (SDL's offscreen driver) always; in a window too when Xvfb is there (xvfb-run).

  bench/startup/startup_bench.py [--build build] [--runs 7]
"""
import argparse
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

GOAL = 2.0  # the game may take at most twice the bare window's time


def launch(command, env):
    """Runs one program; answers the milliseconds from just before exec to the frame it reports."""
    before = time.monotonic_ns()
    out = subprocess.run(command, env=env, capture_output=True, text=True, timeout=120)
    match = re.search(r"monotonic (\d+) ns", out.stdout)
    if out.returncode != 0 or not match:
        sys.exit("%s failed (%d):\n%s%s" % (command[0], out.returncode, out.stdout, out.stderr))
    return (int(match.group(1)) - before) / 1e6


def measure(label, game, bare, runs, env, headless):
    flag = ["--headless"] if headless else []
    game_ms, bare_ms = [], []
    for _ in range(runs):
        data = tempfile.mkdtemp(prefix="tl-startup-")
        try:
            game_ms.append(launch([game, "--time-startup", "--data-dir", data] + flag, env))
        finally:
            shutil.rmtree(data, ignore_errors=True)
        bare_ms.append(launch([bare] + flag, env))
    g, b = statistics.median(game_ms), statistics.median(bare_ms)
    print("%-9s game to title menu %7.1f ms, bare SDL2 window %6.1f ms: ratio %.2fx (goal <= %.1fx) "
          "[medians of %d launches each]" % (label, g, b, g / b, GOAL, runs))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", default="build")
    parser.add_argument("--runs", type=int, default=7)
    parser.add_argument("--xvfb-child", action="store_true", help=argparse.SUPPRESS)
    args = parser.parse_args()
    game = os.path.join(args.build, "launcher", "tubelinker")
    bare = os.path.join(args.build, "bench", "startup", "bare_window")
    env = dict(os.environ, SDL_AUDIODRIVER="dummy")
    if args.xvfb_child:
        env.pop("SDL_VIDEODRIVER", None)
        measure("window", game, bare, args.runs, env, headless=False)
        return
    measure("headless", game, bare, args.runs, env, headless=True)
    if shutil.which("xvfb-run"):
        subprocess.run(["xvfb-run", "-a", "-s", "-screen 0 1280x1024x24", sys.executable, __file__, "--build",
                        args.build, "--runs", str(args.runs), "--xvfb-child"], check=True)
    else:
        print("window    skipped: no xvfb-run")


if __name__ == "__main__":
    main()
