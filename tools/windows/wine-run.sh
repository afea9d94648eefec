#!/usr/bin/env bash
# Runs a cross-built Windows program under wine: the tests (ctest names this script as the
# build's emulator), test discovery and the calculator tool.
#
#   wine-run.sh PROGRAM.exe [ARGUMENTS...]
#
# The program finds the Qt and MinGW runtime DLLs through WINEPATH. WINEPREFIX defaults to
# a prefix kept for the tests in the cache folder, made on first use.
set -euo pipefail

deps=${CINDERWATCH_WINDOWS_DEPS:-${XDG_CACHE_HOME:-$HOME/.cache}/cinderwatch}
export WINEPREFIX=${WINEPREFIX:-$deps/wine-tests}
export WINEDEBUG=${WINEDEBUG:--all}
# No Mono or Gecko installer dialogs when a prefix is made.
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}

windows_path() { printf 'Z:%s' "${1//\//\\}"; }
dirs=("$deps/qt-6.4.2-mingw/bin")
for dll in libstdc++-6.dll libwinpthread-1.dll; do
  dirs+=("$(dirname "$(realpath "$(x86_64-w64-mingw32-g++-posix -print-file-name=$dll)")")")
done
winepath=""
for d in "${dirs[@]}"; do winepath+="${winepath:+;}$(windows_path "$d")"; done
export WINEPATH="$winepath${WINEPATH:+;$WINEPATH}"

# Tests start in parallel: one of them makes the prefix, the others wait for it. wineboot
# writes system.reg long before it is done, so the prefix counts as made only once the mark
# beside it is there.
ready="$WINEPREFIX.ready"
if [[ ! -f "$ready" ]]; then
  mkdir -p "$(dirname "$WINEPREFIX")"
  (
    flock 9
    if [[ ! -f "$ready" ]]; then
      wineboot -i >/dev/null 2>&1
      wineserver -w
      touch "$ready"
    fi
  ) 9>"$WINEPREFIX.lock"
fi
exec wine "$@"
