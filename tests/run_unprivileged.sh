#!/bin/sh
# Runs a test program as an unprivileged user when started as root (as CI is), so that
# tests of read-only files and folders mean something. Exit 77 (skipped) when that user
# cannot be switched to or cannot reach the program.
if [ "$(id -u)" -ne 0 ]; then
    exec "$@"
fi
run_as_nobody() {
    setpriv --reuid=nobody --regid=nogroup --clear-groups env -u XDG_RUNTIME_DIR HOME=/tmp "$@"
}
if ! command -v setpriv >/dev/null 2>&1 || ! run_as_nobody test -x "$1"; then
    echo "SKIP: cannot run $1 as the unprivileged user nobody"
    exit 77
fi
exec setpriv --reuid=nobody --regid=nogroup --clear-groups env -u XDG_RUNTIME_DIR HOME=/tmp TMPDIR=/tmp "$@"
