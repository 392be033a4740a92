# Sourced by the bench scripts. best_ms COMMAND...: the best wall time in milliseconds of
# $runs runs of the command; "fail" when it exits non-zero.
best_ms() {
  local best="" start end ms
  for ((i = 0; i < runs; i++)); do
    start=$(date +%s%N)
    "$@" >/dev/null 2>&1 || { echo fail; return; }
    end=$(date +%s%N)
    ms=$(( (end - start) / 1000000 ))
    [[ -z "$best" || $ms -lt $best ]] && best=$ms
  done
  echo "$best"
}
