#!/usr/bin/env bash
# Fuzzes Talvora's readers for longer than the test suite does, with clang, libFuzzer,
# AddressSanitizer and UndefinedBehaviorSanitizer (./talvora.sh fuzz installs clang first).
#   tools/fuzz.sh                      every target, 10 minutes each
#   tools/fuzz.sh TARGET [SECONDS]     one target: diagram_roundtrip, open_path or language_table
#   FUZZ_RUNS=1000000 tools/fuzz.sh diagram_roundtrip    a fixed number of inputs instead of a time
# The build goes to build-fuzz/, what each target found to fuzz-corpus/TARGET/ (kept between runs),
# and an input that fails to fuzz-corpus/TARGET-crash-* (or -leak-, -timeout-): add it to
# tests/fuzz/regressions/TARGET/ once it is mended, and the test suite replays it from then on.
# With TALVORA_CORPUS set, the open path also starts from the XMI files there.
set -euo pipefail

HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="$HERE/build-fuzz"
CORPUS="$HERE/fuzz-corpus"
TARGETS=(diagram_roundtrip open_path language_table)
JOBS="${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"

if ! command -v clang++ >/dev/null 2>&1; then
  echo "fuzz.sh: clang++ is missing; ./talvora.sh fuzz installs it" >&2
  exit 1
fi
if [ $# -gt 0 ]; then
  case " ${TARGETS[*]} " in
    *" $1 "*) TARGETS=("$1") ;;
    *) echo "fuzz.sh: no target $1; the targets are ${TARGETS[*]}" >&2; exit 2 ;;
  esac
fi
SECONDS_EACH="${2:-600}"

CC=clang CXX=clang++ cmake -S "$HERE" -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTALVORA_FUZZ=ON >/dev/null
cmake --build "$BUILD" -j"$JOBS" --target "${TARGETS[@]/#/fuzz_}"

export QT_QPA_PLATFORM=offscreen
for target in "${TARGETS[@]}"; do
  dictionary=diagram.dict
  extra=()
  case "$target" in
    open_path)
      dictionary=xmi.dict
      for folder in "${TALVORA_CORPUS:-}/xmi" "${TALVORA_CORPUS:-}/xmi2"; do
        [ -n "${TALVORA_CORPUS:-}" ] && [ -d "$folder" ] && extra+=("$folder")
      done
      ;;
    language_table) dictionary=languages.dict ;;
  esac
  limit=(-max_total_time="$SECONDS_EACH")
  [ -n "${FUZZ_RUNS:-}" ] && limit=(-runs="$FUZZ_RUNS")
  mkdir -p "$CORPUS/$target"
  echo "fuzz.sh: $target" >&2
  # 2 seconds per input at most; large XMI seeds are cut to 100 kB.
  "$BUILD/tests/fuzz/fuzz_$target" "${limit[@]}" -timeout=2 -rss_limit_mb=4096 -max_len=100000 \
    -print_final_stats=1 -dict="$HERE/tests/fuzz/$dictionary" -artifact_prefix="$CORPUS/$target-" \
    "$CORPUS/$target" "$BUILD/tests/fuzz/seeds/$target" "${extra[@]}"
done
