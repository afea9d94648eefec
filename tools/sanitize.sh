#!/usr/bin/env bash
# The whole test suite under AddressSanitizer and UndefinedBehaviorSanitizer, and the tests
# that start threads or processes under ThreadSanitizer. Any report fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh --test
export QT_QPA_PLATFORM=offscreen
jobs=$(nproc)
root=$PWD
export ASAN_OPTIONS="abort_on_error=1:detect_leaks=1:strict_string_checks=1"
export LSAN_OPTIONS="suppressions=$root/tools/sanitizer/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:suppressions=$root/tools/sanitizer/tsan.supp"

which=${1:-all}
if [[ $which == all || $which == asan ]]; then
  cmake --preset asan -DCINDERWATCH_WARNINGS_AS_ERRORS="${CINDERWATCH_WARNINGS_AS_ERRORS:-OFF}" >/dev/null
  cmake --build --preset asan -j"$jobs"
  ctest --preset asan -j"$jobs" -LE "kill|install"
fi
if [[ $which == all || $which == tsan ]]; then
  cmake --preset tsan -DCINDERWATCH_WARNINGS_AS_ERRORS="${CINDERWATCH_WARNINGS_AS_ERRORS:-OFF}" >/dev/null
  cmake --build --preset tsan -j"$jobs" --target cinderwatch_threaded_tests
  ctest --preset tsan -j"$jobs"
fi
