#!/usr/bin/env bash
# Runs the fuzz targets. Usage: scripts/fuzz.sh [--build DIR] [--seconds N] [TARGET...]
#   scripts/fuzz.sh                      every target for 30 s (what CI runs), all cores in use
#   scripts/fuzz.sh --seconds 3600 map_loading settings_file
# The build is a clang build with TL_SANITIZE and TL_FUZZ (configured here when missing). Each target starts from
# its committed corpus (tests/fuzz/corpus/NAME) with its dictionary; what it finds goes to DIR/fuzz/NAME, and an
# input that makes it fail to DIR/fuzz/crashes/NAME-*. Fix the fault, then commit that input into
# tests/fuzz/crashes/NAME/, where ctest replays it on every sanitizer run.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/gates
seconds=30
targets=()
while [ $# -gt 0 ]; do
  case "$1" in
    --build) build=$2; shift 2 ;;
    --seconds) seconds=$2; shift 2 ;;
    *) targets+=("$1"); shift ;;
  esac
done
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTL_SANITIZE=ON \
    -DTL_FUZZ=ON -DTL_BUILD_BENCH=OFF >/dev/null
fi
if [ ${#targets[@]} -eq 0 ]; then
  for source in tests/fuzz/fuzz_*.cpp; do
    name=$(basename "$source" .cpp)
    targets+=("${name#fuzz_}")
  done
fi
cmake --build "$build" -j "${TL_JOBS:-$(nproc)}" --target "${targets[@]/#/fuzz_}" >/dev/null

export ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
mkdir -p "$build/fuzz/crashes"
run_one() {
  local build=$1 seconds=$2 name=$3
  local corpus=$build/fuzz/$name dict=tests/fuzz/dict/$name.dict
  mkdir -p "$corpus"
  local options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=8192 -print_final_stats=1
                 -artifact_prefix="$build/fuzz/crashes/$name-")
  [ -f "$dict" ] && options+=(-dict="$dict")
  local seeds=()
  for folder in "tests/fuzz/corpus/$name" "tests/fuzz/crashes/$name"; do
    [ -d "$folder" ] && seeds+=("$folder")
  done
  if "$build/tests/fuzz/fuzz_$name" "${options[@]}" "$corpus" "${seeds[@]}" >"$build/fuzz/$name.log" 2>&1; then
    echo "fuzz $name: $(grep -o 'stat::number_of_executed_units: *[0-9]*' "$build/fuzz/$name.log" | grep -o '[0-9]*$') runs in ${seconds} s, $(ls "$corpus" | wc -l) inputs in the corpus"
  else
    echo "fuzz $name: FAILED, see $build/fuzz/$name.log and $build/fuzz/crashes/"
    tail -40 "$build/fuzz/$name.log"
    return 1
  fi
}
export -f run_one
printf '%s\n' "${targets[@]}" | xargs -P "${TL_JOBS:-$(nproc)}" -I{} bash -c 'run_one "$@"' _ "$build" "$seconds" {}
