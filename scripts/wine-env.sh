#!/usr/bin/env bash
# wine-env.sh i686|x86_64 [PREFIX]
# Prepares a Wine prefix for the architecture (once: a prefix already prepared is reused),
# headless (the null graphics driver, no display), without the Mono and Gecko installers and
# without the debugger (a program that crashes ends at once instead of waiting in it), and
# prints the shell assignments that run programs in it:
#   eval "$(bash scripts/wine-env.sh i686)"
#   wine "$WINEPREFIX/drive_c/windows/system32/regsvr32.exe" "$(winepath -w build-win32/K72058.dll)"
# PREFIX defaults to a folder of the user in the temporary folder.
set -euo pipefail
arch="${1:-}"
case "$arch" in
  i686) winearch=win32 ;;
  x86_64) winearch=win64 ;;
  *) echo "usage: wine-env.sh i686|x86_64 [PREFIX]" >&2; exit 2 ;;
esac
prefix="${2:-${TMPDIR:-/tmp}/k72058-wine-$arch-$(id -u)}"
export WINEPREFIX="$prefix" WINEARCH="$winearch" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe=d"
unset DISPLAY WAYLAND_DISPLAY
if [ ! -f "$prefix/.k72058-ready" ]; then
  mkdir -p "$prefix"
  timeout 300 wineboot -i >/dev/null 2>&1
  timeout 120 wine reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f >/dev/null 2>&1
  timeout 120 wineserver -w
  touch "$prefix/.k72058-ready"
fi
# `wine` of the prefix's own architecture first in PATH: Debian's wine runs a program it
# resolves through the prefix (cscript, regsvr32) with the 32-bit loader unless told otherwise.
mkdir -p "$prefix/bin"
loader=wine
if [ "$arch" = x86_64 ]; then
  for l in /usr/lib/wine/wine64 "$(command -v wine64 || true)"; do
    [ -n "$l" ] && [ -x "$l" ] && { loader="$l"; break; }
  done
fi
# A script, not a link: the loader finds its own files from the name it is started by.
printf '#!/bin/sh\nexec %q "$@"\n' "$(command -v "$loader")" >"$prefix/bin/wine"
chmod +x "$prefix/bin/wine"
printf 'export WINEPREFIX=%q WINEARCH=%q WINEDEBUG=-all WINEDLLOVERRIDES=%q PATH=%q\n' \
  "$prefix" "$winearch" "mscoree,mshtml=;winedbg.exe=d" "$prefix/bin:$PATH"
printf 'unset DISPLAY WAYLAND_DISPLAY\n'
