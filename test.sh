#!/usr/bin/env bash
# Installs what is missing, builds the Debug configuration with sanitizers and runs every test
# (every fuzz target among them, once over its seeds and fixtures; scripts/fuzz.sh fuzzes). The
# build shows how far it is; the compiler's full output goes to build/test/build.log (shown when
# the build fails). JOBS sets the number of build and test jobs (default: the number of processors).
set -euo pipefail
root="$(cd "$(dirname "$0")" && pwd)"
jobs="$("$root/scripts/build-jobs.sh")"
"$root/scripts/install-deps.sh"
# Line tables only (-g1): the sanitizers' reports keep their files and lines, and the build is
# faster and a fraction of the size.
cmake -S "$root" -B "$root/build/test" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCLIENT_SANITIZE=ON -DCLIENT_TESTS=ON \
  -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DCMAKE_C_FLAGS_DEBUG=-g1 >/dev/null
"$root/scripts/build.sh" "$root/build/test" "$jobs"
exec ctest --test-dir "$root/build/test" --output-on-failure -j "$jobs" --timeout 300
