#!/bin/sh
# Checks that the C++ sources follow .clang-format; prints the files that do not and exits 1 when there are any.
# With arguments, checks those files; without, every tracked .cpp and .h file. Fix a file with
# `clang-format -i FILE`.
set -eu
cd "$(dirname "$0")/.."
FORMAT=${CLANG_FORMAT:-clang-format}
if ! command -v "$FORMAT" >/dev/null 2>&1; then
  echo "check-format: $FORMAT not found (apt-get install clang-format)" >&2
  exit 2
fi
if [ "$#" -gt 0 ]; then
  files="$*"
else
  files=$(git ls-files '*.cpp' '*.h')
fi
bad=0
for f in $files; do
  if ! "$FORMAT" --dry-run --Werror "$f" >/dev/null 2>&1; then
    echo "$f"
    bad=1
  fi
done
if [ "$bad" -ne 0 ]; then
  echo "check-format: the files above differ from .clang-format" >&2
  exit 1
fi
