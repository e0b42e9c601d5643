#!/usr/bin/env bash
# Installs what is missing, builds the Debug configuration with sanitizers and runs every test
# (every fuzz target among them, once over its seeds and fixtures; scripts/fuzz.sh fuzzes).
# JOBS sets the number of build and test jobs (default: the number of processors).
set -euo pipefail
root="$(cd "$(dirname "$0")" && pwd)"
jobs="$("$root/scripts/build-jobs.sh")"
"$root/scripts/install-deps.sh"
# Line tables only (-g1): the sanitizers' reports keep their files and lines, and the build is
# faster and a fraction of the size.
cmake -S "$root" -B "$root/build/test" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCLIENT_SANITIZE=ON -DCLIENT_TESTS=ON \
  -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DCMAKE_C_FLAGS_DEBUG=-g1 >/dev/null
cmake --build "$root/build/test" -j "$jobs"
exec ctest --test-dir "$root/build/test" --output-on-failure -j "$jobs" --timeout 300
