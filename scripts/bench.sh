#!/usr/bin/env bash
# Builds the benchmarks in Release (build/bench) and runs every program of bench/ into one JSON
# file, in Google Benchmark's own format: the first program's "context" and every program's
# "benchmarks", each result carrying the "program" it came from. The tables and the programs'
# comparison lines go to the terminal as they run.
# Usage: scripts/bench.sh [OUTPUT] [BENCHMARK-FLAG...]
#   OUTPUT           the JSON file (default build/bench/bench.json)
#   BENCHMARK-FLAG   passed to every program, for example --benchmark_min_time=0.1
# JOBS sets the number of build jobs (default: the number of processors). Exits non-zero when a
# program fails (the others still run).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="$root/build/bench/bench.json"
if [ $# -gt 0 ] && [ "${1#--}" = "$1" ]; then
  out="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
  shift
fi
jobs="$("$root/scripts/build-jobs.sh")"
"$root/scripts/install-deps.sh"
build="$root/build/bench"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCLIENT_TESTS=OFF -DCLIENT_BENCH=ON >/dev/null
"$root/scripts/build.sh" "$build" "$jobs"
parts="$build/bench-results"
rm -rf "$parts" && mkdir -p "$parts"
status=0
for source in "$root"/bench/*.cpp; do
  name="$(basename "$source" .cpp)"
  echo "bench: $name"
  if ! "$build/bench/$name" --benchmark_out="$parts/$name.json" --benchmark_out_format=json "$@"; then
    echo "bench: $name failed" >&2
    status=1
  fi
done
cmake -DPARTS="$parts" -DOUTPUT="$out" -P "$root/scripts/bench-merge.cmake"
echo "bench: the results of every program are in $out"
exit "$status"
