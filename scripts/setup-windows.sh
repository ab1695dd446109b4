#!/usr/bin/env bash
# Installs what the Windows build and its tests under Wine need: the mingw-w64 cross compilers,
# widl (mingw-w64-tools) and Wine, 32-bit Wine through Debian's i386 architecture. Does nothing
# when everything is there.
set -euo pipefail
pkgs=(g++-mingw-w64-i686-posix g++-mingw-w64-x86-64-posix mingw-w64-tools wine wine64
      wine32:i386)
bash "$(dirname "$0")/install-packages.sh" "${pkgs[@]}"
