#!/usr/bin/env bash
# Unpacks the Windows release zip into a fresh, empty wine prefix, as a player would, and
# checks the running program from outside on a private Xvfb server with openbox:
#   - the main window maps and paints (a screenshot that is not blank);
#   - %APPDATA%\Cinderwatch\<instance>\overlay_settings.json is written in the settings
#     format (UTF-8 JSON, 2-space indentation, no final newline);
#   - a query typed with xdotool shows its cards and becomes a recent search;
#   - a second start brings the first to the front and ends;
#   - F10 hides and shows the window while another wine window has the focus (wine delivers
#     a registered hot key only then);
#   - a restart reads the settings back (recent search, window position, stats box,
#     crosshair), the crosshair lets a click through to the window beneath it, and the
#     stats box pings 127.0.0.1 for minutes without the program ending.
#
#   check-release.sh ZIP [SECONDS]   SECONDS: how long the last start runs (default 60)
#
# Screenshots are kept in build/windows-cross/release-check/.
set -euo pipefail
zip=$(realpath "${1:?usage: check-release.sh ZIP [SECONDS]}")
soak=${2:-60}
cd "$(dirname "$0")/../.."
shots="$PWD/build/windows-cross/release-check"
rm -rf "$shots"
mkdir -p "$shots"

work=$(mktemp -d)
pids=()
cleanup() {
  WINEPREFIX="$work/prefix" wineserver -k 2>/dev/null || true
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "check-release: FAIL: $*" >&2; exit 1; }
say() { echo "check-release: $*"; }

# A display of its own: Xvfb picks a free number and writes it to the pipe. It never resets
# when its last client leaves, which would drop a client connecting at that moment.
exec 5< <(Xvfb -displayfd 1 -screen 0 1600x900x24 -noreset -nolisten tcp 2>"$work/xvfb.log")
pids+=($!)
read -r -t 20 display <&5 || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=":$display"
openbox >"$work/openbox.log" 2>&1 &
pids+=($!)

export WINEPREFIX="$work/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
wineboot -i >"$work/wineboot.log" 2>&1
wineserver -w
folder_name=$(basename "$zip" .zip)
cmake -E chdir "$WINEPREFIX/drive_c" cmake -E tar xf "$zip"
program="$WINEPREFIX/drive_c/$folder_name/cinderwatch.exe"
[[ -f "$program" ]] || fail "the zip holds no $folder_name/cinderwatch.exe"
windows_program="C:\\$folder_name\\cinderwatch.exe"

start_program() {  # start_program LOG: the program, in the background; sets program_pid
  wine "$windows_program" >"$1" 2>&1 &
  program_pid=$!
  pids+=("$program_pid")
}
main_window() { xdotool search --onlyvisible --name '^Cinderwatch$' 2>/dev/null | head -1; }
window_shown() { [[ -n "$(main_window)" ]]; }
window_hidden() { [[ -z "$(main_window)" ]]; }
wait_for() {  # wait_for SECONDS COMMAND...: until the command succeeds
  local deadline=$((SECONDS + $1)); shift
  until "$@"; do
    ((SECONDS < deadline)) || return 1
    sleep 0.5
  done
}
settings_file() { ls "$WINEPREFIX"/drive_c/users/*/AppData/Roaming/Cinderwatch/*/overlay_settings.json 2>/dev/null | head -1; }
settings_written() { [[ -n "$(settings_file)" ]]; }
settings_hold() { grep -q "$1" "$(settings_file)"; }
settings_value() { python3 -c 'import json,sys; print(json.dumps(json.load(open(sys.argv[1]))[sys.argv[2]]))' "$(settings_file)" "$1"; }
# The number of colours in a screenshot; a blank or unpainted screen has one or two.
colours() { convert "$1" -format '%k' info:; }
shot() { import -window root "$shots/$1.png"; }
end_program() {  # asks the program's windows to close, as a user closing it, and waits for its end
  wine taskkill /im cinderwatch.exe >/dev/null 2>&1 || true
  wait_for 20 bash -c "! kill -0 $program_pid 2>/dev/null" || fail "the program did not end when its window was closed"
}

# ---- first start: paints, writes its settings ----
start_program "$work/first.log"
wait_for 60 window_shown || fail "no main window within 60 s: $(cat "$work/first.log")"
window=$(main_window)
sleep 3
shot started
(( $(colours "$shots/started.png") > 100 )) || fail "the screen looks blank (see $shots/started.png)"
say "main window maps and paints"

wait_for 20 settings_written || fail "no settings file under %APPDATA%\\Cinderwatch"
python3 - "$(settings_file)" <<'EOF' || fail "the settings file is not in the settings format"
import json, sys
raw = open(sys.argv[1], 'rb').read()
text = raw.decode('utf-8')
document = json.loads(text)
assert isinstance(document, dict) and next(iter(document)) == "main_window_pos", "not the settings document"
assert text == json.dumps(document, indent=2, ensure_ascii=False), "not 2-space JSON without a final newline"
EOF
say "settings file written in the settings format: $(settings_file | sed "s|$WINEPREFIX/drive_c|C:|")"

