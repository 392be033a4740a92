#!/bin/sh
# Runs screenreader_walk.py against TALVORA under a virtual X display and a private D-Bus
# session. Exits 77 (skipped) with the reason when the tools, Xvfb or the session cannot start.
#   run_screenreader_test.sh TALVORA FIXTURE [SCRIPT]   (SCRIPT: screenreader_walk.py unless given)
set -u
here=$(cd "$(dirname "$0")" && pwd)
talvora=$1
fixture=$2
script=${3:-screenreader_walk.py}

skip() {
  echo "SKIP: $*"
  exit 77
}

for tool in xvfb-run xauth dbus-run-session xdotool; do
  command -v "$tool" >/dev/null 2>&1 || skip "$tool is not installed (packages xvfb, xauth, dbus, xdotool)"
done
[ -x /usr/bin/python3 ] || skip "/usr/bin/python3 is not installed"

scratch=$(mktemp -d "${TMPDIR:-/tmp}/talvora-e2e.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
xvfb-run -a -s "-screen 0 1024x768x24" dbus-run-session -- \
  /usr/bin/python3 "$here/$script" --talvora "$talvora" --fixture "$fixture" \
  --started "$scratch/started" 2>"$scratch/errors"
status=$?
# The session's own chatter (fd limits, service activation) is not the test's output.
grep -v -e '^dbus-daemon\[' -e 'SpiRegistry daemon is running' "$scratch/errors" >&2
if [ ! -e "$scratch/started" ]; then
  skip "Xvfb or the D-Bus session could not start (xvfb-run exited with $status)"
fi
exit $status
