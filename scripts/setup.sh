#!/usr/bin/env bash
# Installs the Debian packages the program and its tests need, then configures
# and builds. Sourced by ./run and ./test; fast when everything is there.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${VOLMIKA_BUILD:-$ROOT/build}"
PACKAGES=(build-essential cmake pkg-config libwxgtk3.2-dev libxlsxwriter-dev libicu-dev
          libgtest-dev libbenchmark-dev libxml2-dev unzip xvfb xauth fonts-noto-cjk
          librsvg2-bin desktop-file-utils libxml2-utils xdg-utils x11-utils shared-mime-info clang
          poppler-utils)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""; [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

if [ ! -f "$BUILD/CMakeCache.txt" ]; then
  cmake -S "$ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build "$BUILD" -j"$(nproc)"
