#!/usr/bin/env bash
# build.sh <build dir> <build type> [extra cmake args...]
# Builds every target, or only those named in $K72058_TARGETS (space-separated).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
dir="$1"; type="$2"; shift 2
bash "$here/scripts/setup.sh"
jobs=$(nproc 2>/dev/null || echo 2)
cmake -S "$here" -B "$dir" -DCMAKE_BUILD_TYPE="$type" "$@" >/dev/null
if [ -n "${K72058_TARGETS:-}" ]; then
  # shellcheck disable=SC2086
  cmake --build "$dir" -j "$jobs" --target $K72058_TARGETS
else
  cmake --build "$dir" -j "$jobs"
fi
