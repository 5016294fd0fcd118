#!/usr/bin/env bash
# Time and peak memory of `vuelta --pdf` on generated purchases, for the
# answer key and for the worksheet. Not part of the tests.
#
#   bench/vuelta-pdf.sh [VUELTA] [PURCHASES]
#
# VUELTA defaults to build/cli/vuelta, PURCHASES to 1000. Also runs a tenth
# of the purchases: pages are written as they fill, so the two peaks should
# be close whatever the number of purchases. Then a class of 30 pupils with
# 12 purchases each (--alumnos), worksheets and key in one file.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
vuelta=${1:-$here/../build/cli/vuelta}
count=${2:-1000}
[ -x "$vuelta" ] || { echo "no vuelta at $vuelta (build it first)" >&2; exit 1; }
[ -x /usr/bin/time ] || { echo "needs GNU time (/usr/bin/time)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

measure() {
  local purchases=$1 form=$2 file=$work/compras-$1.txt pdf=$work/hoja.pdf
  awk -v n="$purchases" -f "$here/purchases.awk" >"$file"
  local options=()
  [ "$form" = worksheet ] && options=(--sin-soluciones)
  env -u DISPLAY LC_ALL=es_ES.UTF-8 /usr/bin/time -f "%e %M" -o "$work/time" \
    "$vuelta" --pdf "$pdf" "${options[@]}" --fichero "$file" 2>/dev/null || true
  read -r seconds peak <"$work/time"
  local pages size
  pages=$(pdfinfo "$pdf" 2>/dev/null | awk '/^Pages:/ {print $2}')
  size=$(stat -c %s "$pdf")
  awk -v n="$purchases" -v f="$form" -v s="$seconds" -v kb="$peak" -v p="$pages" -v b="$size" \
    'BEGIN { printf "%6d purchases  %-9s %6.2f s  %5d pages  %6.1f MB file  peak RSS %6.1f MB\n",
             n, f, s, p, b / 1048576, kb / 1024 }'
}

for form in key worksheet; do
  measure $((count / 10)) "$form"
  measure "$count" "$form"
done

measure_class() {
  local list=$work/clase.txt pdf=$work/clase.pdf
  for n in $(seq 1 30); do echo "Alumno número $n"; done >"$list"
  env -u DISPLAY LC_ALL=es_ES.UTF-8 /usr/bin/time -f "%e %M" -o "$work/time" \
    "$vuelta" --pdf "$pdf" --sin-soluciones --azar 12 --semilla 2026 --alumnos "$list"
  read -r seconds peak <"$work/time"
  local pages size
  pages=$(pdfinfo "$pdf" 2>/dev/null | awk '/^Pages:/ {print $2}')
  size=$(stat -c %s "$pdf")
  awk -v s="$seconds" -v kb="$peak" -v p="$pages" -v b="$size" \
    'BEGIN { printf "30 pupils × 12   class     %6.2f s  %5d pages  %6.1f MB file  peak RSS %6.1f MB\n",
             s, p, b / 1048576, kb / 1024 }'
}
measure_class
