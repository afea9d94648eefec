#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks that the installed programs, started
# from an unrelated folder, find their data and icons, answer --version and --help without a
# display, and that the desktop files, man pages and docs are where desktops look for them.
set -euo pipefail
build_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix="$work/prefix"
cmake --install "$build_dir" --prefix "$prefix" >/dev/null

fail() { echo "FAIL: $*" >&2; exit 1; }

app_id=dev.cinderwatch.Cinderwatch
for f in bin/cinderwatch bin/cinderwatch-calc share/cinderwatch/data/items_base.json \
         share/cinderwatch/data/aliases.json \
         share/cinderwatch/data/raid.json share/cinderwatch/data/recycler.json \
         share/cinderwatch/background.png share/cinderwatch/wizard_small.png \
         share/cinderwatch/rust_icons/c4.png share/applications/$app_id.desktop \
         share/metainfo/$app_id.metainfo.xml share/icons/hicolor/scalable/apps/$app_id.svg \
         share/man/man1/cinderwatch.1.gz share/man/man1/cinderwatch-calc.1.gz \
         share/doc/cinderwatch/copyright share/doc/cinderwatch/changelog.gz; do
  [[ -e "$prefix/$f" ]] || fail "missing $f"
done
for size in 16 24 32 48 64 128 256; do
  icon="$prefix/share/icons/hicolor/${size}x${size}/apps/$app_id.png"
  [[ -e $icon ]] || fail "missing the ${size} px icon"
  file "$icon" | grep -q "PNG image data, $size x $size," || fail "the ${size} px icon is $(file -b "$icon")"
done

mkdir -p "$work/elsewhere" "$work/home"
cd "$work/elsewhere"
report=$("$prefix/bin/cinderwatch-calc" c4)
grep -q '"found": true' <<<"$report" || fail "the installed calculator did not find c4: $report"
"$prefix/bin/cinderwatch-calc" --version | grep -q '^cinderwatch-calc [0-9]' || fail "no version"
page=$("$prefix/bin/cinderwatch-calc" --html c4 2>/dev/null || true)
if grep -q '<img' <<<"$page"; then
  grep -q "file://$prefix/share/cinderwatch/rust_icons/" <<<"$page" || fail "icons not taken from the installed folder"
fi

# --version and --help answer without a display and before the settings folder is made,
# whatever else is on the command line.
for arguments in "--version" "-platform nowhere --version --help" "--help" "stray -h"; do
  status=0
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM HOME="$work/untouched" \
    "$prefix/bin/cinderwatch" $arguments >"$work/out.txt" 2>"$work/err.txt" || status=$?
  [[ $status -eq 0 ]] || fail "cinderwatch $arguments ended with status $status: $(cat "$work/err.txt")"
  case $arguments in
    *--version*) grep -qx 'cinderwatch [0-9][0-9.]*' "$work/out.txt" || fail "cinderwatch $arguments: $(cat "$work/out.txt")" ;;
    *) grep -q '^usage: cinderwatch ' "$work/out.txt" || fail "cinderwatch $arguments: $(cat "$work/out.txt")" ;;
  esac
  [[ ! -e $work/untouched ]] || fail "cinderwatch $arguments made a settings folder"
done

# The installed program reaches its event loop (still running when the timeout ends it)
# and does not complain about its data.
status=0
HOME="$work/home" APPDATA="$work/home" QT_QPA_PLATFORM=offscreen \
  timeout -s TERM 4 "$prefix/bin/cinderwatch" >"$work/out.txt" 2>"$work/err.txt" || status=$?
[[ $status -eq 124 ]] || fail "the installed program ended with status $status: $(cat "$work/err.txt")"
if grep -q "Bad game data" "$work/err.txt"; then fail "$(cat "$work/err.txt")"; fi
echo "installed layout works"
