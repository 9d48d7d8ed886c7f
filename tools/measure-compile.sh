#!/usr/bin/env bash
# Compiler and linker launcher of measured builds: runs the command and appends its CPU time and peak
# memory to $VANT_COMPILE_LOG as "<user+system seconds> <peak KB> <output>". tools/build-cost.sh reads it.
log=$1
shift
out=-
prev=
for arg in "$@"; do
  if [ "$prev" = "-o" ]; then out=$arg; fi
  prev=$arg
done
exec /usr/bin/time -a -o "$log" -f "%U %S %M $out" "$@"
