#!/bin/sh
# Runs a Python script that uses orca_session.py under a virtual X display and a private D-Bus
# session, where Orca can run. Exits 77 (skipped) with the reason when Orca, its speech or the
# display cannot start here, so machines without them still pass.
#   run_orca_test.sh SCRIPT [ARGUMENTS...]
set -u
script=$1
shift

skip() {
  echo "SKIP: $*"
  exit 77
}

for tool in xvfb-run xauth dbus-run-session xdotool orca speech-dispatcher; do
  command -v "$tool" >/dev/null 2>&1 ||
    skip "$tool is not installed (packages xvfb, xauth, dbus, xdotool, orca, speech-dispatcher)"
done
[ -x /usr/lib/speech-dispatcher-modules/sd_generic ] ||
  skip "speech-dispatcher's generic module is missing (package speech-dispatcher)"
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || skip "/usr/bin/python3 cannot import pyatspi (package python3-pyatspi)"

scratch=$(mktemp -d "${TMPDIR:-/tmp}/talvora-orca.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
xvfb-run -a -s "-screen 0 1024x768x24" dbus-run-session -- \
  sh -c 'touch "$0" && exec /usr/bin/python3 "$@"' "$scratch/started" "$script" "$@" 2>"$scratch/errors"
status=$?
# The session's own chatter (fd limits, service activation) is not the test's output.
grep -v -e '^dbus-daemon\[' -e 'SpiRegistry daemon is running' "$scratch/errors" >&2
[ -e "$scratch/started" ] || skip "Xvfb or the D-Bus session could not start (xvfb-run exited with $status)"
exit $status
