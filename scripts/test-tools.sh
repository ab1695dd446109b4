#!/usr/bin/env bash
# test-tools.sh FOLDER
# Programs nobody here wrote that the interop tests run, where the machine's Debian release has
# them too old: prints the folders to put before Python's path for the tests (nothing when none
# is needed). Nothing is installed on the machine: a package is fetched with `apt-get download`
# through a private sources list and private package lists (apt checks it against the suite's
# signed Release) and unpacked into FOLDER with `dpkg -x`, once.
#
# - msoffcrypto-tool encrypts Office documents from version 5.1 on; Debian 12 ships 5.0, which
#   only decrypts. The package of Debian 13 ("trixie", pure Python, whose modules run on
#   Debian 12's python3-cryptography and python3-olefile) is taken then.
set -euo pipefail
dest="${1:?usage: test-tools.sh FOLDER}"
mkdir -p "$dest"
dest="$(cd "$dest" && pwd)"
python=/usr/bin/python3

msoffcrypto_encrypts() {
  PYTHONPATH="${1:-}" "$python" -c "import msoffcrypto.format.ooxml as o, sys; \
sys.exit(0 if hasattr(o.OOXMLFile, 'encrypt') else 1)" 2>/dev/null
}
if msoffcrypto_encrypts; then exit 0; fi

suite=trixie
package=python3-msoffcrypto-tool
tree="$dest/$package"
site="$tree/usr/lib/python3/dist-packages"
if [ -f "$tree/.unpacked" ] && msoffcrypto_encrypts "$site"; then
  echo "$site"
  exit 0
fi

apt_dir="$dest/apt"
mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$dest/get"
echo "deb [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian $suite main" \
  >"$apt_dir/sources.list"
apt_opts=(-o "Dir::Etc::SourceList=$apt_dir/sources.list" -o "Dir::Etc::SourceParts=/dev/null"
          -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache"
          -o "Dir::State::status=/var/lib/dpkg/status" -o "APT::Sandbox::User=root"
          -o "Acquire::AllowInsecureRepositories=false")
if ! apt-get "${apt_opts[@]}" -qq update >&2 ||
   ! (cd "$dest/get" && rm -f "$package"_*.deb && apt-get "${apt_opts[@]}" -qq download "$package" >&2); then
  # Without the network the tests that need it say what is missing and skip.
  echo "test-tools: could not fetch $package of Debian $suite" >&2
  exit 0
fi
rm -rf "$tree"
dpkg -x "$dest/get/$package"_*.deb "$tree"
if msoffcrypto_encrypts "$site"; then
  touch "$tree/.unpacked"
  echo "$site"
else
  echo "test-tools: $package of Debian $suite does not encrypt here" >&2
fi
