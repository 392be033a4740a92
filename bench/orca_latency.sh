#!/bin/sh
# Key-to-speech latency under Orca (median and maximum), AT-SPI events per move and the
# questions Orca asks the program before it speaks, on a real model (default: the corpus's
# umbrello-v1.6.17-cursomc.xmi). Needs the test packages (orca, xvfb, xdotool, dbus,
# python3-pyatspi). Exits 1 when the median is 0.15 s or more, 77 when Orca cannot run here.
#   bench/orca_latency.sh BUILD_DIR [DIAGRAM] [MOVES] [START_KEYS]   (START_KEYS: "Right" by default)
set -u
here=$(cd "$(dirname "$0")" && pwd)
build=${1:?usage: orca_latency.sh BUILD_DIR [DIAGRAM] [MOVES] [START_KEYS]}
diagram=${2:-${TALVORA_CORPUS:-$here/../../shared/corpus}/xmi/umbrello-v1.6.17-cursomc.xmi}
exec "$here/../tests/e2e/run_orca_test.sh" "$here/orca_latency.py" --talvora "$build/talvora" \
  --diagram "$diagram" --moves "${3:-40}" --start-keys "${4:-Right}"
