#!/usr/bin/env bash
# What the last build of a build folder cost: total CPU time, the costliest translation units and their
# peak memory, and CPU-minutes per 10,000 lines of our code and tests.
#   tools/build-cost.sh [build-folder] [count]     (default: build/test, 20)
# CPU time and memory come from compile_costs.log, written by builds configured with
# -DVANT_MEASURE_BUILD=ON (tools/setup.sh test does). Without it, the build steps' wall times from
# .ninja_log stand in (close to CPU time while the build does not run more jobs than cores).
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-$root/build/test}
count=${2:-20}
costs=$build/compile_costs.log
ninja_log=$build/.ninja_log

lines=$(cd "$root" && find src platform -name '*.cpp' -o -name '*.h' | xargs cat | wc -l)

if [ -s "$costs" ]; then
  # The last record of each output wins (a rebuilt unit replaces its earlier record).
  awk -v count="$count" -v lines="$lines" '
    NF == 4 && $1 ~ /^[0-9.]+$/ { cpu[$4] = $1 + $2; mem[$4] = $3 }
    END {
      for (o in cpu) { total += cpu[o]; n++; if (mem[o] > peak) { peak = mem[o]; peakOut = o } }
      printf "Measured build: %d steps, %.1f CPU-seconds (%.1f CPU-minutes); largest compile %.2f GB (%s)\n",
             n, total, total / 60, peak / 1048576, peakOut
      printf "%.2f CPU-minutes of build per 10,000 lines (%d lines of code and tests)\n",
             total / 60 / (lines / 10000), lines
      printf "Costliest %d steps:\n   CPU s   peak MB  output\n", count
      k = 0
      for (o in cpu) order[++k] = o
      # Selection of the largest entries: the table is small.
      for (i = 1; i <= count && i <= k; i++) {
        best = i
        for (j = i + 1; j <= k; j++) if (cpu[order[j]] > cpu[order[best]]) best = j
        t = order[i]; order[i] = order[best]; order[best] = t
        printf "%8.1f  %8.0f  %s\n", cpu[order[i]], mem[order[i]] / 1024, order[i]
      }
    }' "$costs"
elif [ -s "$ninja_log" ]; then
  echo "No compile_costs.log in $build: wall time of each step from .ninja_log, no memory figures."
  awk -v count="$count" -v lines="$lines" '
    /^#/ { next }
    { t[$4] = ($2 - $1) / 1000 }
    END {
      for (o in t) { total += t[o]; n++ }
      printf "%d steps, %.1f seconds of step time (%.1f minutes)\n", n, total, total / 60
      printf "%.2f minutes per 10,000 lines (%d lines of code and tests)\n", total / 60 / (lines / 10000), lines
      for (o in t) printf "%8.1f  %s\n", t[o], o | "sort -rn | head -n " count
    }' "$ninja_log"
else
  echo "No build log in $build" >&2
  exit 1
fi
