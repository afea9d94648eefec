#!/usr/bin/env bash
# Runs a test program on a private Xvfb server of its own (of the screens
# CINDERWATCH_XVFB_SCREENS lists), with a window manager on it when CINDERWATCH_TEST_WM names one: tests that need a real X server (input shapes, stacking,
# synthetic clicks, global keys) cannot use the offscreen platform.
set -euo pipefail
if ! command -v Xvfb >/dev/null; then
  echo "run_with_xvfb: Xvfb is missing (tools/install-deps.sh --test installs it)" >&2
  exit 1
fi
# Xvfb picks a free display number and writes it to the pipe once it accepts clients.
# -noreset: by default the server resets when its last client leaves, and a client that
# connects during the reset is dropped. A test that polls the server with short-lived tools
# while the program it started connects would lose the program to that.
display_file=$(mktemp)
trap 'rm -f "$display_file"' EXIT
# CINDERWATCH_XVFB_SCREENS lists the sizes of several X screens ("1280x1024x24 800x600x24").
screens=()
index=0
for size in ${CINDERWATCH_XVFB_SCREENS:-1280x1024x24}; do
  screens+=(-screen "$index" "$size")
  index=$((index + 1))
done
Xvfb -displayfd 3 "${screens[@]}" -noreset -nolisten tcp 3>"$display_file" >/dev/null 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null; rm -f "$display_file"' EXIT
for _ in $(seq 100); do
  [[ -s $display_file ]] && break
  kill -0 "$server" 2>/dev/null || { echo "run_with_xvfb: Xvfb did not start" >&2; exit 1; }
  sleep 0.05
done
[[ -s $display_file ]] || { echo "run_with_xvfb: Xvfb gave no display" >&2; exit 1; }
export DISPLAY=":$(tr -d '[:space:]' <"$display_file")"
# CINDERWATCH_TEST_WM=openbox puts a real window manager on the server, one that frames
# (reparents) the windows it manages, before the test starts.
if [[ -n ${CINDERWATCH_TEST_WM:-} ]]; then
  if ! command -v "$CINDERWATCH_TEST_WM" >/dev/null; then
    echo "run_with_xvfb: $CINDERWATCH_TEST_WM is missing (tools/install-deps.sh --test installs openbox)" >&2
    exit 1
  fi
  # Each manager gets cache and config folders of its own: many start at once when the
  # tests run in parallel, and one that meets another's half-written files may end at once.
  # One that ends before taking over is started again, up to three times.
  wm_home=$(mktemp -d)
  manager=""
  trap 'kill $manager 2>/dev/null; wait $manager 2>/dev/null; kill "$server" 2>/dev/null; wait "$server" 2>/dev/null; rm -rf "$display_file" "$wm_home"' EXIT
  for attempt in 1 2 3; do
    XDG_CACHE_HOME="$wm_home/cache" XDG_CONFIG_HOME="$wm_home/config" \
      "$CINDERWATCH_TEST_WM" --sm-disable >"$wm_home/log" 2>&1 &
    manager=$!
    # A manager that has taken over names its check window on the root window.
    for _ in $(seq 200); do
      xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break 2
      kill -0 "$manager" 2>/dev/null || break
      sleep 0.05
    done
    kill -0 "$manager" 2>/dev/null && break
    ((attempt < 3)) || { echo "run_with_xvfb: $CINDERWATCH_TEST_WM did not start: $(cat "$wm_home/log")" >&2; exit 1; }
    sleep 0.2
  done
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' ||
    { echo "run_with_xvfb: $CINDERWATCH_TEST_WM did not take over the screen" >&2; exit 1; }
fi
export QT_QPA_PLATFORM=xcb
# Qt's X11 platform reads the keymap through libxkbcommon-x11, which hands strndup a
# counted buffer with no terminating NUL: allowed, but AddressSanitizer's strict string
# checks report it. Later options win, so only that check is switched off here.
if [[ -n ${ASAN_OPTIONS:-} ]]; then
  export ASAN_OPTIONS="$ASAN_OPTIONS:strict_string_checks=0"
fi
"$@"
