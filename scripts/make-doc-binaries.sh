#!/usr/bin/env bash
# Makes Word 97-2003 binary versions of the exercise documents, for a Word 2003 that has no
# compatibility pack for .docx, and checks them.
#
#   scripts/make-doc-binaries.sh [BUILD_DIR]     (BUILD_DIR: where k72058 is; default build)
#
# data/exercises/072058NN.doc (.docx packages under the names the component expects) become
# dist/word97/072058NN.doc (compound files with a WordDocument stream), converted by LibreOffice
# (libreoffice-writer-nogui) in one batch with a private profile. The check converts each one back
# to a package with LibreOffice, and has the embedded Word open each binary (which converts it
# the same way) and print its text next to the original's: the texts must be the same.
# Exit status 0 when every document was made and checked, 1 otherwise, 2 when a tool is missing.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$here/build}"
out="$here/dist/word97"
soffice="$(command -v soffice || true)"
if [ -z "$soffice" ]; then
  echo "make-doc-binaries: soffice not found: install libreoffice-writer-nogui" >&2
  exit 2
fi
tool="$build/k72058"
if [ ! -x "$tool" ]; then
  echo "make-doc-binaries: $tool not found: build first (scripts/build.sh $build)" >&2
  exit 2
fi

work="$(mktemp -d "${TMPDIR:-/tmp}/k72058-word97-XXXXXX")"
trap 'rm -rf -- "$work"' EXIT
profile="file://$work/profile"

# The packages, named .docx so that LibreOffice takes them for what they are.
mkdir -p "$work/in" "$work/back" "$out"
sources=()
for f in "$here"/data/exercises/072058*.doc; do
  if [ "$(head -c 2 -- "$f")" != "PK" ]; then
    echo "make-doc-binaries: $f is not a .docx package" >&2
    exit 1
  fi
  name="$(basename -- "$f" .doc)"
  cp -- "$f" "$work/in/$name.docx"
  sources+=("$work/in/$name.docx")
done
rm -f -- "$out"/072058*.doc
"$soffice" "-env:UserInstallation=$profile" --headless --norestore \
  --convert-to "doc:MS Word 97" --outdir "$out" "${sources[@]}" > "$work/convert.log" 2>&1

# Each one must be a Word 97-2003 document, and convert back.
binaries=()
for s in "${sources[@]}"; do
  name="$(basename -- "$s" .docx)"
  b="$out/$name.doc"
  if [ ! -s "$b" ] || [ "$(head -c 8 -- "$b" | od -An -tx1 | tr -d ' \n')" != "d0cf11e0a1b11ae1" ]; then
    echo "make-doc-binaries: LibreOffice made no Word 97-2003 document of $name" >&2
    cat "$work/convert.log" >&2
    exit 1
  fi
  binaries+=("$b")
done
"$soffice" "-env:UserInstallation=$profile" --headless --norestore \
  --convert-to "docx:MS Word 2007 XML" --outdir "$work/back" "${binaries[@]}" \
  > "$work/back.log" 2>&1
failed=0
for b in "${binaries[@]}"; do
  name="$(basename -- "$b" .doc)"
  if [ "$(head -c 2 -- "$work/back/$name.docx" 2>/dev/null)" != "PK" ]; then
    echo "make-doc-binaries: $name.doc does not convert back to a package" >&2
    failed=1
  fi
done

# The embedded Word reads each binary: its text is the original's.
script="$work/check.k7"
{
  echo "sim start"
  for b in "${binaries[@]}"; do
    name="$(basename -- "$b" .doc)"
    for f in "$here/data/exercises/$name.doc" "$b"; do
      printf 'word Documents.Open "%s"\n' "${f//\"/\"\"}"
      echo "? ActiveDocument.Content.Text"
      echo "word ActiveDocument.Close SaveChanges:=0"
    done
  done
} > "$script"
"$tool" run --json "$script" > "$work/check.json" || true
if ! /usr/bin/python3 - "$work/check.json" "${binaries[@]}" <<'EOF'
import json, os, sys
# One object a line: sim start, then for each document an open, its text and a close.
lines = [json.loads(l) for l in open(sys.argv[1]) if l.strip()][1:]

def reading(opened, text):
    if opened.get("ok") and text.get("ok"):
        return ("text", text.get("value"))
    return ("error", (opened.get("error") or text.get("error") or {}).get("description"))

bad = 0
for i, b in enumerate(sys.argv[2:]):
    group = lines[6 * i:6 * i + 6]
    if len(group) < 6:
        print("make-doc-binaries: %s was not checked" % os.path.basename(b), file=sys.stderr)
        bad = 1
        continue
    original, binary = reading(group[0], group[1]), reading(group[3], group[4])
    if original[0] != "text" or original != binary:
        print("make-doc-binaries: %s: the original reads as %r, the binary as %r"
              % (os.path.basename(b), original, binary), file=sys.stderr)
        bad = 1
sys.exit(bad)
EOF
then
  failed=1
fi
if [ "$failed" -eq 0 ]; then
  echo "make-doc-binaries: ${#binaries[@]} Word 97-2003 documents in $out, checked"
fi
exit "$failed"
