#!/bin/sh
# The IDL of `k72058 typelib --idl` compiles into a binary type library with widl, for 32- and
# 64-bit Windows. Skipped (exit 77) when no widl is installed (Debian mingw-w64-tools).
# Usage: widl_typelib.sh TOOL OUTDIR
set -u
tool=$1
out=$2
mkdir -p "$out"
found=0
for w in i686-w64-mingw32-widl x86_64-w64-mingw32-widl widl; do
  command -v "$w" >/dev/null 2>&1 || continue
  found=1
  "$tool" typelib --idl >"$out/K72058.idl" || { echo "k72058 typelib --idl failed"; exit 1; }
  rm -f "$out/K72058-$w.tlb"
  if ! "$w" -t -o "$out/K72058-$w.tlb" "$out/K72058.idl"; then
    echo "$w rejected $out/K72058.idl"
    exit 1
  fi
  [ -s "$out/K72058-$w.tlb" ] || { echo "$w wrote no type library"; exit 1; }
  echo "$w: $out/K72058-$w.tlb"
done
if [ $found = 0 ]; then
  echo "no widl (Debian mingw-w64-tools): the IDL is not compiled"
  exit 77
fi
