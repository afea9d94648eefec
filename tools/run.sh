#!/usr/bin/env bash
# Sets up a fresh Debian/Ubuntu machine, builds Cinderwatch and starts it.
# CINDERWATCH_PING_HOST=HOST chooses the host the stats box pings by default.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
preset=default
extra=()
if [[ -n "${CINDERWATCH_PING_HOST:-}" ]]; then
  extra+=("-DCINDERWATCH_DEFAULT_PING_HOST=${CINDERWATCH_PING_HOST}")
fi
cmake --preset "$preset" "${extra[@]}" >/dev/null
cmake --build --preset "$preset" -j"$(nproc)"
exec "build/$preset/bin/cinderwatch" "$@"
