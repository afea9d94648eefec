#!/usr/bin/env bash
# Screenshots of the whole look, for a reviewer to see in a minute: the program started under
# a private Xvfb server with openbox, every tab in every theme at each size preset, every tab
# in every theme at 20 % background opacity with a note and the stats box shown, and per theme
# a page of result cards, the suggestion list, the theme list and the import dialog.
#
#   tools/gallery.sh [--bin DIR] [--out DIR]
#
# DIR of --bin holds the built program (default build/test/bin, else build/default/bin); the
# pictures land in --out (default build/gallery), named THEME-PRESET-OPACITY-TAB.png.
# Fails when a screenshot is blank or the program prints a Qt warning.
set -euo pipefail
cd "$(dirname "$0")/.."

bin=""
out="$PWD/build/gallery"
while [[ $# -gt 0 ]]; do
  case "$1" in
    --bin) bin=$(realpath "$2"); shift 2 ;;
    --out) out=$(realpath -m "$2"); shift 2 ;;
    *) echo "usage: tools/gallery.sh [--bin DIR] [--out DIR]" >&2; exit 2 ;;
  esac
done
if [[ -z $bin ]]; then
  for candidate in build/test/bin build/default/bin; do
    [[ -x $candidate/cinderwatch ]] && { bin=$(realpath "$candidate"); break; }
  done
fi
program="$bin/cinderwatch"
[[ -x $program ]] || { echo "gallery: no built program (build one, or name its folder with --bin)" >&2; exit 2; }
for tool in Xvfb openbox xcompmgr xdotool import convert display; do
  command -v "$tool" >/dev/null || { echo "gallery: $tool is missing (tools/install-deps.sh --test installs it)" >&2; exit 2; }
done

rm -rf "$out"
mkdir -p "$out"
work=$(mktemp -d)
pids=()
program_pid=""
cleanup() {
  [[ -n $program_pid ]] && kill "$program_pid" 2>/dev/null
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "gallery: FAIL: $*" >&2; exit 1; }

# A display of its own: Xvfb picks a free number and writes it to the pipe. It never resets
# when its last client leaves, which would drop a client connecting at that moment.
exec 5< <(Xvfb -displayfd 1 -screen 0 1280x1000x24 -noreset -nolisten tcp 2>"$work/xvfb.log")
pids+=($!)
read -r -t 20 display <&5 || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=":$display" QT_QPA_PLATFORM=xcb
openbox >"$work/openbox.log" 2>&1 &
pids+=($!)
# A compositor, so that the 20 % shots show the desktop through the window as a player sees it.
xcompmgr >"$work/xcompmgr.log" 2>&1 &
pids+=($!)
# Every message of Qt's own carries its kind, so that warnings can be told from the program's
# console lines.
export QT_MESSAGE_PATTERN='qt-%{type}: %{message}'
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"

themes=("Neon" "Clean" "Stealth" "Pro Dark" "Tactical Green")
presets=("Small" "Medium" "Large")
tabs=("search" "notes" "timer" "crosshair" "settings")

main_window() { xdotool search --onlyvisible --name '^Cinderwatch$' 2>/dev/null | head -1; }
wait_for() {  # wait_for SECONDS COMMAND...: until the command succeeds
  local deadline=$((SECONDS + $1)); shift
  until "$@"; do
    ((SECONDS < deadline)) || return 1
    sleep 0.2
  done
}
window_shown() { [[ -n "$(main_window)" ]]; }
# The number of colours in a picture; a blank or unpainted screen has one or two.
colours() { convert "$1" -format '%k' info:; }

shot() {  # shot NAME: the whole screen, refused when blank
  local file="$out/$1.png"
  sleep 0.4
  import -window root "$file"
  (($(colours "$file") > 16)) || fail "$1.png is blank"
}

# settings THEME PRESET OPACITY EXTRAS: a settings document of its own for one start, the
# border static so that every shot of a theme shows the same colours.
settings() {
  cat <<EOF
{
  "main_window_pos": [40, 40],
  "theme_name": "$1",
  "size_preset": "$2",
  "brand_image_opacity": $3,
  "rgb_enabled": false${4:+,
  $4}
}
EOF
}

