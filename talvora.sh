#!/usr/bin/env bash
# Sets up a Debian 12 machine for Talvora, builds it, and runs the program or the tests.
#   ./talvora.sh run [FILE]   install what is missing, build the program, start it (on FILE or the example)
#   ./talvora.sh test         install what is missing, build everything, run the whole test suite with ctest
#   ./talvora.sh fuzz [TARGET [SECONDS]]   install clang and libFuzzer too, and fuzz (tools/fuzz.sh)
set -euo pipefail

HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
BUILD="$HERE/build"
# CMake's and CTest's own variables set how many jobs run at once; by default, one per core.
JOBS="${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
TEST_JOBS="${CTEST_PARALLEL_LEVEL:-$(nproc)}"

# Debian package names. A name may carry ":PROBE", the command or file that the package
# provides: the package then counts as present only when that tool is really there, so a
# half-installed or removed tool is installed again rather than trusted from dpkg's list.
BUILD_PACKAGES=(cmake:cmake make:make g++:g++ pkg-config:pkg-config xsltproc:xsltproc
  qt6-base-dev qt6-svg-dev libxml2-dev libxslt1-dev liblouis-dev libopenal-dev libsdl2-dev libspeechd-dev
  libgtest-dev libgmock-dev libbenchmark-dev)
# plantuml is optional at run time: the program works without it; only PlantUML text needs it.
RUN_PACKAGES=(libqt6svgwidgets6 libopenal1 fonts-dejavu-core liblouis20 speech-dispatcher-espeak-ng plantuml:plantuml)
TEST_PACKAGES=(xvfb:Xvfb xauth:xauth xdotool:xdotool python3-pyatspi at-spi2-core:/usr/libexec/at-spi-bus-launcher
  dbus:dbus-daemon sox:sox libxml2-utils:xmllint time:/usr/bin/time
  desktop-file-utils:desktop-file-validate appstream:appstreamcli shared-mime-info:update-mime-database liblouis-bin:lou_translate
  speech-dispatcher:speech-dispatcher orca:orca)

# Only the fuzzing build (tools/fuzz.sh) needs clang and its libFuzzer runtime.
FUZZ_PACKAGES=(clang:clang++ libclang-rt-14-dev:/usr/lib/llvm-14/lib/clang/14.0.6/lib/linux/libclang_rt.fuzzer-x86_64.a)

say() { echo "talvora.sh: $*" >&2; }

package_present() {
  local package="${1%%:*}" probe=""
  [[ "$1" == *:* ]] && probe="${1#*:}"
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || return 1
  case "$probe" in
    "") return 0 ;;
    /*) [ -e "$probe" ] ;;
    *) command -v "$probe" >/dev/null 2>&1 ;;
  esac
}

install_packages() {
  local entry missing=()
  for entry in "$@"; do
    package_present "$entry" || missing+=("${entry%%:*}")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if ! command -v apt-get >/dev/null 2>&1; then
    say "these Debian packages are missing and there is no apt-get to install them: ${missing[*]}"
    exit 1
  fi
  local as_root=(env)
  if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null 2>&1; then
      say "these Debian packages, or the tools they provide, are missing: ${missing[*]}"
      say "install them as root (su -c 'apt-get install --reinstall ${missing[*]}'), or install sudo, then run this again"
      exit 1
    fi
    # sudo resets the environment; env passes the non-interactive front end through to debconf.
    as_root=(sudo env)
  fi
  say "installing ${missing[*]}"
  "${as_root[@]}" apt-get update -qq
  # --reinstall brings back a tool whose files went while dpkg still lists its package.
  "${as_root[@]}" DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends --reinstall "${missing[@]}"
}

configure() {
  cmake -S "$HERE" -B "$BUILD" -DCMAKE_BUILD_TYPE=Release >/dev/null
}

# As root, the read-only save tests run as the user nobody; they are skipped when nobody cannot
# reach the build folder (a clone under Debian's /root, which is drwx------).
warn_if_nobody_locked_out() {
  [ "$(id -u)" -eq 0 ] || return 0
  command -v setpriv >/dev/null 2>&1 || return 0
  setpriv --reuid=nobody --regid=nogroup --clear-groups test -x "$BUILD" 2>/dev/null && return 0
  say "WARNING: the user nobody cannot enter $BUILD, so the tests of read-only files will be SKIPPED."
  say "WARNING: to run them as root, clone the project into a folder everyone can enter (for example /srv)."
}

command="${1:-}"
case "$command" in
  run)
    shift
    install_packages "${BUILD_PACKAGES[@]}" "${RUN_PACKAGES[@]}"
    configure
    cmake --build "$BUILD" -j"$JOBS" --target talvora talvora_data
    exec "$BUILD/talvora" "${@:-$HERE/examples/default.osd}"
    ;;
  test)
    install_packages "${BUILD_PACKAGES[@]}" "${RUN_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
    configure
    cmake --build "$BUILD" -j"$JOBS"
    export QT_QPA_PLATFORM=offscreen ALSOFT_LOGLEVEL=0
    if [ -z "${XDG_RUNTIME_DIR:-}" ] || [ ! -w "${XDG_RUNTIME_DIR:-/nonexistent}" ]; then
      XDG_RUNTIME_DIR="$(mktemp -d)"; chmod 700 "$XDG_RUNTIME_DIR"; export XDG_RUNTIME_DIR
    fi
    export TALVORA_CORPUS="${TALVORA_CORPUS:-$HERE/../shared/corpus}"
    warn_if_nobody_locked_out
    status=0
    ctest --test-dir "$BUILD" --output-on-failure -j"$TEST_JOBS" || status=$?
    warn_if_nobody_locked_out
    exit "$status"
    ;;
  fuzz)
    shift
    install_packages "${BUILD_PACKAGES[@]}" "${FUZZ_PACKAGES[@]}"
    exec "$HERE/tools/fuzz.sh" "$@"
    ;;
  *)
    echo "usage: ./talvora.sh run [FILE] | ./talvora.sh test | ./talvora.sh fuzz [TARGET [SECONDS]]" >&2
    exit 2
    ;;
esac
