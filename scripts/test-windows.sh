#!/usr/bin/env bash
# Builds the Windows side for 32- and 64-bit Windows and proves it under Wine, each architecture
# in a fresh prefix made in a temporary folder (removed at the end):
#   - K72058.dll imports only system libraries and exports the four entry points;
#   - regsvr32 registers K72058.dll, and regsvr32 /u leaves the classes of the registry (the
#     machine's and the user's) exactly as they were before;
#   - LoadRegTypeLib finds the registered type library, and its classes, interfaces, member
#     ids, slots and GUIDs equal those of `k72058 typelib --json`;
#   - Wine's VBScript host creates the Module by its ProgID and gets the component's located
#     error (Err.Number, Err.Source with its LF CR) and the window handle written back into
#     its by-reference variable;
#   - an early-bound host (tests/windows/vtable_host.cpp) calls AbstractModule through its
#     function table, asks ISupportErrorInfo and reads the located error from GetErrorInfo;
#   - the platform layer on the system (tests/windows/platform_check.cpp): Kill, Name and SetAttr
#     raise 53/58/70/75/76 for the system's failures, MakeSureDirectoryPathExists and the window
#     functions take UTF-8 through the ANSI code page, SendKeys "{ESC}" reaches the window;
#   - LCase and UCase through the system's case tables equal the Linux build's (ICU) on
#     tests/windows/case_table.txt;
#   - the host tool k72058.exe prints what the Linux tool prints, registers the library beside
#     it and creates the Module through the registry (host_tool_checks);
#   - the session scripts of tests/sessions give the Linux tool's JSON lines (session_checks), and
#     the demo judges the 23 exercises as on Linux (demo_checks), grading judges learners' files
#     as on Linux (grade_checks), also in a folder and from exercise files whose names are
#     outside the ANSI code page (grade_name_checks).
# Installs what is missing first (scripts/setup-windows.sh). The Linux programs it compares with
# come from $K72058_LINUX_BUILD (default build/, built when they are missing).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
bash "$here/scripts/setup-windows.sh"
linux="${K72058_LINUX_BUILD:-$here/build}"
if [ -f "$linux/CMakeCache.txt" ]; then
  # A build tree of its own configuration (build-test/ of test.sh): only the programs compared.
  cmake --build "$linux" -j 4 --target k72058 case_map document_check >/dev/null
else
  K72058_TARGETS="k72058 case_map document_check" bash "$here/scripts/build.sh" "$linux" Release >/dev/null
fi
export K72058_HOST_TOOL="$linux/k72058"

work="$(mktemp -d "${TMPDIR:-/tmp}/k72058-wine.XXXXXX")"
cleanup() {
  for p in "$work"/wine-*; do
    [ -d "$p" ] && WINEPREFIX="$p" wineserver -k >/dev/null 2>&1 || true
  done
  rm -rf "$work"
}
trap cleanup EXIT

# Every program under Wine gets two minutes: a hang fails its check instead of stopping the run.
run() { timeout 120 wine "$@"; }

failures=0
pass() { echo "PASS $1"; }
fail() { echo "FAIL $1"; failures=$((failures + 1)); }

# The classes of the registry as regedit exports them, the machine's and the user's (a key that
# is not there is written as such).
classes() {
  local root w
  for w in machine user; do
    case $w in
      machine) root='HKEY_LOCAL_MACHINE\Software\Classes' ;;
      user) root='HKEY_CURRENT_USER\Software\Classes' ;;
    esac
    rm -f "$1.$w"
    run regedit /E "$(winepath -w "$1.$w")" "$root" >/dev/null 2>&1 || true
    [ -f "$1.$w" ] || echo "no $root" | iconv -t utf-16 >"$1.$w"
  done
}

