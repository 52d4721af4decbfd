#!/usr/bin/env bash
# How long the autoplay bot survives: plays one headless session per seed, each on a fresh save,
# and prints every run's time from its start to its first hard hit, the median over all runs,
# the median of the first run of a fresh save (the tutorial run), and how far the runs got.
#
#   scripts/bot-survival.sh [--reaction MS] [--seeds N] [--seconds S] [--jobs J] [--bin PATH]
#
# Defaults: 400 ms, 12 seeds (1..N), 600 s of game time per seed, 6 sessions at once,
# build/bin/tumbleway. A session plays run after run: a crash ends the run and the bot presses
# play again. A run still going when the session ends counts with its time so far (marked "+"),
# which can only understate the median.
set -euo pipefail
cd "$(dirname "$0")/.."

reaction=400 seeds=12 seconds=600 jobs=6 bin=build/bin/tumbleway
while [ $# -gt 0 ]; do
  case "$1" in
    --reaction) reaction="$2"; shift 2 ;;
    --seeds) seeds="$2"; shift 2 ;;
    --seconds) seconds="$2"; shift 2 ;;
    --jobs) jobs="$2"; shift 2 ;;
    --bin) bin="$2"; shift 2 ;;
    -h|--help) sed -n '2,12p' "$0"; exit 0 ;;
    *) echo "bot-survival: unknown option $1 (see --help)" >&2; exit 2 ;;
  esac
done
for n in "$reaction" "$seeds" "$seconds" "$jobs"; do
  [[ "$n" =~ ^[0-9]+$ ]] || { echo "bot-survival: $n is not a whole number" >&2; exit 2; }
done
[ "$seeds" -ge 1 ] && [ "$jobs" -ge 1 ] || { echo "bot-survival: --seeds and --jobs must be 1 or more" >&2; exit 2; }
[ -x "$bin" ] || { echo "bot-survival: $bin not found; build first (cmake --build --preset dev)" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One session per seed, each with its own empty data folder.
seq 1 "$seeds" | xargs -P "$jobs" -I{} sh -c '
  mkdir -p "$1/data{}"
  "$2" --headless --autoplay --bot-reaction "$3" --seed {} --seconds "$4" \
    --data-dir "$1/data{}" --trace "$1/trace{}.jsonl" >/dev/null 2>"$1/stderr{}" ||
    { echo "bot-survival: seed {} failed:" >&2; tail -5 "$1/stderr{}" >&2; exit 255; }
' _ "$work" "$bin" "$reaction" "$seconds"

# The tier of each block is the folder it lives in.
blocks="$work/blocks.txt"
find content/levels/blocks -name '*.json' | sed -E 's#.*/blocks/([^/]+)/([^/]+)\.json#\2 \1#' >"$blocks"

echo "bot reaction ${reaction} ms, ${seeds} seeds x ${seconds} s, fresh save per seed"
for s in $(seq 1 "$seeds"); do
  awk -v seed="$s" -v end="$seconds" '
    function field(name,   m) {
      if (match($0, "\"" name "\":(\"[^\"]*\"|[-0-9.e]+)")) {
        m = substr($0, RSTART + length(name) + 3, RLENGTH - length(name) - 3)
        gsub(/"/, "", m)
        return m
      }
      return ""
    }
    function finish(censored,   t) {
      if (!running) return
      t = (censored ? last : crashAt) - start
      printf "%s %d %.1f %d %s %s %s\n", seed, runs, t, levels, censored ? "+" : "-", censored ? "-" : block,
        censored ? "-" : obstacle
      running = 0
    }
    {
      name = field("name"); time = field("time") + 0; last = time
      if (name == "GameReadyEvent") {
        finish(1); running = 1; runs++; start = time; levels = 0; crashAt = -1; block = "?"; obstacle = "?"; next
      }
      if (!running) next
      if (name == "SpawnerHitBySomething" && crashAt < 0) levels++
      if (index(name, "Player Crash") == 1 && crashAt < 0) {
        block = name; sub(/.*levelBlockName=/, "", block); sub(/[, ].*/, "", block)
        obstacle = name; sub(/.*obstacleType=/, "", obstacle); sub(/ .*/, "", obstacle)
      }
      if (name == "OnHardHit" && crashAt < 0) { crashAt = time; finish(0) }
    }
    END { finish(1) }
  ' "$work/trace$s.jsonl"
done >"$work/runs.txt"

awk -v blocksFile="$blocks" '
  BEGIN { while ((getline entry < blocksFile) > 0) { split(entry, p, " "); tierOf[p[1]] = p[2] } }
  function sortRuns(t, c, n,   i, j, x, y) {
    for (i = 2; i <= n; i++) {
      x = t[i]; y = c[i]
      for (j = i - 1; j >= 1 && (t[j] > x || (t[j] == x && c[j] > y)); j--) { t[j + 1] = t[j]; c[j + 1] = c[j] }
      t[j + 1] = x; c[j + 1] = y
    }
  }
  # Median survival (product-limit): a run still going leaves the count of runs at risk without
  # counting as a crash, so a short unfinished run does not pull the median down.
  function median(t, c, n,   i, s, atRisk) {
    sortRuns(t, c, n)
    s = 1; atRisk = n
    for (i = 1; i <= n; i++) {
      if (!c[i]) { s *= 1 - 1 / atRisk; if (s <= 0.5) return sprintf("%.1f s", t[i]) }
      atRisk--
    }
    return sprintf("over %.1f s (fewer than half the runs crashed)", t[n])
  }
  function intMedian(a, n,   i, j, x) {
    for (i = 2; i <= n; i++) { x = a[i]; for (j = i - 1; j >= 1 && a[j] > x; j--) a[j + 1] = a[j]; a[j + 1] = x }
    return a[int((n + 1) / 2)]
  }
  {
    seed = $1; run = $2; t = $3; lv = $4; cens = ($5 == "+"); blk = $6; obs = $7
    n++; allT[n] = t; allC[n] = cens
    if (run == 1) { nf++; firstT[nf] = t; firstC[nf] = cens }
    runsOf[seed] = runsOf[seed] sprintf(" %.1f%s", t, cens ? "+" : "")
    censored += cens
    levelsOf[n] = lv
    if (lv > maxLevel) maxLevel = lv
    if (!cens) {
      tier = (blk in tierOf) ? tierOf[blk] : (blk == "unknown" ? "no-block" : "between-blocks")
      crashes[tier]++
      if (blk in tierOf) byBlock[blk]++
      byObstacle[obs]++
    }
  }
  END {
    for (s = 1; s in runsOf; s++) printf "seed %2d:%s\n", s, runsOf[s]
    printf "runs: %d, %d still going at the end (+)\n", n, censored
    printf "median time to first crash, all runs: %s\n", median(allT, allC, n)
    printf "median time to first crash, first run of a fresh save: %s\n", median(firstT, firstC, nf)
    printf "levels passed before the first crash: median %d, most %d\n", intMedian(levelsOf, n), maxLevel
    printf "crashes by tier:"
    for (tier in crashes) printf " %s %d", tier, crashes[tier]
    printf "\ncrashes by block:"
    for (b in byBlock) printf " %s %d", b, byBlock[b]
    printf "\ncrashes by obstacle:"
    for (o in byObstacle) printf " %s %d", o, byObstacle[o]
    printf "\n"
  }
' "$work/runs.txt"
