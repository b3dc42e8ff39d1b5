#!/usr/bin/env bash
# Installs the Debian packages the program and its tests need, then configures
# and builds. Sourced by ./run and ./test; fast when everything is there.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$ROOT/scripts/install_packages.sh"
BUILD="${VOLMIKA_BUILD:-$ROOT/build}"
PACKAGES=(build-essential cmake pkg-config libwxgtk3.2-dev wx3.2-i18n libcairo2-dev libxlsxwriter-dev libicu-dev
          libgtest-dev libbenchmark-dev libxml2-dev unzip xvfb xauth fonts-noto-cjk
          librsvg2-bin ccache desktop-file-utils libxml2-utils xdg-utils x11-utils shared-mime-info clang
          poppler-utils)

install_missing "${PACKAGES[@]}"

if [ ! -f "$BUILD/CMakeCache.txt" ]; then
  # Line tables only (-g1): crash reports keep file and line, and the build
  # takes about a third less time than with full debug information.
  cmake -S "$ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG"
fi
cmake --build "$BUILD" -j"$(nproc)"
