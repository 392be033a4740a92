#!/usr/bin/env bash
# Installs the built program into a temporary prefix, as `cmake --install` would on a user's
# machine, and checks what a desktop and a user get from it:
#   - the installed talvora finds its installed data: it prints the outline of the installed
#     example and converts an XMI file with the installed stylesheets, exactly as the build does,
#     and draws a tactile graphic through its installed desktop module;
#   - the desktop entry, the AppStream metainfo and the MIME types pass their validators;
#   - the manual page names every option that --help lists.
#   check_installed.sh BUILD_DIR XMI_FIXTURE
set -euo pipefail

build="$1"
xmi="$2"
prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

cmake --install "$build" --prefix "$prefix" >/dev/null

for file in bin/talvora share/talvora/languages.xml share/talvora/manual.txt share/talvora/examples/default.osd \
            share/applications/talvora.desktop share/icons/hicolor/scalable/apps/talvora.svg \
            share/mime/packages/talvora.xml share/metainfo/org.talvora.Talvora.metainfo.xml \
            share/man/man1/talvora.1.gz share/doc/talvora/copyright; do
  [ -e "$prefix/$file" ] || fail "cmake --install left out $file"
done

# Nothing of the build tree is reachable from the prefix, so the outline proves the data is found
# in share/talvora. Both programs write their caches into a private home.
export HOME="$prefix/home" XDG_CONFIG_HOME="$prefix/home/.config" XDG_CACHE_HOME="$prefix/home/.cache"
example="$prefix/share/talvora/examples/default.osd"
for input in "$example" "$xmi"; do
  if ! installed="$("$prefix/bin/talvora" --outline "$input" 2>&1)"; then
    fail "the installed talvora --outline $(basename "$input") failed: $installed"
  elif [ "$installed" != "$("$build/talvora" --outline "$input" 2>&1)" ]; then
    fail "the installed talvora prints another outline of $(basename "$input") than the build does"
  elif [ -z "$installed" ]; then
    fail "the installed talvora printed nothing for $(basename "$input")"
  fi
done

# The window and the tactile graphics live in a module the installed program must find.
module="$(find "$prefix" -name libtalvora-desktop.so -print -quit)"
if [ -z "$module" ]; then
  fail "cmake --install left out the desktop module libtalvora-desktop.so"
elif ! report="$("$prefix/bin/talvora" --tactile "$example" -o "$prefix/tactile.svg" 2>&1)" || ! grep -q '<svg' "$prefix/tactile.svg"; then
  fail "the installed talvora --tactile did not draw through its module: $report"
fi

# desktop-file-validate exits 0 on mere warnings; only its hints are acceptable.
if ! command -v desktop-file-validate >/dev/null; then
  fail "desktop-file-validate is missing (Debian package desktop-file-utils)"
else
  report="$(desktop-file-validate "$prefix/share/applications/talvora.desktop" 2>&1)" || report+=" (exit status $?)"
  grep -qE 'error:|warning:|exit status' <<<"$report" && fail "desktop-file-validate: $report"
fi
if ! command -v appstreamcli >/dev/null; then
  fail "appstreamcli is missing (Debian package appstream)"
elif ! report="$(appstreamcli validate --no-net "$prefix/share/metainfo/org.talvora.Talvora.metainfo.xml" 2>&1)"; then
  fail "appstreamcli validate: $report"
fi

# update-mime-database refuses a MIME description that breaks its schema.
if ! command -v update-mime-database >/dev/null; then
  fail "update-mime-database is missing (Debian package shared-mime-info)"
elif ! report="$(XDG_DATA_DIRS="$prefix/share" update-mime-database "$prefix/share/mime" 2>&1)" || grep -qi 'error\|invalid' <<<"$report"; then
  fail "update-mime-database: $report"
elif ! grep -q ':text/x-plantuml:\*\.puml$' "$prefix/share/mime/globs2" \
    || ! grep -q ':application/x-talvora-diagram:\*\.osd$' "$prefix/share/mime/globs2"; then
  fail "the installed MIME types do not map *.osd and *.puml"
fi

manual_page="$(gzip -dc "$prefix/share/man/man1/talvora.1.gz" | sed 's/\\-/-/g')"
for option in $("$prefix/bin/talvora" --help | grep -oE -- '(^|[^[:alnum:]-])--?[[:alpha:]][[:alnum:]-]*' | grep -oE -- '--?[[:alpha:]][[:alnum:]-]*' | sort -u); do
  grep -qF -- "$option" <<<"$manual_page" || fail "talvora --help lists $option but the manual page does not"
done

[ "$failures" -eq 0 ] && echo "installed program, data, desktop files and manual page are in order"
exit $((failures > 0))
