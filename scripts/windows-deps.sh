#!/usr/bin/env bash
# windows-deps.sh i686|x86_64
# The libraries the embedded Word's document layer needs on Windows, which Debian does not ship
# for mingw-w64: libzip and pugixml, cross-built statically from Debian's own source packages
# (the versions the Linux build uses) into build-win-deps/ARCH/ (include/, lib/), against zlib
# from Debian's libz-mingw-w64-dev. The sources are fetched once into build-win-deps/src with
# `apt-get source` through a private sources list and private package lists, so that the
# machine's apt configuration is not touched; apt checks each .dsc against the suite's signed
# Release. Does nothing when both libraries are built. $K72058_WIN_DEPS names another folder
# than build-win-deps/ (build-windows.sh passes the same to the build).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
arch="${1:-}"
case "$arch" in
  i686 | x86_64) ;;
  *) echo "usage: windows-deps.sh i686|x86_64" >&2; exit 2 ;;
esac
triplet="$arch-w64-mingw32"
deps="${K72058_WIN_DEPS:-$here/build-win-deps}"
prefix="$deps/$arch"
stamp="$prefix/.built"
# The libraries' versions: those of the Linux build's packages.
zip_version="$(dpkg-query -W -f='${source:Version}' libzip-dev 2>/dev/null || true)"
pugi_version="$(dpkg-query -W -f='${source:Version}' libpugixml-dev 2>/dev/null || true)"
want="libzip=$zip_version pugixml=$pugi_version"
if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$want" ] && [ -f "$prefix/lib/libzip.a" ] &&
   [ -f "$prefix/lib/libpugixml.a" ]; then
  exit 0
fi

bash "$here/scripts/install-packages.sh" libz-mingw-w64-dev dpkg-dev libzip-dev libpugixml-dev \
  cmake
zip_version="$(dpkg-query -W -f='${source:Version}' libzip-dev)"
pugi_version="$(dpkg-query -W -f='${source:Version}' libpugixml-dev)"
want="libzip=$zip_version pugixml=$pugi_version"

src="$deps/src"
mkdir -p "$src"

# deb-src lines for the machine's own Debian sources (its mirrors and suites: the release, its
# updates, its security archive), each signed by the key the machine trusts for it.
debian_sources() {
  local f
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    awk -v keyring="$keyring" '
      function flush() {
        if (types ~ /(^| )deb( |$)/ && comps ~ /(^| )main( |$)/)
          for (i = 1; i <= nu; i++) if (u[i] ~ /debian/) for (j = 1; j <= ns; j++)
            printf "deb-src [signed-by=%s] %s %s main\n", (key != "" ? key : keyring), u[i], s[j]
        types = comps = key = ""; nu = ns = 0
      }
      /^[ \t]*$/ { flush(); next }
      /^Types:/ { types = $0; sub(/^Types:[ \t]*/, "", types) }
      /^URIs:/ { nu = split(substr($0, 6), u, " ") }
      /^Suites:/ { ns = split(substr($0, 8), s, " ") }
      /^Components:/ { comps = $0 }
      /^Signed-By:/ { key = $2 }
      END { flush() }' "$f"
  done
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] || continue
    sed -E -n 's/^[[:space:]]*deb[[:space:]]+(\[[^]]*\][[:space:]]+)?([^[:space:]]*debian[^[:space:]]*)[[:space:]]+([^[:space:]]+).*/\2 \3/p' "$f" |
      while read -r uri suite; do echo "deb-src [signed-by=$keyring] $uri $suite main"; done
  done
}
keyring=/usr/share/keyrings/debian-archive-keyring.gpg

apt_dir="$src/apt"
mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
debian_sources | sort -u >"$apt_dir/sources.list"
if [ ! -s "$apt_dir/sources.list" ]; then
  # No Debian source named: the release's own archive.
  suite="$(. /etc/os-release && echo "${VERSION_CODENAME:-}")"
  [ -n "$suite" ] || { echo "windows-deps: no Debian suite in /etc/os-release" >&2; exit 1; }
  echo "deb-src [signed-by=$keyring] http://deb.debian.org/debian $suite main" >"$apt_dir/sources.list"
