#!/usr/bin/env bash
# Random play over the whole game (tests/monkey). Usage: scripts/monkey.sh [SEEDS] [EVENTS] [BUILD]
#   scripts/monkey.sh 20 50000          seeds 1..20, 50000 events each: a million events, all cores in use
#   TL_MONKEY_SEED_LIST="17" scripts/monkey.sh 1 3000     repeats the run of seed 17 (as a failure names it)
# Needs a build with the tests (scripts/test.sh makes one in build/).
set -euo pipefail
cd "$(dirname "$0")/.."
seeds=${1:-4}
events=${2:-2500}
build=${3:-build}
cmake --build "$build" -j "${TL_JOBS:-$(nproc)}" --target monkey_tests >/dev/null
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy TL_MONKEY_EVENTS=$events
export TL_ASSET_DIR=${TL_ASSET_DIR:-$PWD/$build/assets} TL_LEVEL_DIR=${TL_LEVEL_DIR:-$PWD/assets/levels}
list=${TL_MONKEY_SEED_LIST:-$(seq -s ' ' 1 "$seeds")}
log=$build/monkey.log
status=0
printf '%s\n' $list | xargs -P "${TL_JOBS:-$(nproc)}" -I{} env TL_MONKEY_SEED_LIST={} "$build/tests/monkey/monkey_tests" \
  --gtest_brief=1 >"$log" 2>&1 || status=1
grep -E '^seed|Failure|FAILED|went down|lost|back key' "$log" || true
[ $status -eq 0 ] || echo "monkey: FAILED, see $log"
exit $status
