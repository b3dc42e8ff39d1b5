#!/usr/bin/env bash
# Configures and builds the libFuzzer harnesses with clang in their own build
# folder ($VOLMIKA_BUILD-fuzz, default build-fuzz). Sourced by scripts/fuzz.sh
# and the test script; sets FUZZ_BUILD.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
FUZZ_BUILD="${VOLMIKA_BUILD:-$ROOT/build}-fuzz"
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
if [ ! -f "$FUZZ_BUILD/CMakeCache.txt" ]; then
  CC=clang CXX=clang++ cmake -S "$ROOT" -B "$FUZZ_BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" -DVOLMIKA_FUZZ=ON \
    "${launcher[@]}" >/dev/null
fi
cmake --build "$FUZZ_BUILD" -j"$(nproc)" --target fuzzers
