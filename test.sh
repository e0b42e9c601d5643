#!/usr/bin/env bash
# Installs what is missing, builds the Debug configuration with sanitizers and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
jobs=$(nproc)
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCLIENT_SANITIZE=ON -DCLIENT_TESTS=ON >/dev/null
cmake --build build/test -j "$jobs"
cd build/test
exec ctest --output-on-failure -j "$jobs" --timeout 300
