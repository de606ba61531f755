#!/usr/bin/env bash
# Builds the game and launches it in a window. Extra arguments go to the launcher (see --help).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup-deps.sh >/dev/null
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)" --target tubelinker_launcher
exec build/launcher/tubelinker "$@"
