#!/usr/bin/env bash
# Throughput and peak memory of `vuelta --json --fichero` on generated
# purchases. Not part of the tests.
#
#   bench/vuelta-throughput.sh [VUELTA] [PURCHASES]
#
# VUELTA defaults to build/cli/vuelta, PURCHASES to 1000000. Also runs a
# tenth of the purchases, so that the two peaks show whether memory grows
# with the number of purchases.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
vuelta=${1:-$here/../build/cli/vuelta}
count=${2:-1000000}
[ -x "$vuelta" ] || { echo "no vuelta at $vuelta (build it first)" >&2; exit 1; }
[ -x /usr/bin/time ] || { echo "needs GNU time (/usr/bin/time)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

generate() {
  awk -v n="$1" -f "$here/purchases.awk"
}

measure() {
  local purchases=$1 file=$work/compras-$1.txt
  generate "$purchases" >"$file"
  LC_ALL=es_ES.UTF-8 /usr/bin/time -v -o "$work/time-$purchases" \
    "$vuelta" --json --fichero "$file" >"$work/out-$purchases"
  local seconds peak lines
  seconds=$(awk -F': ' '/Elapsed \(wall clock\)/ {
      n = split($2, p, ":"); s = 0; for (i = 1; i <= n; i++) s = s * 60 + p[i]; print s }' \
      "$work/time-$purchases")
  peak=$(awk -F': ' '/Maximum resident set size/ {print $2}' "$work/time-$purchases")
  lines=$(wc -l <"$work/out-$purchases")
  [ "$lines" -eq "$purchases" ] || { echo "expected $purchases lines, got $lines" >&2; exit 1; }
  awk -v n="$purchases" -v s="$seconds" -v kb="$peak" 'BEGIN {
    printf "%9d purchases  %7.2f s  %10.0f purchases/s  peak RSS %6.1f MB\n",
           n, s, (s > 0 ? n / s : 0), kb / 1024 }'
}

measure $((count / 10))
measure "$count"
