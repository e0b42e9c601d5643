#!/usr/bin/env bash
# Prints the number of build (and test) jobs for run.sh and test.sh: JOBS when set, else the
# number of processors.
set -euo pipefail
jobs="${JOBS:-$(nproc)}"
if ! [[ "$jobs" =~ ^[1-9][0-9]*$ ]]; then
  echo "JOBS must be a whole number of 1 or more, not '$jobs'" >&2
  exit 2
fi
echo "$jobs"
