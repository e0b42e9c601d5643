#!/usr/bin/env bash
# Checks that the project's C and C++ sources are as clang-format (with .clang-format) leaves
# them; prints each file that is not and exits 1. With --fix, formats them instead.
#   scripts/check-format.sh [--fix] [ROOT]
# ROOT defaults to the repository; its files are those git tracks, or every source under it when
# it is no git work tree (the checker's own fixture).
set -euo pipefail
fix=0
if [ "${1:-}" = "--fix" ]; then fix=1; shift; fi
root="${1:-$(cd "$(dirname "$0")/.." && pwd)}"
cd "$root"
formatter="${CLANG_FORMAT:-clang-format}"
if ! command -v "$formatter" >/dev/null; then
  echo "check-format: $formatter is not installed (scripts/install-deps.sh installs it)" >&2
  exit 2
fi
if git rev-parse --is-inside-work-tree >/dev/null 2>&1 && [ "$(git rev-parse --show-toplevel)" = "$(pwd -P)" ]; then
  # The formatter's own fixture is badly formatted on purpose.
  mapfile -d '' files < <(git ls-files -z -- '*.h' '*.hpp' '*.c' '*.cc' '*.cpp' ':!tests/tools/format/fixture')
else
  mapfile -d '' files < <(find . -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.c' -o -name '*.cc' -o -name '*.cpp' \) -print0 | sort -z)
fi
if [ "$fix" = 1 ]; then
  printf '%s\0' "${files[@]}" | xargs -0 -r -n 50 -P "$(nproc)" "$formatter" -i
  exit 0
fi
bad=$(printf '%s\0' "${files[@]}" | xargs -0 -r -n 50 -P "$(nproc)" "$formatter" --dry-run 2>&1 |
      sed -n 's/^\(.*\):[0-9]*:[0-9]*: warning: code should be clang-formatted.*/\1/p' | sort -u)
if [ -n "$bad" ]; then
  printf '%s: not formatted (scripts/check-format.sh --fix formats it)\n' $bad
  exit 1
fi
echo "check-format: ${#files[@]} files formatted"
