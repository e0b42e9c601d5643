#!/usr/bin/env bash
# Builds the libFuzzer targets in fuzz/ with clang (AddressSanitizer and UndefinedBehaviorSanitizer)
# and runs each for a bounded time. Not part of CI.
#   scripts/fuzz.sh [seconds per target]      (default 60, or FUZZ_SECONDS)
#   FUZZ_TARGETS="fuzz_pb_decode" scripts/fuzz.sh 300
# Findings (crash-*, timeout-*) land in build/fuzz/findings/<target>/. Leaks are checked when a
# target exits (the Lua state is closed first), not after each input.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-${FUZZ_SECONDS:-60}}
jobs=${FUZZ_JOBS:-8}

if ! command -v clang++ >/dev/null 2>&1; then
  if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
  export DEBIAN_FRONTEND=noninteractive
  "${sudo[@]}" apt-get update -qq
  "${sudo[@]}" apt-get install -y -qq --no-install-recommends clang >/dev/null
fi

build=build/fuzz
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" \
  -DCLIENT_SANITIZE=ON -DCLIENT_TESTS=OFF -DCLIENT_FUZZ=ON >/dev/null
targets=${FUZZ_TARGETS:-$(cd fuzz && ls fuzz_*.cpp | sed 's/\.cpp$//')}
# shellcheck disable=SC2086
cmake --build "$build" -j "$jobs" --target $targets

status=0
for target in $targets; do
  corpus="$build/corpus/$target"
  findings="$build/findings/$target"
  mkdir -p "$corpus" "$findings"
  # Seeds: the test descriptor sets, which are protocol-buffer bytes themselves.
  cp -n "$build/fuzz/${target}_descriptors/"*.pb "$corpus/" 2>/dev/null || true
  echo "fuzz: $target for ${seconds}s"
  if ! ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
      "$build/fuzz/$target" -max_total_time="$seconds" -max_len=4096 -timeout=10 -detect_leaks=0 \
      -artifact_prefix="$findings/" "$corpus" 2>"$findings/log.txt"; then
    echo "fuzz: $target found a problem; see $findings/"
    tail -n 40 "$findings/log.txt"
    status=1
  else
    tail -n 2 "$findings/log.txt"
  fi
done
exit $status