# The embedded Word for Windows (WINWORD.EXE) and what it stands on: word_server_checks ARCH DIR OUT
# runs in the prefix in force.
word_server_checks() {
  local arch="$1" dir="$2" out="$3" sys32="$WINEPREFIX/drive_c/windows/system32"
  # Its windows on user32: classes, owners, children, the owner disabled, messages to its handlers.
  if run "$dir/word_window_check.exe" >"$out/word-windows.txt" 2>&1; then
    pass "$arch Word's windows: user32 windows, owners and children, messages to the handlers"
  else
    fail "$arch Word's windows:"
    tr -d '\r' <"$out/word-windows.txt" | head -20 || true
  fi
  if [ ! -f "$dir/WINWORD.EXE" ]; then
    echo "SKIP $arch WINWORD.EXE: not built (the document layer for Windows lacks format/document_file.cpp)"
    return
  fi
  # Linked statically: the system's libraries only.
  local imports
  imports="$(${arch}-w64-mingw32-objdump -p "$dir/WINWORD.EXE" | sed -n 's/^\s*DLL Name: //p' |
    tr 'A-Z' 'a-z' | sort | tr '\n' ' ')"
  if [ "$imports" = "advapi32.dll bcrypt.dll imagehlp.dll kernel32.dll msvcrt.dll ole32.dll oleaut32.dll shell32.dll user32.dll " ]
  then pass "$arch WINWORD.EXE imports system libraries only"
  else fail "$arch WINWORD.EXE imports: $imports"; fi
  # Registration and unregistration alone first: the clients below register the script host's own
  # libraries at their first run.
  classes "$out/word-before"
  if run "$dir/WINWORD.EXE" /regserver; then pass "$arch WINWORD.EXE /regserver"; else fail "$arch WINWORD.EXE /regserver"; fi
  if run "$dir/WINWORD.EXE" /unregserver; then pass "$arch WINWORD.EXE /unregserver"; else fail "$arch WINWORD.EXE /unregserver"; fi
  classes "$out/word-after"
  if cmp -s "$out/word-before.machine" "$out/word-after.machine" &&
     cmp -s "$out/word-before.user" "$out/word-after.user"; then
    pass "$arch WINWORD.EXE /regserver then /unregserver leave the registry as it was"
  else
    fail "$arch the registry differs after WINWORD.EXE /unregserver:"
    for w in machine user; do
      diff <(iconv -f utf-16 -t utf-8 "$out/word-before.$w") <(iconv -f utf-16 -t utf-8 "$out/word-after.$w") |
        head -20 || true
    done
  fi
  run "$dir/WINWORD.EXE" /regserver || fail "$arch WINWORD.EXE /regserver, a second time"
  # A client of the system's COM: CreateObject, GetActiveObject, automation through the standard
  # proxy, rejected calls while something modal is open, Word's errors, the side channel, kill.
  if run "$dir/word_client_check.exe" >"$out/word-client.txt" 2>&1; then
    pass "$arch Word server: activation, running object, calls rejected while modal, errors, kill"
  else
    fail "$arch Word server:"
    tr -d '\r' <"$out/word-client.txt" | grep -v '^seen' | head -20 || true
  fi
  # A client nobody here wrote: Wine's VBScript host.
  run "$sys32/cscript.exe" //nologo "$(winepath -w "$here/tests/windows/word_client.vbs")" \
    </dev/null 2>&1 | tr -d '\r' >"$out/word-cscript.txt" || true
  if cmp -s "$here/tests/windows/word_client.expected" "$out/word-cscript.txt"; then
    pass "$arch cscript on Word: CreateObject, typing, Word's errors with their source, Quit"
  else
    fail "$arch cscript on Word:"
    diff "$here/tests/windows/word_client.expected" "$out/word-cscript.txt" | head -20 || true
  fi
  # The component on that Word, driven by Wine's VBScript host: exercises judged, and the located
  # error of a work folder without the exercise files. The component moves the files it uses.
  local work="$WINEPREFIX/drive_c/k72058-work"
  rm -rf "$work" && mkdir -p "$work" && cp "$here"/data/exercises/* "$work/"
  run "$sys32/cscript.exe" //nologo "$(winepath -w "$here/tests/windows/exercise_client.vbs")" \
    'C:\k72058-work\' </dev/null 2>&1 | tr -d '\r' >"$out/exercise-cscript.txt" || true
  if cmp -s "$here/tests/windows/exercise_client.expected" "$out/exercise-cscript.txt"; then
    pass "$arch cscript: exercises 405, 402 and 401 judged on WINWORD.EXE, a wrong work folder located"
  else
    fail "$arch cscript exercises:"
    diff "$here/tests/windows/exercise_client.expected" "$out/exercise-cscript.txt" | head -20 || true
  fi
  # The prefix as it was found: no Word registered for the checks after these.
  run "$dir/WINWORD.EXE" /unregserver || fail "$arch WINWORD.EXE /unregserver at the end"
}

# The host tool k72058.exe, in the prefix of the architecture, with K72058.dll not registered:
# its printed catalogues equal the Linux tool's byte for byte; a copy of the tool and the library
# in a folder of their own (no Word server beside them) registers the library itself, as for the
# current user where the system's classes show the user's and machine-wide here (Wine's show the
# machine's alone), and creates the Module through the registry: the component's located errors
# of a computer without Word come back as JSON lines.
host_tool_checks() {
  local arch="$1" dir="$2" out="$3" form
  for form in "exercises --json" "typelib --json" "typelib --idl"; do
    # shellcheck disable=SC2086
    run "$dir/k72058.exe" $form >"$out/tool-win.txt" 2>&1 || true
    # shellcheck disable=SC2086
    "$K72058_HOST_TOOL" $form >"$out/tool-linux.txt" 2>&1 || true
    if cmp -s "$out/tool-linux.txt" "$out/tool-win.txt"; then
      pass "$arch k72058.exe $form: the Linux tool's bytes"
    else
      fail "$arch k72058.exe $form differs from the Linux tool's:"
      diff "$out/tool-linux.txt" "$out/tool-win.txt" | head -10 | cut -c1-300 || true
    fi
  done
  mkdir -p "$out/tool"
  cp "$dir/k72058.exe" "$dir/K72058.dll" "$out/tool/"
  # No Word on this computer for these: the Word server's registration (the other checks' or a
  # tool's) is taken back; a tool beside WINWORD.EXE registers it again when it needs it.
  [ ! -f "$dir/WINWORD.EXE" ] || run "$dir/WINWORD.EXE" /unregserver >/dev/null 2>&1 || true
  local module='{E7E826BF-9635-4CB7-A6F5-20A6C5E7DEBB}'
  run "$out/tool/k72058.exe" run --json "$(winepath -w "$here/tests/windows/host_tool_without_word.k7")" \
    >"$out/tool-run.txt" 2>&1 || true
  if cmp -s "$here/tests/windows/host_tool_without_word.expected" "$out/tool-run.txt"; then
    pass "$arch k72058.exe registers K72058.dll, creates the Module by its ProgID, the located errors"
  else
    fail "$arch k72058.exe without Word:"
    diff "$here/tests/windows/host_tool_without_word.expected" "$out/tool-run.txt" | head -10 || true
  fi
  # A script whose folder's name has letters outside the ANSI code page.
  mkdir -p "$out/tool/Δοκιμή"
  cp "$here/tests/windows/host_tool_without_word.k7" "$out/tool/Δοκιμή/script.k7"
  run "$out/tool/k72058.exe" run --json "$(winepath -w "$out/tool/Δοκιμή/script.k7")" \
    >"$out/tool-run-utf8.txt" 2>&1 || true
  if cmp -s "$here/tests/windows/host_tool_without_word.expected" "$out/tool-run-utf8.txt"; then
    pass "$arch k72058.exe reads a script whose path is outside the ANSI code page"
  else
    fail "$arch k72058.exe and a script under Δοκιμή: $(head -c 300 "$out/tool-run-utf8.txt")"
  fi
  local server
  server="$(run reg query "HKLM\\Software\\Classes\\CLSID\\$module\\InprocServer32" /ve 2>/dev/null |
    tr -d '\r' | sed -n 's/^ *(Default) *REG_SZ *//p')" || server=""
  if [ "$server" = "$(winepath -w "$out/tool/K72058.dll")" ] &&
     ! run reg query 'HKCU\Software\Classes\K72058.Module' >/dev/null 2>&1; then
    pass "$arch k72058.exe: the library beside it registered, nothing left in the user's classes"
  else
    fail "$arch k72058.exe registered '$server' for the Module"
  fi
  # Unregistered again, the prefix as the other checks left it.
  run "$sys32/regsvr32.exe" /s /u "$(winepath -w "$out/tool/K72058.dll")" || true
}

