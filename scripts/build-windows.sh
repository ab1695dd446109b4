#!/usr/bin/env bash
# build-windows.sh i686|x86_64 [extra cmake args...]
# Cross-builds the Windows side with mingw-w64 into build-win32/ (i686) or build-win64/
# (x86_64): K72058.dll and the embedded Word's document layer, on libzip and pugixml cross-built
# by scripts/windows-deps.sh. The type library's IDL comes from the host tool of the Linux build
# ($K72058_HOST_TOOL, else build/k72058, built first when it is missing).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
arch="${1:-}"
case "$arch" in
  i686) dir="$here/build-win32" ;;
  x86_64) dir="$here/build-win64" ;;
  *) echo "usage: build-windows.sh i686|x86_64" >&2; exit 2 ;;
esac
shift
bash "$here/scripts/setup-windows.sh"
bash "$here/scripts/windows-deps.sh" "$arch"
tool="${K72058_HOST_TOOL:-$here/build/k72058}"
if [ ! -x "$tool" ]; then
  K72058_TARGETS=k72058 bash "$here/scripts/build.sh" "$here/build" Release
  tool="$here/build/k72058"
fi
mkdir -p "$dir"
"$tool" typelib --idl >"$dir/K72058.idl.new"
# Rewritten only when it changed, so that an unchanged library is not rebuilt.
if cmp -s "$dir/K72058.idl.new" "$dir/K72058.idl"; then rm "$dir/K72058.idl.new"
else mv "$dir/K72058.idl.new" "$dir/K72058.idl"; fi
jobs=$(nproc 2>/dev/null || echo 2)
[ "$jobs" -gt 4 ] && jobs=4
cmake -S "$here" -B "$dir" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$here/cmake/toolchain-$arch-w64-mingw32.cmake" \
  -DK72058_IDL="$dir/K72058.idl" -DK72058_TESTS=OFF -DK72058_BENCH=OFF \
  -DK72058_WIN_DEPS="${K72058_WIN_DEPS:-$here/build-win-deps}/$arch" "$@" >/dev/null
cmake --build "$dir" -j "$jobs"
