#!/usr/bin/env bash
# What opening a large diagram costs a user, in one run:
#   (a) a generated 100,000-node diagram document through `talvora --outline` against
#       `xmllint --noout` of the same file (target: at most 3.0 times),
#   (b) the same for 200,000 nodes against 100,000 (target: at most 2.3 times),
#   (c) building the model of the largest corpus file (reader and load passes after the
#       conversion; target: under 200 ms).
# Wall-clock times are the best of RUNS (3). Exits 1 when a target is missed.
#   bench/open_speed.sh BUILD_DIR [CORPUS_DIR]        (CORPUS_DIR defaults to $TALVORA_CORPUS)
set -uo pipefail
build="${1:?usage: open_speed.sh BUILD_DIR [CORPUS_DIR]}"
corpus="${2:-${TALVORA_CORPUS:-}}"
runs="${RUNS:-3}"
command -v xmllint >/dev/null || { echo "xmllint missing (apt-get install libxml2-utils)" >&2; exit 2; }
export QT_QPA_PLATFORM=offscreen ALSOFT_LOGLEVEL=0
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

source "$(dirname "${BASH_SOURCE[0]}")/best_ms.sh"

failures=0
check() { # name value limit
  if awk -v v="$2" -v l="$3" 'BEGIN { exit !(v <= l) }'; then
    printf '%-44s %6.2f (limit %s)\n' "$1" "$2" "$3"
  else
    printf '%-44s %6.2f (limit %s)  NOT MET\n' "$1" "$2" "$3"
    failures=$((failures + 1))
  fi
}

for nodes in 100000 200000; do
  "$build/bench/generate_diagram" "$work/d$nodes.osd" "$nodes" >/dev/null
done
x100=$(best_ms xmllint --noout --nonet "$work/d100000.osd")
t100=$(best_ms "$build/talvora" --outline "$work/d100000.osd")
t200=$(best_ms "$build/talvora" --outline "$work/d200000.osd")
printf 'xmllint --noout, 100,000 nodes: %s ms\ntalvora --outline, 100,000 nodes: %s ms\ntalvora --outline, 200,000 nodes: %s ms\n' \
  "$x100" "$t100" "$t200"
if [[ "$x100" == fail || "$t100" == fail || "$t200" == fail ]]; then
  echo "a run failed" >&2
  exit 1
fi
check "100,000 nodes: talvora / xmllint" "$(awk -v a="$t100" -v b="$x100" 'BEGIN { print a / b }')" 3.0
check "talvora: 200,000 nodes / 100,000 nodes" "$(awk -v a="$t200" -v b="$t100" 'BEGIN { print a / b }')" 2.3

if [[ -n "$corpus" && -d "$corpus" ]]; then
  largest=$(ls -S "$corpus"/xmi/*.xmi "$corpus"/xmi2/* 2>/dev/null | head -1)
  line=$("$build/bench/model_load_time" "$build/config" "$largest" --runs="$runs")
  echo "$line"
  ms=$(awk '{ print $(NF - 1) }' <<<"$line")
  check "largest corpus model, ms to build" "$ms" 200
else
  echo "no corpus folder: the largest corpus model is not timed"
fi
exit $((failures > 0))
