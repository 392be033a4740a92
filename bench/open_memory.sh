#!/usr/bin/env bash
# Peak memory and time of opening a large file with `talvora --outline`, against the file's size:
# a generated diagram document (NODES nodes; 440,000 make about 200 MB) and, when MODEL is given,
# an XMI file of about the same size made from that small XMI 1.x model by bench/generate_xmi.py.
#   bench/open_memory.sh BUILD_DIR [NODES] [MODEL.xmi]          target: peak at most 15 times the file
#   bench/open_memory.sh build 440000 ../shared/corpus/xmi/argouml-royals-loyals.xmi
set -euo pipefail
build="${1:?usage: open_memory.sh BUILD_DIR [NODES] [MODEL.xmi]}"
nodes="${2:-440000}"
model="${3:-}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen ALSOFT_LOGLEVEL=0

"$build/bench/generate_diagram" "$work/diagram.osd" "$nodes" >/dev/null
files=("$work/diagram.osd")
if [[ -n "$model" ]]; then
  mb=$(( $(stat -c %s "$work/diagram.osd") / 1000000 ))
  "$(dirname "${BASH_SOURCE[0]}")/generate_xmi.py" "$model" "$work/model.xmi" "$mb" >/dev/null
  files+=("$work/model.xmi")
fi

missed=0
printf '%-12s %10s %10s %7s %9s\n' file MB peak_MB ratio wall
for file in "${files[@]}"; do
  report=$(/usr/bin/time -v "$build/talvora" --outline "$file" 2>&1 >/dev/null)
  peak_kib=$(awk '/Maximum resident set size/ {print $6}' <<<"$report")
  wall=$(awk -F': ' '/Elapsed \(wall clock\)/ {print $2}' <<<"$report")
  size=$(stat -c %s "$file")
  ratio=$(awk -v p="$peak_kib" -v s="$size" 'BEGIN { printf "%.1f", p * 1024 / s }')
  awk -v r="$ratio" 'BEGIN { exit !(r > 15) }' && missed=1
  printf '%-12s %10.1f %10.1f %7s %9s\n' "$(basename "$file")" "$(awk -v s="$size" 'BEGIN{print s/1e6}')" \
    "$(awk -v p="$peak_kib" 'BEGIN{print p*1024/1e6}')" "$ratio" "$wall"
done
exit "$missed"