# The session scripts of tests/sessions run by k72058.exe give the Linux tool's JSON lines, window
# handles' values and the edge Windows adds to a window's style made alike
# (tests/windows/normalise_handles.py). Each runs on a system with no Word left running, as each
# Linux run has a machine of its own. Until the Word server is built beside the tool
# (WINWORD.EXE), only the sessions that reach no Word are held to it; with it, all but those of
# tests/windows/sessions_pending.txt, which are reported with their reason.
session_checks() {
  local arch="$1" dir="$2" out="$3" script name differ=() waiting=() came=() same=0
  local without_word=" before_init language "
  local pending
  pending=" $(sed -n 's/^\([a-z0-9_]*\):.*/\1/p' "$here/tests/windows/sessions_pending.txt" | tr '\n' ' ') "
  mkdir -p "$out/sessions"
  for script in "$here"/tests/sessions/*.k7; do
    name="$(basename "$script" .k7)"
    (cd "$here/tests" && "$K72058_HOST_TOOL" run --json "$script" 2>/dev/null |
      python3 "$here/tests/windows/normalise_handles.py" >"$out/sessions/$name.linux") || true
    wineserver -k >/dev/null 2>&1 || true
    (cd "$here/tests" && K72058_DATA_DIR="$(winepath -w "$here/data")" \
      run "$dir/k72058.exe" run --json "$(winepath -w "$script")" >"$out/sessions/$name.raw" 2>/dev/null) || true
    python3 "$here/tests/windows/normalise_handles.py" "$out/sessions/$name.raw" >"$out/sessions/$name.win" || true
    if cmp -s "$out/sessions/$name.linux" "$out/sessions/$name.win"; then
      same=$((same + 1))
      [[ "$pending" == *" $name "* ]] && came+=("$name")
    elif [ -f "$dir/WINWORD.EXE" ] && [[ "$pending" == *" $name "* ]]; then
      waiting+=("$name")
    elif [ -f "$dir/WINWORD.EXE" ] || [[ "$without_word" == *" $name "* ]]; then
      differ+=("$name")
    else
      waiting+=("$name")
    fi
  done
  wineserver -k >/dev/null 2>&1 || true
  if [ ${#differ[@]} -eq 0 ]; then
    pass "$arch session scripts: $same give the Linux tool's JSON lines"
  else
    fail "$arch session scripts differ from the Linux tool's: ${differ[*]}"
    for name in "${differ[@]}"; do
      diff "$out/sessions/$name.linux" "$out/sessions/$name.win" | head -6 | cut -c1-300 || true
    done
  fi
  [ ${#waiting[@]} -eq 0 ] || echo "WAIT $arch session scripts not yet the Linux tool's: ${waiting[*]}"
  [ ${#came[@]} -eq 0 ] ||
    echo "NOTE $arch now the Linux tool's, to be taken off sessions_pending.txt: ${came[*]}"
}

# The demo under Windows judges every exercise as the Linux tool's demo does: its JSON lines are
# the same but for the times they report.
demo_checks() {
  local arch="$1" dir="$2" out="$3"
  if [ ! -f "$dir/WINWORD.EXE" ]; then
    echo "WAIT $arch demo: no Word server beside the tool"
    return
  fi
  local untimed='s/,"ms":[0-9]*//'
  "$K72058_HOST_TOOL" demo --json 2>/dev/null | sed "$untimed" >"$out/demo.linux" || true
  wineserver -k >/dev/null 2>&1 || true
  K72058_DATA_DIR="$(winepath -w "$here/data")" timeout 900 wine "$dir/k72058.exe" demo --json \
    >"$out/demo.raw" 2>"$out/demo.err" || true
  wineserver -k >/dev/null 2>&1 || true
  sed "$untimed" "$out/demo.raw" >"$out/demo.win"
  if grep -q '"op":"demo-summary","ok":true' "$out/demo.win" && cmp -s "$out/demo.linux" "$out/demo.win"
  then
    pass "$arch demo: the 23 exercises judged as on Linux"
  else
    fail "$arch demo differs from the Linux tool's:"
    diff "$out/demo.linux" "$out/demo.win" | head -6 | cut -c1-300 || true
    head -3 "$out/demo.err" || true
  fi
}

