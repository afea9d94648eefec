#!/usr/bin/env bash
# Sets up a fresh Debian/Ubuntu machine, builds Cinderwatch and starts it.
# CINDERWATCH_PING_HOST=HOST chooses the host the stats box pings by default. The build
# folder keeps what it is configured with, so the host is given on every run: a run
# without it goes back to the project's default instead of keeping an earlier run's.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
preset=default
if [[ -n "${CINDERWATCH_PING_HOST:-}" ]]; then
  host_setting=("-DCINDERWATCH_DEFAULT_PING_HOST=${CINDERWATCH_PING_HOST}")
else
  host_setting=("-UCINDERWATCH_DEFAULT_PING_HOST")
fi
cmake --preset "$preset" "${host_setting[@]}" >/dev/null
cmake --build --preset "$preset" -j"$(nproc)"
exec "build/$preset/bin/cinderwatch" "$@"
