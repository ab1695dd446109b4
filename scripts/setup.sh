#!/usr/bin/env bash
# Installs the Debian packages the build needs; does nothing when they are all there.
#   setup.sh [--tests]   --tests: also the programs nobody here wrote that the interop tests
#                        run against (LibreOffice, python-docx, msoffcrypto-tool, Python's UNO)
set -euo pipefail
pkgs=(cmake g++ make libgtest-dev libgmock-dev libbenchmark-dev nlohmann-json3-dev libcli11-dev
      libicu-dev libreadline-dev libjpeg-dev libssl-dev pkg-config libgsf-1-dev
      libpugixml-dev libzip-dev
      chromium)  # the grading report's test opens the HTML page in headless Chromium
if [ "${1:-}" = "--tests" ]; then
  pkgs+=(libreoffice-writer-nogui python3-uno python3-docx python3-msoffcrypto-tool)
fi
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}"
fi