# The embedded Word's document layer (tests/windows/document_check.cpp) against the Linux build's,
# on the exercise documents: document_layer_reference makes the Linux side once, then
# document_layer_checks ARCH DIR OUT runs the Windows side in the prefix in force.
#   - every exercise document opens to the model the Linux build reads (its JSON text, line for
#     line), and saved, gives the Linux build's bytes;
#   - a document protected on Linux opens with its password (non-ASCII) to the same model and
#     keeps its protection, a wrong password is Word's 5408; the same for one protected on
#     Windows, opened on Linux;
#   - a compound file of a Word 97-2003 document's kind written on Windows reads back whole on
#     both systems, and one written on Linux reads whole on Windows; opened as a document, it is
#     5792 without LibreOffice and converted by a stand-in for it.
document_layer_reference() {
  local ref="$work/documents-linux" f
  mkdir -p "$ref/saved"
  printf 'Cl\xc3\xa9 d\xe2\x80\x99acc\xc3\xa8s 2003\n' >"$work/password.txt"
  printf 'cle d acces 2003\n' >"$work/wrong-password.txt"
  "$linux/document_check" dump "$here"/data/exercises/*.doc >"$ref/dump.txt" 2>&1 || true
  for f in "$here"/data/exercises/*.doc; do
    "$linux/document_check" save "$f" "$ref/saved/$(basename "$f")" >/dev/null 2>&1 || true
  done
  "$linux/document_check" protect "$here/data/exercises/07205817.doc" "$ref/protected.doc" \
    "$work/password.txt" >/dev/null 2>&1 || true
  # What opening it shows: protected, and the document as it was.
  "$linux/document_check" dump "$here/data/exercises/07205817.doc" >"$ref/plain.txt" 2>&1 || true
  { echo protected; tail -n +2 "$ref/plain.txt"; } >"$ref/opened.txt"
  "$linux/document_check" open "$ref/protected.doc" "$work/password.txt" >"$ref/opened-linux.txt" 2>&1 || true
  "$linux/document_check" dump "$here/data/exercises/07205801.doc" >"$ref/converted.txt" 2>&1 || true
  "$linux/document_check" compound-write "$ref/linux.cfb" >/dev/null 2>&1 || true
  "$linux/document_check" compound-read "$ref/linux.cfb" >"$ref/compound.txt" 2>&1 || true
}

document_layer_checks() {
  local arch="$1" dir="$2" out="$3" ref="$work/documents-linux" f name differ=()
  local check="$dir/document_check.exe" docs=()
  winpath() { winepath -w "$1"; }
  mkdir -p "$out/saved"
  for f in "$here"/data/exercises/*.doc; do docs+=("$(winpath "$f")"); done
  run "$check" dump "${docs[@]}" >"$out/dump.txt" 2>&1 || true
  if [ -s "$ref/dump.txt" ] && cmp -s "$ref/dump.txt" "$out/dump.txt"; then
    pass "$arch documents: the exercise documents open to the Linux build's model"
  else
    fail "$arch documents: the models differ from the Linux build's:"
    diff "$ref/dump.txt" "$out/dump.txt" | head -10 || true
  fi
  for f in "$here"/data/exercises/*.doc; do
    name="$(basename "$f")"
    run "$check" save "$(winpath "$f")" "$(winpath "$out/saved/$name")" >/dev/null 2>&1 || true
    cmp -s "$ref/saved/$name" "$out/saved/$name" || differ+=("$name")
  done
  if [ ${#differ[@]} -eq 0 ]; then
    pass "$arch documents: saved, each gives the Linux build's bytes"
  else
    fail "$arch documents: saved, these differ from the Linux build's bytes: ${differ[*]}"
  fi
  # Protected on Linux, opened here; protected here, opened on Linux.
  run "$check" open "$(winpath "$ref/protected.doc")" "$(winpath "$work/password.txt")" >"$out/opened.txt" 2>&1 || true
  run "$check" open "$(winpath "$ref/protected.doc")" "$(winpath "$work/wrong-password.txt")" >"$out/refused.txt" 2>&1 || true
  if cmp -s "$ref/opened.txt" "$ref/opened-linux.txt" && cmp -s "$ref/opened.txt" "$out/opened.txt" &&
     [ "$(cat "$out/refused.txt")" = "error 5408" ]; then
    pass "$arch documents: one protected on Linux opens with its password, a wrong one is 5408"
  else
    fail "$arch documents: one protected on Linux: $(head -c 300 "$out/opened.txt") / $(cat "$out/refused.txt")"
  fi
  run "$check" protect "$(winpath "$here/data/exercises/07205817.doc")" "$(winpath "$out/protected.doc")" \
    "$(winpath "$work/password.txt")" >"$out/protect.txt" 2>&1 || true
  "$linux/document_check" open "$out/protected.doc" "$work/password.txt" >"$out/opened-linux.txt" 2>&1 || true
  "$linux/document_check" open "$out/protected.doc" "$work/wrong-password.txt" >"$out/refused-linux.txt" 2>&1 || true
  if cmp -s "$ref/opened.txt" "$out/opened-linux.txt" && ! cmp -s "$ref/protected.doc" "$out/protected.doc" &&
     [ "$(cat "$out/refused-linux.txt")" = "error 5408" ]; then
    pass "$arch documents: one protected on Windows opens on Linux with its password, a wrong one is 5408"
  else
    fail "$arch documents: one protected on Windows, on Linux: $(cat "$out/protect.txt") $(head -c 300 "$out/opened-linux.txt") / $(cat "$out/refused-linux.txt")"
  fi
  # Names beyond the ANSI code page: a document saved, read back and saved over, a picture read.
  mkdir -p "$out/names"
  "$linux/document_check" names "$here/data/exercises/07205801.doc" "$here/data/exercises/07205820.jpg" \
    "$out/names" >"$out/names.linux" 2>&1 || true
  rm -rf "$out/names" && mkdir -p "$out/names"
  run "$check" names "$(winpath "$here/data/exercises/07205801.doc")" \
    "$(winpath "$here/data/exercises/07205820.jpg")" "$(winpath "$out/names")" >"$out/names.win" 2>&1 || true
  if [ "$(head -2 "$out/names.linux")" = "$(printf 'saved and read back: same\nsaved over it: same')" ] &&
     cmp -s "$out/names.linux" "$out/names.win" && [ -f "$out/names/$(printf '\xce\xa9\xce\xbc\xce\xad\xce\xb3\xce\xb1 \xe2\x80\x93 \xc3\xa9.doc')" ]; then
    pass "$arch documents: saved and read under names beyond the ANSI code page, a picture read so"
  else
    fail "$arch documents: names beyond the ANSI code page: $(tr '\n' ' ' <"$out/names.win")"
  fi
  # Files protected elsewhere: LibreOffice's standard encryption (AES-128 in ECB, SHA-1), and a
  # document of an earlier build whose password is kept as a PBKDF2-HMAC-SHA256 hash.
  local cases=(
    "tests/platform/word/format/fixtures/libreoffice-standard-encryption.docx|Cl\xc3\xa9 de test 2003|protected"
    "tests/platform/word/format/fixtures/libreoffice-standard-encryption.docx|Cl\xc3\xa9 de test 2OO3|error 5408"
    "tests/data/protected-pbkdf2.doc|Motdepass\xc3\xa9|protected"
    "tests/data/protected-pbkdf2.doc|Motdepasse|error 5408")
  local c file password expected n=0
  differ=()
  for c in "${cases[@]}"; do
    IFS='|' read -r file password expected <<<"$c"
    n=$((n + 1))
    printf "$password\n" >"$out/case-$n.password"
    "$linux/document_check" open "$here/$file" "$out/case-$n.password" >"$out/case-$n.linux" 2>&1 || true
    run "$check" open "$(winpath "$here/$file")" "$(winpath "$out/case-$n.password")" \
      >"$out/case-$n.win" 2>&1 || true
    if [ "$(head -1 "$out/case-$n.linux")" != "$expected" ] || ! cmp -s "$out/case-$n.linux" "$out/case-$n.win"
    then differ+=("$(basename "$file") ($(head -1 "$out/case-$n.win"), not $expected)"); fi
  done
  if [ ${#differ[@]} -eq 0 ]; then
    pass "$arch documents: LibreOffice's standard encryption and an earlier build's password hash, as on Linux"
  else
    fail "$arch documents: protected elsewhere: ${differ[*]}"
  fi

  # Compound files.
  run "$check" compound-write "$(winpath "$out/windows.cfb")" >"$out/compound-write.txt" 2>&1 || true
  run "$check" compound-read "$(winpath "$out/windows.cfb")" >"$out/compound-win-win.txt" 2>&1 || true
  run "$check" compound-read "$(winpath "$ref/linux.cfb")" >"$out/compound-linux-win.txt" 2>&1 || true
  "$linux/document_check" compound-read "$out/windows.cfb" >"$out/compound-win-linux.txt" 2>&1 || true
  differ=()
  for f in win-win linux-win win-linux; do
    cmp -s "$ref/compound.txt" "$out/compound-$f.txt" || differ+=("$f")
  done
  # Cut short, it is a damaged file on both systems: Word's 5792, nothing worse.
  head -c 20000 "$out/windows.cfb" >"$out/cut.cfb"
  run "$check" dump "$(winpath "$out/cut.cfb")" >"$out/cut-win.txt" 2>&1 || true
  "$linux/document_check" dump "$out/cut.cfb" >"$out/cut-linux.txt" 2>&1 || true
  [ "$(cat "$out/cut-win.txt")" = "$(printf '== cut.cfb\nerror 5792')" ] &&
    cmp -s "$out/cut-linux.txt" "$out/cut-win.txt" || differ+=("cut short")
  if [ "$(head -1 "$ref/compound.txt")" = "Word 97-2003 document" ] &&
     ! grep -qv -e ' as written$' -e '^Word 97-2003 document$' "$ref/compound.txt" && [ ${#differ[@]} -eq 0 ]; then
    pass "$arch compound files: written on Windows, read back on both systems; Linux's read on Windows; cut short, 5792"
  else
    fail "$arch compound files (written-read): ${differ[*]}"
    for f in "${differ[@]}"; do diff "$ref/compound.txt" "$out/compound-$f.txt" | head -6 || true; done
  fi
  # That compound file holds a "WordDocument": a Word 97-2003 document, which this Word has
  # LibreOffice convert. Without it, 5792; with a converter (the check program standing in for
  # it, checking what it is given), the package it makes is read, and its temporary folder goes.
  local temp
  temp="$(winepath -u "$(run "$WINEPREFIX/drive_c/windows/system32/cmd.exe" /c echo %TEMP% | tr -d '\r')")"
  run "$check" dump "$(winpath "$out/windows.cfb")" >"$out/binary-none.txt" 2>&1 || true
  K72058_SOFFICE="$(winpath "$check")" K72058_FAKE_CONVERSION="$(winpath "$here/data/exercises/07205801.doc")" \
    run "$check" dump "$(winpath "$out/windows.cfb")" >"$out/binary.txt" 2>&1 || true
  { echo "== windows.cfb"; tail -n +2 "$ref/converted.txt"; } >"$out/binary-expected.txt"
  if [ "$(cat "$out/binary-none.txt")" = "$(printf '== windows.cfb\nerror 5792')" ] &&
     cmp -s "$out/binary-expected.txt" "$out/binary.txt" && [ -d "$temp" ] &&
     [ -z "$(find "$temp" -maxdepth 1 -name 'k72058-convert-*')" ]; then
    pass "$arch documents: a Word 97-2003 document is 5792 without LibreOffice, converted with it"
  else
    fail "$arch documents: a Word 97-2003 document: $(head -3 "$out/binary-none.txt" "$out/binary.txt" | tr '\n' ' ')"
  fi
}

# Grading under Windows judges learners' files as the Linux tool does (its lines the same but for
# the times): an exercise's own document left untouched, another exercise's document, a file
# protected by a password; with two jobs asked for, which Windows takes one after another.
grade_checks() {
  local arch="$1" dir="$2" out="$3"
  if [ ! -f "$dir/WINWORD.EXE" ]; then
    echo "WAIT $arch grade: no Word server beside the tool"
    return
  fi
  mkdir -p "$out/grade"
  cp "$here/data/exercises/07205810.doc" "$out/grade/untouched.doc"
  cp "$here/data/exercises/07205812.doc" "$out/grade/other.doc"
  cp "$here/tests/data/protected-pbkdf2.doc" "$out/grade/protected.doc"
  local untimed='s/,"ms":[0-9.]*//' files="untouched.doc other.doc protected.doc"
  # shellcheck disable=SC2086
  (cd "$out/grade" && "$K72058_HOST_TOOL" grade 410 $files --json 2>/dev/null) | sed "$untimed" \
    >"$out/grade.linux" || true
  wineserver -k >/dev/null 2>&1 || true
  # shellcheck disable=SC2086
  (cd "$out/grade" && K72058_DATA_DIR="$(winepath -w "$here/data")" \
    run "$dir/k72058.exe" grade 410 $files -j 2 --json >"$out/grade.raw" 2>/dev/null) || true
  wineserver -k >/dev/null 2>&1 || true
  sed "$untimed" "$out/grade.raw" >"$out/grade.win"
  if [ -s "$out/grade.linux" ] && cmp -s "$out/grade.linux" "$out/grade.win"; then
    pass "$arch grade: learners' files judged as on Linux"
  else
    fail "$arch grade differs from the Linux tool's:"
    diff "$out/grade.linux" "$out/grade.win" | head -6 | cut -c1-300 || true
  fi
}

