#!/usr/bin/env bash
# The Windows-only files (*_win32.cpp) are compiled by no build on these machines: check
# each with Debian's MinGW-w64 cross compiler so they at least compile for Windows.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh --test
compiler=x86_64-w64-mingw32-g++
count=0
while IFS= read -r file; do
  "$compiler" -std=c++20 -fsyntax-only -Wall -Wextra -Wpedantic -Werror -I. "$file"
  count=$((count + 1))
done < <(git ls-files '*_win32.cpp')
echo "check_win32: $count files compile with $compiler"
