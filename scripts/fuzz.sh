#!/usr/bin/env bash
# Fuzzes the save store's blob parser and the stored records' readers for a short while: a small
# clang build (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer) of just those sources from
# tests/fuzz, each target run over its corpus in tests/fuzz/corpus/. The checks: no crash, a blob
# the store accepts loads again and saves to the same bytes, a refused one is kept before it is
# dropped, a record that reads writes text that reads back the same. New inputs found during the
# run go to a temporary folder, not into the corpus.
#   FUZZ_SECONDS  time per target (default 15); both targets run side by side.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${FUZZ_SECONDS:-15}
cxx=$(command -v clang++-14 || command -v clang++)
cmake -S tests/fuzz -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-fuzz -j "$(nproc 2>/dev/null || echo 2)"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
pids=()
for target in save_blob records; do
  mkdir -p "$work/$target"
  build-fuzz/fuzz_$target -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$work/$target-" "$work/$target" "tests/fuzz/corpus/$target" >"$work/$target.log" 2>&1 &
  pids+=($!)
done
status=0
for i in "${!pids[@]}"; do
  target=$([ "$i" -eq 0 ] && echo save_blob || echo records)
  if wait "${pids[$i]}"; then
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$work/$target.log" | grep -o '[0-9]*$' || echo '?')
    echo "fuzz_$target: no failure in $runs inputs (${seconds} s)"
  else
    status=1
    echo "fuzz_$target FAILED:"
    tail -n 40 "$work/$target.log"
    for crash in "$work/$target"-*; do [ -e "$crash" ] && cp "$crash" "build-fuzz/" && echo "kept input: build-fuzz/$(basename "$crash")"; done
  fi
done
exit $status