# Names outside the ANSI code page: a folder of learners' files walked, the report's file, and
# the exercise files' folder ($K72058_DATA_DIR, from which 420's picture is delivered) reach the
# system by their wide names; the JSON lines and the report name the learner's file in UTF-8, as
# the Linux tool does.
grade_name_checks() {
  local arch="$1" dir="$2" out="$3"
  [ -f "$dir/WINWORD.EXE" ] || return 0
  local names="$out/names" folder="Élèves Δοκιμή" learner="Élève 1.docx" report="Αναφορά.html"
  local data="$out/names/Δεδομένα" untimed='s/,"ms":[0-9.]*//'
  mkdir -p "$names/$folder" "$data"
  cp -r "$here/data/exercises" "$data/"
  cp "$here/data/exercises/07205820.doc" "$names/$folder/$learner"
  (cd "$names" && K72058_DATA_DIR="$data" "$K72058_HOST_TOOL" grade 420 "$folder" --json \
    2>/dev/null) | sed "$untimed" >"$out/names.linux" || true
  wineserver -k >/dev/null 2>&1 || true
  (cd "$names" && K72058_DATA_DIR="$(winepath -w "$data")" \
    run "$dir/k72058.exe" grade 420 "$folder" --json >"$out/names.raw" 2>"$out/names.err") || true
  wineserver -k >/dev/null 2>&1 || true
  # The folder's files are named with the system's separator.
  sed -e "$untimed" -e 's|\\\\|/|g' "$out/names.raw" >"$out/names.win"
  if [ -s "$out/names.linux" ] && grep -qF "\"$folder/$learner\"" "$out/names.linux" &&
     cmp -s "$out/names.linux" "$out/names.win"; then
    pass "$arch grade: a folder and a file named outside the ANSI code page, judged as on Linux"
  else
    fail "$arch grade of \"$folder/$learner\" differs from the Linux tool's:"
    diff "$out/names.linux" "$out/names.win" | head -6 | cut -c1-300 || true
    head -c 300 "$out/names.err" || true
  fi
  (cd "$names" && K72058_DATA_DIR="$(winepath -w "$data")" \
    run "$dir/k72058.exe" grade 420 "$folder" --html "$report" >"$out/names-html.txt" 2>&1) || true
  wineserver -k >/dev/null 2>&1 || true
  if [ -f "$names/$report" ] && grep -qF "$learner" "$names/$report" &&
     ! compgen -G "$names/$report.tmp*" >/dev/null; then
    pass "$arch grade --html: the report $report names $learner"
  else
    fail "$arch grade --html $report: $(head -c 300 "$out/names-html.txt")"
  fi
}

