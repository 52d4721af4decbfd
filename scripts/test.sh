#!/usr/bin/env bash
# Install what is missing, build under AddressSanitizer + UndefinedBehaviorSanitizer with
# warnings as errors, and run every test headless (the kill soak among them: the game killed at
# random instants while it saves, TW_KILL_SOAK_KILLS times), after a short fuzz run of the save
# store and the record readers (scripts/fuzz.sh, FUZZ_SECONDS per target).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

jobs=$(nproc 2>/dev/null || echo 2)
cmake --preset asan
cmake --build --preset asan -j "$jobs"

# The fuzz run first, so that ctest's summary closes the output.
bash scripts/fuzz.sh

# Offscreen rendering for the few screenshot tests; no audio device needed.
export SDL_VIDEODRIVER=offscreen
export SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS="abort_on_error=0:strict_string_checks=1"
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
ctest --preset asan -j "$jobs"
