#!/usr/bin/env bash
# Builds the project under AddressSanitizer and UndefinedBehaviorSanitizer and runs every test.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
bash "$here/scripts/setup.sh" --tests
bash "$here/scripts/build.sh" "$here/build-test" Debug -DK72058_SANITIZE=ON
# msoffcrypto-tool that encrypts, where the machine's is too old (test-tools.sh).
K72058_TEST_PYTHONPATH="$(bash "$here/scripts/test-tools.sh" "$here/build-tools")"
export K72058_TEST_PYTHONPATH
cd "$here/build-test"
jobs=$(nproc 2>/dev/null || echo 2)
ctest --output-on-failure -j "$jobs" --timeout 600
# The Windows build, proven under Wine (mingw-w64 and Wine are installed when missing).
K72058_LINUX_BUILD="$here/build-test" bash "$here/scripts/test-windows.sh"
