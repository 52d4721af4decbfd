#!/usr/bin/env bash
# Install what is missing, build, and start the game: in a window where there is a display,
# otherwise a short autoplay demo rendered offscreen that ends with a screenshot.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
jobs=$(nproc 2>/dev/null || echo 2)
cmake --preset dev
cmake --build --preset dev -j "$jobs" --target tumbleway tumbleway-tool

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec build/bin/tumbleway "$@"
fi

mkdir -p out
shot="$PWD/out/tumbleway.png"
echo "No display found: playing a 40-second autoplay demo offscreen."
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \
  build/bin/tumbleway --autoplay --seconds 40 --screenshot "$shot" --report out/report.json "$@"
echo "The last frame is in $shot and the run's figures in $PWD/out/report.json"
