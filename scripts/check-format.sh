#!/usr/bin/env bash
# Checks that every tracked .cpp and .h file is formatted with the repository's .clang-format.
# Prints the files that are not and exits non-zero.
set -euo pipefail
cd "$(dirname "$0")/.."

if ! command -v clang-format >/dev/null; then
  echo "check-format: clang-format is not installed (bash scripts/install-deps.sh installs it)" >&2
  exit 1
fi
if ! git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  echo "check-format: not a git checkout; nothing to check"
  exit 0
fi

mapfile -d '' files < <(git ls-files -z -- '*.cpp' '*.h')
present=()
for f in "${files[@]}"; do [ -f "$f" ] && present+=("$f"); done  # skip deletions not yet committed

# One run over every file; each difference is reported as "FILE:LINE:COL: error: ...".
report=$(clang-format --dry-run --Werror "${present[@]}" 2>&1 >/dev/null || true)
unformatted=$(grep -oE '^[^:]+:[0-9]+:[0-9]+: error' <<<"$report" | cut -d: -f1 | sort -u || true)

if [ -n "$unformatted" ]; then
  echo "check-format: these files differ from .clang-format (clang-format -i FILE fixes one):" >&2
  sed 's/^/  /' <<<"$unformatted" >&2
  exit 1
fi
if [ -n "$report" ]; then
  echo "check-format: clang-format failed:" >&2
  echo "$report" >&2
  exit 1
fi
echo "check-format: ${#present[@]} files formatted"
