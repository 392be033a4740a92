#!/usr/bin/env bash
# Opening XMI files against parsing them: per file, the best of RUNS wall-clock times of
# `talvora --outline FILE` (conversion, load passes, outline) and of `xmllint --noout FILE`,
# and their ratio; then the geometric mean of the ratios over the files of MIN_KB and more.
#   bench/xmi_open_speed.sh BUILD_DIR FILE...          (RUNS=3 MIN_KB=100 by default)
#   bench/xmi_open_speed.sh build ../shared/corpus/xmi/*.xmi
# Targets: geometric mean at most 3, no file above 5. Exits 1 when one is missed.
# Where BUILD_DIR/bench/xmi_open_in_process was built, two columns more, for information only:
# "again_ms", a further open of the file inside one running process (the stylesheets already
# compiled: what a user of the window waits for), and "again_ratio", that against xmllint. The
# targets are judged on the whole command alone.
set -uo pipefail
build="${1:?usage: xmi_open_speed.sh BUILD_DIR FILE...}"
shift
runs="${RUNS:-3}"
min_kb="${MIN_KB:-100}"
talvora="$build/talvora"
[[ -x "$talvora" ]] || { echo "no $talvora" >&2; exit 2; }
command -v xmllint >/dev/null || { echo "xmllint missing (apt-get install libxml2-utils)" >&2; exit 2; }
export QT_QPA_PLATFORM=offscreen ALSOFT_LOGLEVEL=0

source "$(dirname "${BASH_SOURCE[0]}")/best_ms.sh"

declare -A again=()
in_process="$build/bench/xmi_open_in_process"
if [[ -x "$in_process" ]]; then
  while read -r path ms; do again["$path"]=$ms; done < <("$in_process" "$build" "$@" --runs="$runs" 2>/dev/null)
fi

printf '%-48s %8s %10s %10s %7s %9s %11s\n' file kB talvora_ms xmllint_ms ratio again_ms again_ratio
for file in "$@"; do
  [[ -f "$file" ]] || continue
  kb=$(( $(stat -c %s "$file") / 1024 ))
  t=$(best_ms "$talvora" --outline "$file")
  x=$(best_ms xmllint --noout --nonet "$file")
  a="${again[$file]:--}"
  if [[ "$t" == fail || "$x" == fail ]]; then
    printf '%-48s %8d %10s %10s %7s %9s %11s\n' "$(basename "$file")" "$kb" "$t" "$x" "-" "$a" "-"
    continue
  fi
  # a parse under a millisecond counts as one, so that tiny files give finite ratios
  ratio=$(awk -v t="$t" -v x="$x" 'BEGIN { printf "%.2f", t / (x < 1 ? 1 : x) }')
  again_ratio=$(awk -v a="$a" -v x="$x" 'BEGIN { if (a == "-" || a == "fail") print "-"; else printf "%.2f", a / (x < 1 ? 1 : x) }')
  printf '%-48s %8d %10d %10d %7s %9s %11s\n' "$(basename "$file")" "$kb" "$t" "$x" "$ratio" "$a" "$again_ratio"
  echo "$kb $ratio $again_ratio" >>"${TMPDIR:-/tmp}/xmi_open_speed.$$"
done
results="${TMPDIR:-/tmp}/xmi_open_speed.$$"
[[ -f "$results" ]] || { echo "no file measured" >&2; exit 2; }
awk -v min="$min_kb" '
  $1 >= min { n++; s += log($2); if ($2 > worst) worst = $2
              if ($3 != "-") { na++; sa += log($3); if ($3 > worsta) worsta = $3 } }
  END {
    if (n == 0) { print "no file of " min " kB or more"; exit 0 }
    g = exp(s / n)
    printf "files of %d kB and more: %d; geometric mean ratio %.2f (target <= 3); worst %.2f (target <= 5)\n", min, n, g, worst
    if (na > 0)
      printf "  for information, a further open in one process: geometric mean %.2f, worst %.2f\n", exp(sa / na), worsta
    exit (g <= 3 && worst <= 5) ? 0 : 1 }' "$results"
status=$?
rm -f "$results"
exit $status
