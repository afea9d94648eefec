#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks that the installed programs, started
# from an unrelated folder, find their data and icons.
set -euo pipefail
build_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix="$work/prefix"
cmake --install "$build_dir" --prefix "$prefix" >/dev/null

fail() { echo "FAIL: $*" >&2; exit 1; }

for f in bin/cinderwatch bin/cinderwatch-calc share/cinderwatch/data/items_base.json \
         share/cinderwatch/data/aliases.json \
         share/cinderwatch/data/raid.json share/cinderwatch/data/recycler.json \
         share/cinderwatch/background.png share/cinderwatch/wizard_small.png \
         share/cinderwatch/rust_icons/c4.png share/applications/cinderwatch.desktop \
         share/icons/hicolor/96x96/apps/cinderwatch.png; do
  [[ -e "$prefix/$f" ]] || fail "missing $f"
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

# The installed program reaches its event loop (still running when the timeout ends it)
# and does not complain about its data.
status=0
HOME="$work/home" APPDATA="$work/home" QT_QPA_PLATFORM=offscreen \
  timeout -s TERM 4 "$prefix/bin/cinderwatch" >"$work/out.txt" 2>"$work/err.txt" || status=$?
[[ $status -eq 124 ]] || fail "the installed program ended with status $status: $(cat "$work/err.txt")"
if grep -q "Bad game data" "$work/err.txt"; then fail "$(cat "$work/err.txt")"; fi
echo "installed layout works"
