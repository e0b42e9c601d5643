#!/usr/bin/env bash
# Installs what is missing, builds the Debug configuration with sanitizers and runs every test,
# then builds the fuzz targets and runs each once over its inputs (scripts/fuzz.sh --check).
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
status=0
ctest --test-dir "$root/build/test" --output-on-failure -j "$jobs" --timeout 300 || status=$?
# Every fuzz target (a second build, with clang) run once over its seeds and fixtures.
JOBS="$jobs" "$root/scripts/fuzz.sh" --check || status=1
exit $status
