#!/usr/bin/env bash
# Builds the Windows release on this Debian machine, from a fresh clone:
# build/windows-cross/cinderwatch-<version>-win64.zip, the folder a Windows player unzips.
#
#   tools/windows.sh          the zip
#   tools/windows.sh --test   the zip, the Qt-free tests under wine, and the unpacked zip
#                             run under wine on Xvfb (tools/windows/check-release.sh)
#
# The cross-built Qt and GoogleTest are made once per machine in the cache folder
# (${XDG_CACHE_HOME:-~/.cache}/cinderwatch; about 20 minutes of a 2-core machine for Qt)
# and reused. CINDERWATCH_PING_HOST=HOST sets the host the stats box pings by default
# (127.0.0.1 unless given, as every build made on these machines).
set -euo pipefail
cd "$(dirname "$0")/.."
run_tests=false
[[ "${1:-}" == "--test" ]] && run_tests=true

tools/install-deps.sh --windows
jobs=${JOBS:-$(nproc)}
deps=${CINDERWATCH_WINDOWS_DEPS:-${XDG_CACHE_HOME:-$HOME/.cache}/cinderwatch}
# The Qt build script leaves this file last, so its presence means a finished Qt.
if [[ ! -f "$deps/qt-6.4.2-mingw/share/qt-mingw/build-info.txt" ]]; then
  JOBS=$jobs tools/windows/build-qt-mingw.sh "$deps/qt-6.4.2-mingw"
fi
JOBS=$jobs tools/windows/build-googletest-mingw.sh "$deps/googletest-mingw"

# CI sets CINDERWATCH_WARNINGS_AS_ERRORS=ON, as for the Linux builds.
extra=("-DCINDERWATCH_WARNINGS_AS_ERRORS=${CINDERWATCH_WARNINGS_AS_ERRORS:-OFF}")
if [[ -n "${CINDERWATCH_PING_HOST:-}" ]]; then
  extra+=("-DCINDERWATCH_DEFAULT_PING_HOST=${CINDERWATCH_PING_HOST}")
fi
CINDERWATCH_WINDOWS_DEPS=$deps cmake --preset windows-cross "${extra[@]}" >/dev/null
cmake --build --preset windows-cross -j"$jobs"
(cd build/windows-cross && cpack -G ZIP >/dev/null)
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build/windows-cross/CMakeCache.txt)
zip="build/windows-cross/cinderwatch-$version-win64.zip"
[[ -f "$zip" ]] || { echo "windows: no $zip was made" >&2; exit 1; }
echo "windows: $zip"

if $run_tests; then
  # The tests that started first in a run have hung after they passed, until ctest's
  # time-out, while wine's server and the prefix's boot were starting under the parallel
  # load. So the prefix is made, and a server kept for 30 s after its last client is started
  # and booted by one small program, before the tests start.
  (
    export WINEPREFIX=$deps/wine-tests CINDERWATCH_WINDOWS_DEPS=$deps
    warm() { timeout 300 tools/windows/wine-run.sh cmd /c exit </dev/null >/dev/null 2>&1; }
    warm && timeout 60 wineserver -w && wineserver -p30 </dev/null >/dev/null 2>&1 && warm ||
      echo "windows: wine was not warmed up; the tests start it" >&2
  )
  CINDERWATCH_WINDOWS_DEPS=$deps ctest --preset windows-cross -j"$jobs"
  tools/windows/check-release.sh "$zip"
fi