fi
apt_opts=(-o "Dir::Etc::SourceList=$apt_dir/sources.list" -o "Dir::Etc::SourceParts=/dev/null"
          -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache"
          -o "Dir::State::status=/var/lib/dpkg/status" -o "APT::Sandbox::User=root"
          -o "Acquire::AllowInsecureRepositories=false")

# Fetches and unpacks the source package NAME=VERSION into $src unless it is there; prints the
# folder of its tree.
fetch() {
  local name="$1" version="$2" upstream tree
  upstream="${version#*:}"
  upstream="${upstream%-*}"
  tree="$src/$name-$upstream"
  if [ ! -f "$tree/.unpacked" ]; then
    if [ ! -f "$apt_dir/lists/.updated" ]; then
      apt-get "${apt_opts[@]}" -qq update >&2
      touch "$apt_dir/lists/.updated"
    fi
    rm -rf "$tree"
    (cd "$src" && apt-get "${apt_opts[@]}" -qq source "$name=$version" >&2)
    [ -d "$tree" ] || { echo "windows-deps: apt-get source $name gave no $tree" >&2; exit 1; }
    touch "$tree/.unpacked"
  fi
  echo "$tree"
}
zip_tree="$(fetch libzip "$zip_version")"
pugi_tree="$(fetch pugixml "$pugi_version")"

toolchain="$here/cmake/toolchain-$arch-w64-mingw32.cmake"
jobs=$(nproc 2>/dev/null || echo 2)
[ "$jobs" -gt 4 ] && jobs=4
rm -rf "$prefix" "$deps/work/$arch"
mkdir -p "$prefix"
export CCACHE_DISABLE=1  # a third-party build, made once
log="$deps/$arch-build.log"
: >"$log"
# Runs a build step, its output in the log (shown when it fails).
step() { "$@" >>"$log" 2>&1 || { tail -30 "$log" >&2; echo "windows-deps: failed: $*" >&2; exit 1; }; }

# zlib: Debian's mingw-w64 build.
zlib_inc="/usr/$triplet/include"
zlib_lib="/usr/$triplet/lib/libz.a"
[ -f "$zlib_inc/zlib.h" ] && [ -f "$zlib_lib" ] ||
  { echo "windows-deps: no zlib for $triplet (libz-mingw-w64-dev)" >&2; exit 1; }

# libzip with zlib only: no other compression, no crypto backend, no tools, tests or docs.
step cmake -S "$zip_tree" -B "$deps/work/$arch/libzip" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF \
  -DENABLE_BZIP2=OFF -DENABLE_LZMA=OFF -DENABLE_ZSTD=OFF -DENABLE_COMMONCRYPTO=OFF \
  -DENABLE_GNUTLS=OFF -DENABLE_MBEDTLS=OFF -DENABLE_OPENSSL=OFF -DENABLE_WINDOWS_CRYPTO=OFF \
  -DBUILD_TOOLS=OFF -DBUILD_REGRESS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_DOC=OFF \
  -DZLIB_INCLUDE_DIR="$zlib_inc" -DZLIB_LIBRARY="$zlib_lib"
step cmake --build "$deps/work/$arch/libzip" -j "$jobs"
step cmake --install "$deps/work/$arch/libzip"

# pugixml as Debian's package configures it.
step cmake -S "$pugi_tree" -B "$deps/work/$arch/pugixml" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF \
  -DPUGIXML_BUILD_TESTS=OFF
step cmake --build "$deps/work/$arch/pugixml" -j "$jobs"
step cmake --install "$deps/work/$arch/pugixml"

rm -rf "$deps/work/$arch" "$log"
echo "$want" >"$stamp"
echo "windows-deps: libzip $zip_version and pugixml $pugi_version for $arch in $prefix"
