#!/usr/bin/env bash
# Runs the benchmarks that have a goal, one after the other, and prints each figure with the ratio it stands for
# (bench/README.md lists them). Usage: bench/run.sh [build folder, default build]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
export SDL_AUDIODRIVER=dummy
echo "== $(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc) cores ($(lscpu | sed -n 's/^Model name: *//p')), load $(cut -d' ' -f1-3 /proc/loadavg)"
echo "== start-up"
bench/startup/startup_bench.py --build "$build"
echo "== level ends"
bench/launcher/level_end_bench.py --build "$build"
# The single-threaded ones keep to one core (the last): on a shared machine that keeps them from being moved about.
one_core=(taskset -c "$(($(nproc) - 1))")
echo "== Slide worlds on one thread"
"${one_core[@]}" "$build/bench/levelgen/levelgen_bench" --benchmark_filter='GenerateWorldsOfMode/type:8/' 2>/dev/null |
  grep BM_
echo "== whole level set on one thread"
"${one_core[@]}" "$build/bench/levelgen/levelgen_bench" --benchmark_filter='GenerateWholeSet/1/' 2>/dev/null | grep BM_
echo "== Color Connect on the path board, one core and two"
"${one_core[@]}" "$build/bench/levelgen/levelgen_bench" --benchmark_filter='ColorConnect(Generate|Solve)' 2>/dev/null | grep BM_
taskset -c 0,1 "$build/bench/levelgen/levelgen_bench" --benchmark_filter='ColorConnect(Generate|Solve)' 2>/dev/null | grep BM_
echo "== Color Connect solver"
"${one_core[@]}" bench/levelgen/color_connect_callgrind.py --build "$build"
echo "== Loops generation against sgt-net"
"${one_core[@]}" bench/levelgen/loops_vs_net.py --build "$build"
echo "== sheet decoding"
SDL_VIDEODRIVER=offscreen "$build/bench/engine/engine_bench" --benchmark_filter=DecodeLargestSheet 2>/dev/null | grep BM_
