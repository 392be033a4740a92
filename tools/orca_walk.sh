#!/bin/bash
# Prints what the Orca screen reader speaks while keys are typed into Talvora, headless.
#   tools/orca_walk.sh TALVORA DIAGRAM "KEYS" [PAUSE]
# KEYS are xdotool key names ("Right Down alt+c"); PAUSE is the quiet time after each key in
# seconds (default 2: Orca is slow with its debug log on and drops events from entries that
# are gone by the time it looks). Needs the packages orca, xvfb, xauth, xdotool, python3-pyatspi.
# Orca's speech goes to a null sound device; what it says is read from its debug log, which
# ORCA_DEBUG_COPY=FILE keeps. Orca's desktop layout takes the keypad for its flat review, so
# keypad digits reach Orca, not Talvora.
set -u
if [ -z "${TALVORA_ORCA_INNER:-}" ]; then
  [ $# -ge 3 ] || { echo "usage: $0 TALVORA DIAGRAM \"KEYS\" [PAUSE]" >&2; exit 2; }
  command -v orca >/dev/null || { echo "orca is not installed (apt-get install orca)" >&2; exit 2; }
  exec env TALVORA_ORCA_INNER=1 xvfb-run -a -s "-screen 0 1024x768x24" dbus-run-session -- "$0" "$@" \
    2> >(grep -v -e '^dbus-daemon\[' -e 'SpiRegistry daemon' >&2)
fi

here=$(cd "$(dirname "$0")" && pwd)
talvora=$(realpath "$1")
diagram=$(realpath "$2")
keys=$3
pause=${4:-2}

# A private home: Orca's settings, and a speech-dispatcher that neither finds a sound server
# nor hangs waiting for one when it exits.
export HOME=$(mktemp -d)
trap 'rm -rf "$HOME"' EXIT
mkdir -p "$HOME/.config/speech-dispatcher" "$HOME/orca"
echo 'AudioOutputMethod "alsa"' > "$HOME/.config/speech-dispatcher/speechd.conf"
echo 'pcm.!default { type null }' > "$HOME/.asoundrc"

orca -u "$HOME/orca" --debug-file "$HOME/orca.debug" >/dev/null 2>&1 &
orca_pid=$!
/usr/bin/python3 -B - "$here" <<'PY'
import sys
sys.path.insert(0, sys.argv[1])
import talvora_atspi as at
desktop = at.wait_for_registry(10)
if desktop is None or not at.wait_until(
        lambda: any(at.name(a).lower() == "orca" for a in at.children(desktop)), 20):
    sys.exit("Orca did not come up on the accessibility bus")
PY
/usr/bin/python3 -B "$here/a11y_tree.py" --no-tree --start "$talvora" "$diagram" --keys "$keys" --pause "$pause" \
  > "$HOME/events.txt"
sleep 2 # let Orca finish what it was saying
kill "$orca_pid" 2>/dev/null
sleep 0.5
kill -9 "$orca_pid" 2>/dev/null
[ -n "${ORCA_DEBUG_COPY:-}" ] && cp "$HOME/orca.debug" "$ORCA_DEBUG_COPY"
grep -E "SPEECH OUTPUT|PROCESS ATSPI_KEY_PRESSED_EVENT" "$HOME/orca.debug" | grep -v '\^\^\^' |
  sed -e "s/.*SPEECH OUTPUT: /  speaks /" -e "s/{'established': False}//" \
      -e "s/.*PROCESS ATSPI_KEY_PRESSED_EVENT: \(.*\) vvvvv/key \1/"
