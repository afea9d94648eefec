#!/usr/bin/env bash
# Builds the libFuzzer targets and runs each for a fixed time (default 30 s) on a copy of
# its seed corpus. A crash, a leak, a sanitizer report or a time-out fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
tools/install-deps.sh --test
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j"$(nproc)"
# The window targets start Qt, whose system libraries keep a few allocations for the life of
# the process; the sanitizer suites suppress the same ones.
export LSAN_OPTIONS="suppressions=$PWD/tools/sanitizer/lsan.supp:print_suppressions=0"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
for fuzzer in build/fuzz/bin/fuzz_*; do
  name=$(basename "$fuzzer")
  corpus="fuzz/corpus/${name#fuzz_}"
  mkdir -p "$work/$name"
  echo "== $name: ${seconds}s"
  log="$work/$name.log"
  # Crash inputs are written to build/fuzz/crashes, where a failed run can be replayed:
  # build/fuzz/bin/<fuzzer> build/fuzz/crashes/<file>
  mkdir -p build/fuzz/crashes
  if "$fuzzer" -max_total_time="$seconds" -max_len=8192 -timeout=10 -rss_limit_mb=2048 \
       -print_final_stats=1 -artifact_prefix=build/fuzz/crashes/ "$work/$name" "$corpus" \
       >"$log" 2>&1; then
    grep -E '^stat::(number_of_executed_units|average_exec_per_sec|peak_rss_mb)' "$log"
  else
    grep -v '^INFO:' "$log" | head -n 60
    failed=1
  fi
done
exit "$failed"
