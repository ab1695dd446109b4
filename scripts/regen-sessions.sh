#!/usr/bin/env bash
# regen-sessions.sh <build dir> [name...]: writes tests/sessions/NAME.expected anew from what the
# host tool prints for NAME.k7 (every script when no name is given). Review the diff before
# committing it: the expected files are the tests.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="$1"; shift
export K72058_REGISTRY="$build/test-registry.json"
if [ $# -eq 0 ]; then
  set -- $(cd "$here/tests/sessions" && ls *.k7 | sed 's/\.k7$//')
fi
for name in "$@"; do
  "$build/k72058" run --json "$here/tests/sessions/$name.k7" >"$here/tests/sessions/$name.expected" || true
done
