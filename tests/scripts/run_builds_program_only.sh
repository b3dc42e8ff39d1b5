#!/usr/bin/env bash
# ./run builds what the program needs and nothing else: on a fresh build
# folder, with a stand-in compiler that only notes what it is asked to make,
# the program and the report tool are made, and no test, benchmark or data
# set tool.
set -uo pipefail
ROOT="$(cd "$(dirname "$0")/../.." && pwd)"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
export STAND_IN_LOG="$tmp/made"
: >"$STAND_IN_LOG"
# The folder is configured first with the stand-in (the configuration's own
# checks still use the real compiler); ./run then builds in it. Its final
# start fails: the stand-in program is an empty file.
stand_in="$ROOT/tests/scripts/stand_in_compiler.sh"
cmake -S "$ROOT" -B "$tmp/build" -DCMAKE_CXX_COMPILER_LAUNCHER="$stand_in" -DCMAKE_CXX_LINKER_LAUNCHER="$stand_in" \
  >"$tmp/configure.log" 2>&1 || { cat "$tmp/configure.log"; echo "0 passed, 1 failed"; exit 1; }
VOLMIKA_BUILD="$tmp/build" "$ROOT/run" >"$tmp/out" 2>&1
fail=0
expect() {
  if grep -qE "$1" "$STAND_IN_LOG"; then echo "ok: makes $2"; else echo "FAIL: does not make $2"; fail=1; fi
}
refuse() {
  local hits
  hits="$(grep -E "$1" "$STAND_IN_LOG" | head -3)"
  if [ -z "$hits" ]; then echo "ok: leaves out $2"; else echo "FAIL: makes $2:"; echo "$hits"; fail=1; fi
}
expect '(^|/)volmika$' "the program"
expect 'volmika-report$' "the report tool"
expect 'volmika_gui\.dir/' "the window library"
refuse 'tests|_tests\.dir' "the tests"
refuse 'benchmarks' "the benchmarks"
refuse 'volmika_dataset' "the data set tool"
if [ "$fail" -ne 0 ]; then
  echo "--- output of ./run"; cat "$tmp/out"
  echo "0 passed, 1 failed"; exit 1
fi
echo "1 passed, 0 failed"
