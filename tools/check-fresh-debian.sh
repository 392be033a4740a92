#!/usr/bin/env bash
# Tries Talvora on a truly fresh, minimal Debian 12, as a new user's machine would be.
#
#   sudo tools/check-fresh-debian.sh [--corpus DIR] [--keep]
#       builds a minimal root with debootstrap (--variant=minbase, plus only git and
#       ca-certificates), clones the project's committed HEAD into /srv/talvora/talvora with
#       the corpus at /srv/talvora/shared/corpus beside it, then runs `./talvora.sh run`
#       (until the window is up) and `./talvora.sh test` inside it.
#   sudo tools/check-fresh-debian.sh --deb PACKAGE.deb [--keep]
#       installs the Debian package with apt-get in a fresh minimal root and runs the
#       installed `talvora --outline` on the example it ships.
#
# Needs root (debootstrap, chroot, mounts) and network access to the Debian mirror.
# The root lives under /var/tmp and is removed at the end unless --keep is given.
set -euo pipefail

HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
MIRROR="${DEBIAN_MIRROR:-http://deb.debian.org/debian}"
CORPUS="$HERE/../shared/corpus"
DEB=""
KEEP=0

while [ $# -gt 0 ]; do
  case "$1" in
    --corpus) CORPUS="$2"; shift 2 ;;
    --deb) DEB="$(realpath "$2")"; shift 2 ;;
    --keep) KEEP=1; shift ;;
    *) echo "usage: $0 [--corpus DIR] [--keep] | --deb PACKAGE.deb [--keep]" >&2; exit 2 ;;
  esac
done

say() { echo "check-fresh-debian: $*" >&2; }

if [ "$(id -u)" -ne 0 ]; then
  say "run this as root (sudo $0): debootstrap, chroot and mount need it"
  exit 1
fi
if ! command -v debootstrap >/dev/null 2>&1; then
  say "installing debootstrap"
  env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends debootstrap
fi

ROOT="$(mktemp -d /var/tmp/talvora-fresh.XXXXXX)"
chmod 755 "$ROOT"   # it becomes /, which every user must be able to enter
MOUNTS=()

cleanup() {
  local i
  for ((i = ${#MOUNTS[@]} - 1; i >= 0; i--)); do
    umount "${MOUNTS[$i]}" 2>/dev/null || umount -l "${MOUNTS[$i]}" 2>/dev/null || true
  done
  if [ "$KEEP" -eq 1 ]; then
    say "kept the root at $ROOT (its mounts are undone)"
    return
  fi
  # Never remove a tree that still has something mounted inside it.
  if findmnt -rn -o TARGET | grep -q "^$ROOT"; then
    say "something is still mounted under $ROOT; left it in place"
    return
  fi
  rm -rf --one-file-system "$ROOT"
}
trap cleanup EXIT

mount_into_root() {   # mount_into_root TARGET mount-arguments...
  local target="$ROOT$1"; shift
  mkdir -p "$target"
  mount "$@" "$target"
  MOUNTS+=("$target")
}

# Runs a command inside the root with a clean environment, as a login there would have.
# CMAKE_BUILD_PARALLEL_LEVEL and CTEST_PARALLEL_LEVEL pass through, to share a busy machine.
ROOT_ENV=(HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 TERM=dumb)
[ -n "${CMAKE_BUILD_PARALLEL_LEVEL:-}" ] && ROOT_ENV+=("CMAKE_BUILD_PARALLEL_LEVEL=$CMAKE_BUILD_PARALLEL_LEVEL")
[ -n "${CTEST_PARALLEL_LEVEL:-}" ] && ROOT_ENV+=("CTEST_PARALLEL_LEVEL=$CTEST_PARALLEL_LEVEL")
in_root() {
  chroot "$ROOT" /usr/bin/env -i "${ROOT_ENV[@]}" "$@"
}

say "debootstrap --variant=minbase bookworm into $ROOT"
started=$SECONDS
debootstrap --variant=minbase bookworm "$ROOT" "$MIRROR" >"$ROOT.debootstrap.log" 2>&1 \
  || { say "debootstrap failed; see $ROOT.debootstrap.log"; exit 1; }
rm -f "$ROOT.debootstrap.log"
say "minimal root made in $((SECONDS - started)) s"

mount_into_root /proc -t proc proc
mount_into_root /sys -t sysfs sysfs
mount_into_root /dev --bind /dev
mount_into_root /dev/pts --bind /dev/pts
mount_into_root /tmp -t tmpfs tmpfs
cp -L /etc/resolv.conf "$ROOT/etc/resolv.conf"

if [ -n "$DEB" ]; then
  cp "$DEB" "$ROOT/tmp/"
  in_root apt-get update -qq
  in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "/tmp/$(basename "$DEB")"
  say "installed; running the installed talvora --outline on the shipped example"
  in_root talvora --version
  in_root env QT_QPA_PLATFORM=offscreen talvora --outline /usr/share/talvora/examples/default.osd | head -n 20
  outline_status=${PIPESTATUS[0]}
  say "talvora --outline exited with $outline_status"
  exit "$outline_status"
fi

in_root apt-get update -qq
in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends git ca-certificates >/dev/null

# The committed project, cloned by the fresh machine's own git, with the corpus beside it.
# A bundle carries the commits whether the project is a clone or a worktree of one.
mkdir -p "$ROOT/srv/talvora"
git -C "$HERE" bundle create "$ROOT/srv/talvora/talvora.bundle" HEAD 2>/dev/null
in_root git -c advice.detachedHead=false clone -q /srv/talvora/talvora.bundle /srv/talvora/talvora
rm "$ROOT/srv/talvora/talvora.bundle"
say "cloned $(git -C "$HERE" log -1 --format='%h %s' HEAD)"
if [ -d "$CORPUS" ]; then
  mkdir -p "$ROOT/srv/talvora/shared"
  cp -a "$CORPUS" "$ROOT/srv/talvora/shared/corpus"
else
  say "no corpus at $CORPUS: the corpus tests will be skipped"
fi

# ./talvora.sh run: install, build the program only, start it. The window is up once the
# script's process has become the program (exec) and stays alive for a few seconds.
say "./talvora.sh run"
started=$SECONDS
# Every step execs the next, so the background process ends up being the program itself.
(exec chroot "$ROOT" /usr/bin/env -i "${ROOT_ENV[@]}" QT_QPA_PLATFORM=offscreen bash -c 'cd /srv/talvora/talvora && exec ./talvora.sh run') &
run_pid=$!
run_ok=0
while kill -0 "$run_pid" 2>/dev/null; do
  if [ "$(readlink "/proc/$run_pid/exe" 2>/dev/null)" = "$ROOT/srv/talvora/talvora/build/talvora" ]; then
    sleep 5
    kill -0 "$run_pid" 2>/dev/null && run_ok=1
    kill "$run_pid" 2>/dev/null || true
    break
  fi
  sleep 1
done
wait "$run_pid" 2>/dev/null || true
if [ "$run_ok" -ne 1 ]; then
  say "./talvora.sh run did not bring the program up"
  exit 1
fi
say "./talvora.sh run: the program was up after $((SECONDS - started)) s"

say "./talvora.sh test"
started=$SECONDS
status=0
in_root bash -c 'cd /srv/talvora/talvora && ./talvora.sh test' || status=$?
say "./talvora.sh test exited with $status after $((SECONDS - started)) s"
exit "$status"