start() {  # start NAME SETTINGS: the program on a fresh home holding those settings
  local home="$work/home-$1"
  mkdir -p "$home"
  if [[ -n ${instance:-} ]]; then
    mkdir -p "$home/Cinderwatch/$instance"
    printf '%s' "$2" >"$home/Cinderwatch/$instance/overlay_settings.json"
  fi
  HOME="$home" APPDATA="$home" "$program" >"$work/$1.log" 2>&1 &
  program_pid=$!
  wait_for 20 window_shown || fail "the window of $1 did not show: $(cat "$work/$1.log")"
  sleep 0.6  # the fade-in
}

stop() {  # stop NAME: ends the program, then reads its output for Qt warnings
  kill "$program_pid" 2>/dev/null || true
  wait "$program_pid" 2>/dev/null || true
  program_pid=""
  if grep -E '^qt-(warning|critical|fatal)' "$work/$1.log" >"$work/$1.warnings"; then
    fail "$1 printed Qt warnings:"$'\n'"$(cat "$work/$1.warnings")"
  fi
}

# The settings folder's name depends on where the program lies: learn it from one start.
start probe ""
instance=$(basename "$(ls -d "$work/home-probe/Cinderwatch/"*/ | head -1)")
stop probe

# The window lies at 40,40 (its stored position); its search field, in every preset, at about
# 190,177 on the screen. A click there gives the window the keyboard. At the Medium size the
# Settings tab's theme list opens at 225,172 and its Import button lies at 288,343.
focus_search_field() {
  xdotool mousemove 190 177 click 1
  sleep 0.2
}

# Where each tab's label lies on the screen, in the order of the tabs: the tab bar keeps its
# place and its font at every preset.
tab_x=(94 174 250 336 433)
tab_y=128

each_tab() {  # each_tab PREFIX: a shot of every tab, each chosen by a click on its label
  for i in "${!tabs[@]}"; do
    xdotool mousemove "${tab_x[$i]}" "$tab_y" click 1
    shot "$1-${tabs[$i]}"
  done
}

for theme in "${themes[@]}"; do
  slug=$(tr 'A-Z ' 'a-z-' <<<"$theme")
  for preset in "${presets[@]}"; do
    name="$slug-${preset,,}-100"
    start "$name" "$(settings "$theme" "$preset" 100)"
    each_tab "$name"
    stop "$name"
  done

  # At 20 %, over a bright desktop, with a note and the stats box beside the window. The
  # desktop is a plain window behind the program: the compositor paints the root window grey
  # whatever colour it is given once it runs.
  convert -size 1280x1000 xc:'#d8d0c0' "$work/desktop.png"
  display -geometry +0+0 "$work/desktop.png" &
  desktop_pid=$!
  pids+=("$desktop_pid")
  sleep 1
  name="$slug-medium-20"
  start "$name" "$(settings "$theme" Medium 20 '"notes_visible": true,
  "notes": [{"id": "note_1", "text": "Raid plan\n4 rockets on the garage door\nthen C4 the TC", "x": 900, "y": 60}],
  "stats_overlay": {"visible": true, "x": 900, "y": 420, "ping_host": "127.0.0.1"}')"
  each_tab "$name"
  stop "$name"
  kill "$desktop_pid"
  wait "$desktop_pid" 2>/dev/null || true

  # Result cards, and the suggestion list over them.
  name="$slug-medium-100"
  start "$name-cards" "$(settings "$theme" Medium 100)"
  focus_search_field
  xdotool type --delay 20 'garage door 2'
  xdotool key Return
  shot "$name-cards"
  xdotool key ctrl+a BackSpace
  xdotool type --delay 20 'door'
  shot "$name-suggestions"
  # On the Settings tab: the theme list opened, then the import dialog.
  xdotool key Escape
  xdotool mousemove "${tab_x[4]}" "$tab_y" click 1
  sleep 0.3
  xdotool mousemove 225 172 click 1
  shot "$name-theme-list"
  xdotool key Escape
  sleep 0.3
  xdotool mousemove 288 343 click 1
  shot "$name-import-dialog"
  xdotool key Escape
  stop "$name-cards"
done

echo "gallery: $(ls "$out" | wc -l) screenshots in $out"
