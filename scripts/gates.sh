#!/usr/bin/env bash
# The robustness gates, run by CI after scripts/test.sh (which builds build/ with g++ and runs every test):
#   1. a clang build of everything, with AddressSanitizer + UBSan (no recovery) and libFuzzer coverage;
#   2. the whole test suite on that build, leak checking on, plus the autoplay of the first maps of every world;
#   3. every fuzz target for a short run (its committed crash inputs are replayed in step 2);
#   4. the monkey (random play) runs in steps 2 and in scripts/test.sh; more seeds: scripts/monkey.sh;
#   5. the kill test: the launcher killed at random moments, many times.
# Usage: scripts/gates.sh [fuzz seconds per target, default 30]. Longer runs: scripts/fuzz.sh, scripts/monkey.sh.
# Every script runs as many jobs as there are cores (nproc), or TL_JOBS.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup-deps.sh >/dev/null
fuzz_seconds=${1:-30}
jobs=${TL_JOBS:-$(nproc)}
gates=build/gates
started=$SECONDS
stage() { echo "== gates: $1 ($((SECONDS - started)) s so far)"; }

stage "clang build with sanitizers and fuzz coverage"
cmake -S . -B "$gates" -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTL_SANITIZE=ON \
  -DTL_FUZZ=ON -DTL_BUILD_BENCH=OFF >/dev/null
cmake --build "$gates" -j "$jobs"

stage "the test suite under the sanitizers"
# The GL driver is loaded and unloaded by the tests; kept loaded, its allocations can be named at exit and only
# they are suppressed (tests/sanitizers/lsan.supp).
c++ -shared -fPIC -O2 -o "$gates/keep-libraries.so" tests/sanitizers/KeepLibrariesLoaded.cpp
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:halt_on_error=1:detect_stack_use_after_return=0
export LSAN_OPTIONS=suppressions=$PWD/tests/sanitizers/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy TL_MONKEY_EVENTS=${TL_MONKEY_EVENTS:-1500}
# The full autoplay of every map is the plain build's job; here it plays a sample of every world (below). So are
# the level tool's tests that generate, solve or prove the whole shipped set (thousands of levels, minutes each
# under the sanitizers); their code runs here on the small sets of the other tool tests and in the sample.
whole_set='^(ShippedLevels\.|Generator\.(SameSeedSameFilesWhateverTheThreads|RegeneratesTheCommittedSetByteForByte)$'
whole_set+='|SliceWriter\.EveryGeneratedLevelReadsBackUnchanged$|LevelgenCommand\.ValidatesTheShippedSet$'
whole_set+='|CorruptedLevels\.(AnUntouchedSmallSetPasses|ACopyOfTheShippedSetWithOneChangedTileFails'
whole_set+='|AFolderWithoutLevelDataFailsWithAClearMessage)$)'
# Each case of the damaged level sets generates a small set of every world in its own process first (over two
# minutes under the sanitizers, thirty times over): they are the plain build's, and here only the one whose
# registry numbers overflow the validator's sums runs, so that the validator's reading of damaged files does.
corrupted='^Cases/CorruptedLevels\.FailValidationNamingTheMapAndTheFault/'
LD_PRELOAD=$PWD/$gates/keep-libraries.so ctest --test-dir "$gates" --output-on-failure -j "$jobs" -LE autoplay \
  -E "$whole_set|$corrupted"
LD_PRELOAD=$PWD/$gates/keep-libraries.so ctest --test-dir "$gates" --output-on-failure \
  -R "${corrupted}SliceClaimsTheLargestLength"

stage "autoplay of the first maps of every world of every mode under the sanitizers"
autoplay=()
for world in $(awk '/<world /{w++} /<map /{m[w-1]++} END{for(i=0;i<w;i++) if(m[i]>0) print i}' \
                 assets/levels/mapsreg.mdata); do
  autoplay+=(--autoplay "$world:0-2")
done
stroke_worlds=$(grep -c '<world ' assets/levels/strokeReg)
for ((world = 0; world < stroke_worlds; world++)); do autoplay+=(--autoplay-strokes "$world:0-2"); done
if ! LD_PRELOAD=$PWD/$gates/keep-libraries.so TL_ASSET_DIR=$PWD/$gates/assets TL_LEVEL_DIR=$PWD/assets/levels \
    "$gates/launcher/tubelinker" --headless "${autoplay[@]}" >"$gates/autoplay.log" 2>&1; then
  grep -v ' ok$' "$gates/autoplay.log" | tail -60
  echo "autoplay under the sanitizers FAILED, see $gates/autoplay.log"
  exit 1
fi
grep '^autoplay:' "$gates/autoplay.log"

stage "fuzz targets, $fuzz_seconds s each"
scripts/fuzz.sh --build "$gates" --seconds "$fuzz_seconds"

stage "kill test"
# On the plain build of scripts/test.sh (made here when missing): the launcher's own speed, many launches.
[ -f build/CMakeCache.txt ] || cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTL_WERROR=ON >/dev/null
cmake --build build -j "$jobs" --target kill_tests tubelinker_launcher >/dev/null
if TL_ASSET_DIR=$PWD/build/assets TL_LEVEL_DIR=$PWD/assets/levels TL_KILL_ROUNDS=${TL_KILL_ROUNDS:-60} \
    build/tests/e2e/kill_tests >"$gates/kill.log" 2>&1; then
  grep -E '^[0-9]+ kills' "$gates/kill.log"
else
  grep -E 'Failure|kills|round' -A4 "$gates/kill.log" | head -60
  echo "kill test FAILED, see $gates/kill.log"
  exit 1
fi

stage "done"
