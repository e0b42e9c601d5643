#!/usr/bin/env bash
# Builds targets of a configured build folder with a short progress report: the compiler's full
# output goes to BUILD/build.log; the terminal shows how far the build is (one line, rewritten on a
# terminal; a line at each tenth otherwise) and, when the build fails, the log's messages. Ctrl-C
# stops the build and ends this with status 130.
# Usage: scripts/build.sh BUILD JOBS [TARGET...]
set -uo pipefail
build="$1" jobs="$2"
shift 2
mkdir -p "$build" || exit 1
log="$build/build.log"
targets=()
[ $# -gt 0 ] && targets=(--target "$@")
name="$(basename "$build")"
tty=0
[ -t 1 ] && tty=1
started=$SECONDS
# The terminal's Ctrl-C reaches the compilers too; once they have stopped, the build counts as
# interrupted, not as failed.
interrupted=0
trap 'interrupted=1' INT
cmake --build "$build" -j "$jobs" "${targets[@]}" 2>&1 | tee "$log" |
  awk -v tty="$tty" -v name="$name" '
    match($0, /^\[[0-9]+\/[0-9]+\]/) {
      split(substr($0, 2, RLENGTH - 2), n, "/")
      if (tty) { printf "\rbuild %s: %d of %d steps", name, n[1], n[2]; fflush(); shown = 1 }
      else if (int(n[1] * 10 / n[2]) > tenth) { tenth = int(n[1] * 10 / n[2]); printf "build %s: %d of %d steps\n", name, n[1], n[2]; fflush() }
    }
    END { if (shown) printf "\n" }'
status=${PIPESTATUS[0]}
if [ "$interrupted" -eq 1 ]; then
  [ "$tty" -eq 1 ] && printf '\n'
  echo "build $name: interrupted (the log so far is $log)" >&2
  exit 130
fi
if [ "$status" -ne 0 ]; then
  # The messages: everything but the progress lines of the steps that went through.
  grep -vE '^\[[0-9]+/[0-9]+\] ' "$log" >&2
  echo "build $name: failed; the full log is $log" >&2
  exit "$status"
fi
warnings=$(grep -c 'warning:' "$log")
if [ "$warnings" -gt 0 ]; then
  echo "build $name: $warnings warnings (see $log)"
fi
echo "build $name: up to date in $((SECONDS - started)) s (log $log)"
