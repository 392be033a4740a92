#!/usr/bin/env bash
# Peak memory of the model per node: (peak of parse + model - peak of parse alone) / nodes.
#   bench/measure_reader_memory.sh BUILD_DIR [NODES]      target: at most 1.7 KiB per node
set -euo pipefail
build="${1:?usage: measure_reader_memory.sh BUILD_DIR [NODES]}"
nodes="${2:-100000}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$build/bench/generate_diagram" "$work/diagram.osd" "$nodes" >/dev/null
peak() { /usr/bin/time -v "$build/bench/diagram_load_probe" "$1" "$work/diagram.osd" 2>&1 >/dev/null \
  | awk '/Maximum resident set size/ {print $6}'; }
parse_kib=$(peak parse)
model_kib=$(peak model)
awk -v p="$parse_kib" -v m="$model_kib" -v n="$nodes" 'BEGIN {
  per = (m - p) / n
  printf "peak, parse alone: %d KiB\npeak, parse + model: %d KiB\nmodel per node: %.3f KiB (target <= 1.7) %s\n",
         p, m, per, (per <= 1.7 ? "met" : "NOT MET")
  exit (per <= 1.7 ? 0 : 1) }'
