#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the tools, the tests and the gates (clang, its sanitizer and
# fuzzer runtimes, the symbolizer) and the format check need. Does nothing when all are present.
set -euo pipefail
packages=(
  build-essential cmake pkg-config git
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libexpat1-dev libcairo2-dev libmp3lame-dev libdeflate-dev
  libgl1-mesa-dri libegl-mesa0
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-lato fonts-comfortaa fonts-dejavu-core
  xvfb xauth
  clang-14 libclang-rt-14-dev llvm-14 clang-format
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
