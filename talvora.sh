#!/usr/bin/env bash
# Sets up a Debian 12 machine for Talvora, builds it, and runs the program or the tests.
#   ./talvora.sh run [FILE]   install what is missing, build, start Talvora (optionally on FILE)
#   ./talvora.sh test         install what is missing, build, run the whole test suite with ctest
set -euo pipefail

HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
BUILD="$HERE/build"

BUILD_PACKAGES=(cmake g++ pkg-config qt6-base-dev qt6-svg-dev libxml2-dev libxslt1-dev
  libopenal-dev libsdl2-dev libspeechd-dev libgtest-dev libgmock-dev libbenchmark-dev xsltproc)
RUN_PACKAGES=(libqt6svgwidgets6 libopenal1 fonts-dejavu-core)
TEST_PACKAGES=(xvfb xauth xdotool python3-pyatspi at-spi2-core dbus sox libxml2-utils time)

missing_packages() {
  local p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || echo "$p"
  done
}

install_packages() {
  local missing
  missing=$(missing_packages "$@")
  [ -z "$missing" ] && return 0
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  echo "talvora.sh: installing $missing" >&2
  "${sudo[@]}" apt-get update -qq
  # shellcheck disable=SC2086
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends $missing
}

build() {
  cmake -S "$HERE" -B "$BUILD" -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$BUILD" -j"$(nproc)"
}

command="${1:-}"
case "$command" in
  run)
    shift
    install_packages "${BUILD_PACKAGES[@]}" "${RUN_PACKAGES[@]}"
    build
    exec "$BUILD/talvora" "${@:-$HERE/examples/default.osd}"
    ;;
  test)
    install_packages "${BUILD_PACKAGES[@]}" "${RUN_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
    build
    export QT_QPA_PLATFORM=offscreen ALSOFT_LOGLEVEL=0
    if [ -z "${XDG_RUNTIME_DIR:-}" ] || [ ! -w "${XDG_RUNTIME_DIR:-/nonexistent}" ]; then
      XDG_RUNTIME_DIR="$(mktemp -d)"; chmod 700 "$XDG_RUNTIME_DIR"; export XDG_RUNTIME_DIR
    fi
    export TALVORA_CORPUS="${TALVORA_CORPUS:-$HERE/../shared/corpus}"
    ctest --test-dir "$BUILD" --output-on-failure -j"$(nproc)"
    ;;
  *)
    echo "usage: ./talvora.sh run [FILE] | ./talvora.sh test" >&2
    exit 2
    ;;
esac
