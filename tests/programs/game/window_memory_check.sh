#!/usr/bin/env bash
# The window's resident memory stays flat over a run under the offscreen driver: the peak after
# LONG frames is within LIMIT MB of the peak after SHORT frames. Exits 77 (skipped) where no GL
# window can be opened, 1 when the desktop module cannot be loaded.
set -euo pipefail
game=$1 short=${2:-300} long=${3:-900} limit=${4:-20}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

peak() {
    SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$game" --window 180x320 --fixed-clock --autoplay \
        --seed 1 --frames "$1" --data-dir "$dir/data$1" --report "$dir/report$1.json" >"$dir/log$1" 2>&1
    if grep -q "Desktop backend: cannot load" "$dir/log$1"; then
        cat "$dir/log$1"
        exit 1  # the window's code is missing or broken, not the machine
    fi
    if ! grep -q '"frames"' "$dir/report$1.json"; then
        echo "no window here: skipped"
        exit 77
    fi
    sed -n 's/.*"peakRssMb": *\([0-9.]*\).*/\1/p' "$dir/report$1.json"
}

a=$(peak "$short")
b=$(peak "$long")
echo "peak resident memory: ${a} MB after $short frames, ${b} MB after $long frames"
awk -v a="$a" -v b="$b" -v limit="$limit" 'BEGIN { exit !(b - a <= limit) }' || {
    echo "the window's memory grew by more than $limit MB"
    exit 1
}
