#!/usr/bin/env bash
# Builds GoogleTest and GoogleMock for x86_64-w64-mingw32 from Debian's googletest source
# package (/usr/src/googletest), with the compiler the program is built with, as static
# libraries with their CMake package files.
#
# Usage: build-googletest-mingw.sh PREFIX
#   JOBS  environment: parallel jobs (default: nproc)
#
# Idempotent: a prefix that holds the build of the installed source version is kept.
set -euo pipefail

PREFIX=${1:?usage: build-googletest-mingw.sh PREFIX}
JOBS=${JOBS:-$(nproc)}
source_dir=/usr/src/googletest
version=$(dpkg-query -W -f='${Version}' googletest)
stamp="$PREFIX/.built-from-googletest-$version"
[[ -f "$stamp" ]] && exit 0

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
echo "== building GoogleTest $version for MinGW-w64 into $PREFIX"
rm -rf "$PREFIX"
cmake -S "$source_dir" -B "$work/build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_SYSTEM_NAME=Windows -DCMAKE_SYSTEM_PROCESSOR=AMD64 \
      -DCMAKE_C_COMPILER=x86_64-w64-mingw32-gcc-posix -DCMAKE_CXX_COMPILER=x86_64-w64-mingw32-g++-posix \
      -DCMAKE_INSTALL_PREFIX="$PREFIX" -DBUILD_SHARED_LIBS=OFF >"$work/configure.log" 2>&1 ||
  { tail -30 "$work/configure.log"; exit 1; }
cmake --build "$work/build" --parallel "$JOBS" >"$work/build.log" 2>&1 || { tail -30 "$work/build.log"; exit 1; }
cmake --install "$work/build" >/dev/null
touch "$stamp"
