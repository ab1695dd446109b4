#!/usr/bin/env bash
# The main job: builds the project and runs the demo of every exercise on the embedded Word.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
K72058_TARGETS="k72058 K72058" bash "$here/scripts/build.sh" "$here/build" Release
exec "$here/build/k72058" demo "$@"
