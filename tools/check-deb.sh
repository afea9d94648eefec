#!/usr/bin/env bash
# Builds the release .deb (pinging only 127.0.0.1, as every build made here), lints it
# (lintian, desktop-file-validate, appstreamcli, man), installs it with apt-get into a
# fresh Debian bookworm tree made by debootstrap, and runs the installed programs there:
# the calculator, --version without a display, and the window program on a real X server
# with the FPS / ping box shown, whose ping figure for 127.0.0.1 is read off the screen.
# Needs root and the network to Debian's mirror.
# Usage: tools/check-deb.sh [tree-folder]   (the tree is kept and reused by later runs)
set -euo pipefail
cd "$(dirname "$0")/.."
tree=${1:-/var/tmp/cinderwatch-deb-check}
# One run at a time per tree: two would mount, install and start programs in each other's way.
mkdir -p "$(dirname "$tree")"
exec 9>"$tree.lock"
flock 9
tools/install-deps.sh
tools/install-deps.sh --package

# CI sets CINDERWATCH_WARNINGS_AS_ERRORS=ON, as for the other builds.
cmake --preset local -DCINDERWATCH_WARNINGS_AS_ERRORS="${CINDERWATCH_WARNINGS_AS_ERRORS:-OFF}" >/dev/null
cmake --build --preset local -j"$(nproc)"
rm -f build/local/cinderwatch_*.deb
(cd build/local && cpack -G DEB >/dev/null)
deb=$(ls build/local/cinderwatch_*.deb)
echo "package: $deb"
dpkg-deb --field "$deb" Depends Recommends

work=$(mktemp -d)
server=""
cleanup() {
  [[ -n $server ]] && kill "$server" 2>/dev/null
  mountpoint -q "$tree/tmp/.X11-unix" && umount "$tree/tmp/.X11-unix"
  mountpoint -q "$tree/proc" && umount "$tree/proc"
  rm -rf "$work"
}
trap cleanup EXIT

# ---- the package as Debian's tools see it ----
lintian --fail-on error,warning "$deb"
dpkg-deb -x "$deb" "$work/package"
desktop-file-validate "$work"/package/usr/share/applications/*.desktop
appstreamcli validate --no-net "$work"/package/usr/share/metainfo/*.metainfo.xml
for page in "$work"/package/usr/share/man/man1/*.1.gz; do
  # man --warnings prints what groff finds wrong and still succeeds, so any output fails.
  complaints=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null)
  [[ -z $complaints ]] || { echo "check-deb: $(basename "$page"): $complaints" >&2; exit 1; }
done
echo "check-deb: lintian, desktop-file-validate, appstreamcli and man find nothing to report"

# ---- installed into a clean system ----
if [[ ! -x $tree/usr/bin/apt-get ]]; then
  debootstrap --variant=minbase bookworm "$tree" http://deb.debian.org/debian
fi
cp "$deb" "$tree/tmp/cinderwatch.deb"
# The programs find their shipped files through /proc/self/exe.
mountpoint -q "$tree/proc" || mount -t proc proc "$tree/proc"
chroot "$tree" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
# With its recommendations, as apt-get installs a package by default: ping comes along.
# --reinstall: a tree kept from an earlier run may hold a package of the same version.
chroot "$tree" env DEBIAN_FRONTEND=noninteractive apt-get install --reinstall -y -qq /tmp/cinderwatch.deb >/dev/null

in_tree() { chroot "$tree" env -i HOME=/tmp/home PATH=/usr/bin:/bin "$@"; }
in_tree cinderwatch-calc --version
# Into a file first: head would end the pipe early, and pipefail count the broken pipe.
in_tree sh -c 'cd / && cinderwatch-calc rocket 2' >"$work/calc.json"
head -n 5 "$work/calc.json"
grep -q '"found": true' "$work/calc.json" || { echo "check-deb: cinderwatch-calc found no rocket" >&2; exit 1; }
version=$(in_tree cinderwatch --version)
[[ $version == "cinderwatch $(dpkg-deb --field "$deb" Version)" ]] || {
  echo "check-deb: cinderwatch --version printed \"$version\" without a display" >&2; exit 1; }

# The window program keeps running once its data is found; a bad-data start ends at once.
# This first start also makes its settings folder.
rm -rf "$tree/tmp/home"
status=0
in_tree QT_QPA_PLATFORM=offscreen timeout 5 cinderwatch >"$work/offscreen.log" 2>&1 || status=$?
if [[ $status -ne 124 ]]; then
  echo "check-deb: the installed program ended with status $status instead of running:" >&2
  cat "$work/offscreen.log" >&2
  exit 1
fi
settings=$(ls "$tree"/tmp/home/Cinderwatch/*/overlay_settings.json)

# ---- on a real X server: the ping box shows a figure for 127.0.0.1 ----
# The server runs outside the tree; its socket folder is mounted into it. It never resets
# when its last client leaves, which would drop a client connecting at that moment.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -noreset -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
server=$!
for _ in $(seq 100); do [[ -s $work/display ]] && break; sleep 0.05; done
display=":$(tr -d '[:space:]' <"$work/display")"
mkdir -p "$tree/tmp/.X11-unix"
mount --bind /tmp/.X11-unix "$tree/tmp/.X11-unix"
box_x=900 box_y=100
python3 - "$settings" "$box_x" "$box_y" <<'PY'
import json, sys
path, x, y = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
with open(path) as f:
    settings = json.load(f)
settings["stats_overlay"] = {"visible": True, "x": x, "y": y, "ping_host": "127.0.0.1"}
with open(path, "w") as f:
    json.dump(settings, f, indent=2)
PY
# chroot and env replace themselves with the program, so $! is the program.
chroot "$tree" env -i HOME=/tmp/home PATH=/usr/bin:/bin DISPLAY="$display" cinderwatch >"$work/program.log" 2>&1 &
program=$!
export DISPLAY=$display
box=""
for _ in $(seq 100); do
  box=$(xdotool search --onlyvisible --name '^Stats Overlay$' 2>/dev/null | head -n 1) && [[ -n $box ]] && break
  sleep 0.1
done
[[ -n $box ]] || { echo "check-deb: the stats box did not appear: $(cat "$work/program.log")" >&2; exit 1; }
xprop -id "$box" -f _NET_WM_ICON 32c -len 8 _NET_WM_ICON | grep -q '= 256' ||
  { echo "check-deb: the installed program's windows carry no icon" >&2; exit 1; }
# The first ping starts with the window; give it and the next refresh time to answer.
reading=""
for _ in $(seq 10); do
  sleep 1
  import -window root -crop "150x58+${box_x}+${box_y}" +repage -colorspace gray -negate -resize 400% "$work/box.png"
  # The box's bold zero reads as a letter O.
  reading=$(tesseract "$work/box.png" - --psm 6 2>/dev/null | tr 'O' '0' | tr -s '\n' ' ')
  [[ $reading =~ PING\ *[0-9]+\ *ms ]] && break
done
kill "$program" 2>/dev/null || true
wait "$program" 2>/dev/null || true
[[ $reading =~ PING\ *[0-9]+\ *ms ]] || {
  echo "check-deb: the stats box shows \"$reading\" instead of a ping figure for 127.0.0.1" >&2
  cp "$work/box.png" build/local/check-deb-stats-box.png
  exit 1
}
echo "check-deb: the stats box reads \"$reading\""
echo "check-deb: installed with apt-get and started; the ping box shows a figure for 127.0.0.1"
