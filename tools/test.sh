#!/usr/bin/env bash
# Sets up a fresh Debian/Ubuntu machine, builds Cinderwatch with its tests and runs them all.
# Needs no display: widget tests run on Qt's offscreen platform, and the few that need a
# real X server start their own Xvfb.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh --test
export QT_QPA_PLATFORM=offscreen
jobs=$(nproc)
# CI sets CINDERWATCH_WARNINGS_AS_ERRORS=ON; a build by hand only reports warnings.
cmake --preset test -DCINDERWATCH_WARNINGS_AS_ERRORS="${CINDERWATCH_WARNINGS_AS_ERRORS:-OFF}" >/dev/null
cmake --build --preset test -j"$jobs"
ctest --preset test -j"$jobs"