"$K72058_HOST_TOOL" typelib --json >"$work/typelib.json"
document_layer_reference
"$linux/case_map" "$here/tests/windows/case_table.txt" >"$work/case-linux.txt"

for arch in i686 x86_64; do
  case "$arch" in i686) dir="$here/build-win32" ;; x86_64) dir="$here/build-win64" ;; esac
  bash "$here/scripts/build-windows.sh" "$arch" >/dev/null
  # Linked statically: only system libraries imported; the four exports of an in-process server.
  dump="$(${arch}-w64-mingw32-objdump -p "$dir/K72058.dll")"
  imports="$(sed -n 's/^\s*DLL Name: //p' <<<"$dump" | tr 'A-Z' 'a-z' | sort | tr '\n' ' ')"
  if [ "$imports" = "advapi32.dll imagehlp.dll kernel32.dll msvcrt.dll ole32.dll oleaut32.dll user32.dll " ]
  then pass "$arch K72058.dll imports system libraries only"
  else fail "$arch K72058.dll imports: $imports"; fi
  exports="$(sed -n '/\[Ordinal\/Name Pointer\] Table/,/^$/s/^\s*\[ *[0-9]*\] //p' <<<"$dump" | sort |
    tr '\n' ' ')"
  if [ "$exports" = "DllCanUnloadNow DllGetClassObject DllRegisterServer DllUnregisterServer " ]
  then pass "$arch K72058.dll exports the four entry points"
  else fail "$arch K72058.dll exports: $exports"; fi

  eval "$(bash "$here/scripts/wine-env.sh" "$arch" "$work/wine-$arch")"
  out="$work/$arch"
  mkdir -p "$out"
  dll="$(winepath -w "$dir/K72058.dll")"
  # The system's programs by their file, so that the loader of their own architecture runs them.
  sys32="$WINEPREFIX/drive_c/windows/system32"

  classes "$out/before"
  if run "$sys32/regsvr32.exe" /s "$dll"; then pass "$arch regsvr32"; else fail "$arch regsvr32 (exit $?)"; fi
  if run "$dir/typelib_check.exe" >"$out/typelib.json" 2>"$out/typelib.err" &&
     python3 "$here/tests/windows/compare_typelib.py" "$work/typelib.json" "$out/typelib.json" \
       >"$out/typelib.diff"; then
    pass "$arch LoadRegTypeLib: the registered type library is the component's"
  else
    fail "$arch LoadRegTypeLib: $(cat "$out/typelib.err" "$out/typelib.diff" | head -20)"
  fi
  if run "$sys32/regsvr32.exe" /s /u "$dll"; then pass "$arch regsvr32 /u"; else fail "$arch regsvr32 /u"; fi
  classes "$out/after"
  if cmp -s "$out/before.machine" "$out/after.machine" && cmp -s "$out/before.user" "$out/after.user"
  then
    pass "$arch registration and unregistration leave the registry as it was"
  else
    fail "$arch the registry differs after regsvr32 /u:"
    for w in machine user; do
      diff <(iconv -f utf-16 -t utf-8 "$out/before.$w") <(iconv -f utf-16 -t utf-8 "$out/after.$w") |
        head -20 || true
    done
  fi

  # Registered again for the clients (which register the script hosts' own libraries at their
  # first run, so they come after the registry's comparison).
  run "$sys32/regsvr32.exe" /s "$dll" || fail "$arch regsvr32, a second time"
  # A client nobody here wrote: Wine's VBScript host, late-bound, its variables by reference.
  run "$sys32/cscript.exe" //nologo "$(winepath -w "$here/tests/windows/module_client.vbs")" 'C:\nowhere\' \
    2>&1 | tr -d '\r' >"$out/cscript.txt" || true
  if cmp -s "$here/tests/windows/module_client.expected" "$out/cscript.txt"; then
    pass "$arch cscript: CreateObject, the located error through IErrorInfo, the handle written back"
  else
    fail "$arch cscript:"
    diff "$here/tests/windows/module_client.expected" "$out/cscript.txt" | head -20 || true
  fi
  # An early-bound host: by ProgID through the registry, AbstractModule's function table,
  # ISupportErrorInfo, then the error information.
  run "$dir/vtable_host.exe" 2>&1 | tr -d '\r' >"$out/vtable.txt" || true
  if cmp -s "$here/tests/windows/vtable_host.expected" "$out/vtable.txt"; then
    pass "$arch early-bound host: AbstractModule's slots, ISupportErrorInfo, the located error"
  else
    fail "$arch early-bound host:"
    diff "$here/tests/windows/vtable_host.expected" "$out/vtable.txt" | head -20 || true
  fi

  # The platform layer on the system: files, the ANSI code page, windows, keys.
  if run "$dir/platform_check.exe" >"$out/platform.txt" 2>&1; then
    pass "$arch platform: VB's file errors, ANSI code page, window functions, SendKeys"
  else
    fail "$arch platform:"
    tr -d '\r' <"$out/platform.txt" | grep -v '^ok' | head -20 || true
  fi

  run "$dir/case_map.exe" "$(winepath -w "$here/tests/windows/case_table.txt")" \
    >"$out/case.txt" 2>&1 || true
  if cmp -s "$work/case-linux.txt" "$out/case.txt"; then
    pass "$arch LCase and UCase equal the Linux build's"
  else
    fail "$arch LCase and UCase differ from the Linux build's:"
    diff "$work/case-linux.txt" "$out/case.txt" | head -20 || true
  fi
  word_server_checks "$arch" "$dir" "$out"
  document_layer_checks "$arch" "$dir" "$out"
  run "$sys32/regsvr32.exe" /s /u "$dll" || fail "$arch regsvr32 /u, before the host tool's checks"
  host_tool_checks "$arch" "$dir" "$out"
  session_checks "$arch" "$dir" "$out"
  demo_checks "$arch" "$dir" "$out"
  grade_checks "$arch" "$dir" "$out"
  grade_name_checks "$arch" "$dir" "$out"
  wineserver -k >/dev/null 2>&1 || true
done

if [ "$failures" -gt 0 ]; then
  echo "test-windows: $failures failed"
  exit 1
fi
echo "test-windows: all passed"
