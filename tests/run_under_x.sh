#!/bin/sh
# Runs a test program on a virtual X display with Qt's X11 platform, for tests of what the
# window system itself does. Exits 77 (skipped) when Xvfb is missing or cannot start.
#   run_under_x.sh PROGRAM [ARGUMENTS...]
for tool in xvfb-run xauth; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "SKIP: $tool is not installed (packages xvfb, xauth)"
    exit 77
  fi
done
scratch=$(mktemp -d "${TMPDIR:-/tmp}/talvora-x.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
xvfb-run -a -s "-screen 0 1024x768x24" \
  sh -c 'touch "$0" && QT_QPA_PLATFORM=xcb exec "$@"' "$scratch/started" "$@"
status=$?
if [ ! -e "$scratch/started" ]; then
  echo "SKIP: Xvfb could not start (xvfb-run exited with $status)"
  exit 77
fi
exit $status
