#!/usr/bin/env bash
# Every shipped exercise document goes through LibreOffice, to ODT and back to .docx (one soffice
# run each way, all the documents at once); each converted document must give the verdict the
# shipped one gives untouched, and the model answer applied to it must be judged right.
#   libreoffice_roundtrip.sh <k72058 host tool> <source tree> <work folder>
# Exit 77 (skipped) when LibreOffice is not installed.
set -euo pipefail
tool="$1"; src="$2"; work="$3"
soffice="${K72058_SOFFICE:-$(command -v soffice || true)}"
if [ -z "$soffice" ]; then echo "no soffice: the LibreOffice round trip is skipped"; exit 77; fi
rm -rf "$work"
mkdir -p "$work/in" "$work/odt" "$work/back" "$work/data/exercises" "$work/profile"
for f in "$src"/data/exercises/*.doc; do
  cp "$f" "$work/in/$(basename "${f%.doc}").docx"
done
run_soffice() {
  timeout 600 "$soffice" "-env:UserInstallation=file://$work/profile" --headless --norestore \
    --convert-to "$1" --outdir "$2" "${@:3}" >"$work/soffice.log" 2>&1
}
run_soffice odt "$work/odt" "$work"/in/*.docx
run_soffice 'docx:MS Word 2007 XML' "$work/back" "$work"/odt/*.odt
for f in "$work"/in/*.docx; do
  name="$(basename "${f%.docx}")"
  if [ ! -s "$work/back/$name.docx" ]; then echo "$name: LibreOffice made nothing"; exit 1; fi
  cp "$work/back/$name.docx" "$work/data/exercises/$name.doc"
done
cp "$src"/data/exercises/*.jpg "$work/data/exercises/"

# What LibreOffice does not carry through, each with its reason; such a question is reported and
# not counted as failed.
declare -A known=(
  # LibreOffice keeps table widths in 1/100 mm: a cell of 2303 twips (115.15 pt) comes back as
  # 2302, and the check of the first column's width reads the difference.
  [408]="table widths rounded to 1/100 mm"
  # The bookmark s01 holds only the mark of an empty paragraph; LibreOffice gives it back empty,
  # after the mark, so the model answer's picture is not inside it.
  [420]="a bookmark of a lone paragraph mark comes back empty"
  # The floating picture's wrapping is inline (wdWrapInline), which DrawingML has no form for on
  # a floating shape; it comes back in front of the text.
  [422]="a floating shape's inline wrapping has no DrawingML form"
)

failed=0
for q in ${K72058_QUESTIONS:-$(seq 401 423)}; do
  script="$work/session-$q.k7"
  { printf 'init %s\ntest\nverdict\nclose\ninit %s\n' "$q" "$q"
    grep -v '^#' "$src/data/answers/0$q-model.k7"
    printf 'test\nverdict\nclose\nquit\n'; } >"$script"
  shipped="$(K72058_DATA_DIR="$src/data" "$tool" run "$script" 2>&1 | grep '^verdict:' || true)"
  converted="$(K72058_DATA_DIR="$work/data" "$tool" run "$script" 2>&1 | grep '^verdict:' || true)"
  untouched_shipped="$(sed -n 1p <<<"$shipped")"
  untouched_converted="$(sed -n 1p <<<"$converted")"
  model_converted="$(sed -n 2p <<<"$converted")"
  problem=""
  if [ "$untouched_shipped" != "$untouched_converted" ]; then
    problem="untouched: shipped \"$untouched_shipped\", converted \"$untouched_converted\""
  fi
  case "$model_converted" in
    "verdict: right"*) ;;
    *) problem="$problem; model answer on the converted document: \"$model_converted\"" ;;
  esac
  if [ -n "${known[$q]:-}" ]; then
    echo "$q: not compared (${known[$q]})${problem:+: $problem}"
  elif [ -n "$problem" ]; then
    echo "$q $problem"
    failed=1
  else
    echo "$q: same verdicts"
  fi
done
exit $failed
