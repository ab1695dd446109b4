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
bash "$(dirname "$0")/install-packages.sh" "${pkgs[@]}"