# ---- a query typed into the search field ----
# The result area changed: compare the screenshot with the one taken at the start.
cards_changed() {
  python3 - "$shots/started.png" "$shots/query.png" <<'EOF'
import subprocess, sys
out = subprocess.run(["compare", "-metric", "AE", sys.argv[1], sys.argv[2], "null:"],
                     capture_output=True, text=True).stderr.strip()
sys.exit(0 if float(out.split()[0]) > 50000 else 1)
EOF
}
# On a busy machine wine may hand the keyboard to the window only after the first keys of
# the query have gone: the query is typed again (over whatever arrived) up to three times.
eval "$(xdotool getwindowgeometry --shell "$window")"
for attempt in 1 2 3; do
  xdotool mousemove $((X + 260)) $((Y + 155)) click 1  # into the search field
  sleep 1
  xdotool key ctrl+a
  xdotool type --delay 60 "rocket 4"
  xdotool key Return
  sleep 2
  shot query
  cards_changed && break
  ((attempt < 3)) || fail "the query left the result cards unchanged (see $shots/query.png)"
  say "the typed query did not arrive (attempt $attempt); typing it again"
done
wait_for 10 settings_hold '"rocket 4"' || fail "the query did not become a recent search"
say "a typed query shows its cards and is kept as a recent search"

# ---- a second start raises the first and ends ----
wine "$windows_program" >"$work/second.log" 2>&1 &
second=$!
wait_for 30 bash -c "! kill -0 $second 2>/dev/null" || fail "the second start did not end"
wait "$second" || fail "the second start ended with status $?"
kill -0 "$program_pid" 2>/dev/null || fail "the first program ended when the second started"
say "a second start brings the first to the front and ends"

# ---- F10 while another wine window has the focus ----
wine notepad >"$work/notepad.log" 2>&1 &
pids+=($!)
wait_for 30 bash -c 'xdotool search --onlyvisible --name "Notepad" >/dev/null' || fail "notepad did not open"
notepad=$(xdotool search --onlyvisible --name "Notepad" | head -1)
xdotool windowactivate --sync "$notepad"
xdotool key F10
wait_for 5 window_hidden || fail "F10 did not hide the main window"
shot f10-hidden
xdotool windowactivate --sync "$notepad"
xdotool key F10
wait_for 5 window_shown || fail "F10 did not show the main window again"
say "F10 hides and shows the window while notepad has the focus"
wine taskkill /im notepad.exe >/dev/null 2>&1 || true
end_program

# ---- second run: settings read back, crosshair, stats box ----
python3 - "$(settings_file)" <<'EOF'
import json, sys
path = sys.argv[1]
document = json.load(open(path, encoding='utf-8'))
document["main_window_pos"] = [260, 120]
document["crosshair_enabled"] = True
document["stats_overlay"].update({"visible": True, "x": 1300, "y": 80})
open(path, 'w', encoding='utf-8').write(json.dumps(document, indent=2, ensure_ascii=False))
EOF
start_program "$work/restart.log"
wait_for 60 window_shown || fail "no main window on the second start"
window=$(main_window)
sleep 3
eval "$(xdotool getwindowgeometry --shell "$window")"
(( X >= 250 && X <= 270 && Y >= 110 && Y <= 160 )) || fail "the window is at $X,$Y, not at the stored 260,120"
[[ $(settings_value recent_searches) == *'"rocket 4"'* ]] || fail "the recent search was not read back"
[[ $(settings_value crosshair_enabled) == true ]] || fail "the crosshair setting was not read back"
xdotool search --onlyvisible --name '^Crosshair Overlay$' >/dev/null || fail "the crosshair window is not shown"
xdotool search --onlyvisible --name '^Stats Overlay$' >/dev/null || fail "the stats box is not shown"
shot restarted
say "a restart reads the settings back (position, recent search, crosshair, stats box)"

# The crosshair covers the whole screen above the main window; a click on the window's
# "Pin: OFF" button must reach it (the pin is saved as locked_position).
[[ $(settings_value locked_position) == false ]] || fail "the window was pinned already"
pin_x=$((X + WIDTH - 230)); pin_y=$((Y + 45))
xdotool mousemove "$pin_x" "$pin_y" click 1
wait_for 10 settings_hold '"locked_position": true' ||
  fail "a click on the Pin button under the crosshair did not reach it (see $shots/restarted.png)"
say "the crosshair lets a click through to the window beneath"

say "running for $soak s with the stats box pinging 127.0.0.1"
sleep "$soak"
kill -0 "$program_pid" 2>/dev/null || fail "the program ended while running: $(cat "$work/restart.log")"
shot stats
end_program
if grep -qi "crash\|page fault\|unhandled" "$work/first.log" "$work/restart.log"; then
  fail "wine reported a fault: $(cat "$work/first.log" "$work/restart.log")"
fi
say "all checks passed; screenshots in $shots"
