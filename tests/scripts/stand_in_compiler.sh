#!/usr/bin/env bash
# A compiler and linker launcher that compiles nothing: it writes the command's
# output file (-o) empty and notes it in $STAND_IN_LOG, so a build runs through
# in seconds and shows what it would have made.
out=""
while [ $# -gt 0 ]; do
  if [ "$1" = "-o" ] && [ $# -gt 1 ]; then out="$2"; fi
  shift
done
[ -n "$out" ] || exit 0
mkdir -p "$(dirname "$out")"
: >"$out"
echo "$out" >>"$STAND_IN_LOG"
