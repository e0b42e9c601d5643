#!/usr/bin/env bash
# Installs what is missing, builds Release and runs the client's main job. Extra arguments go to the client.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DCLIENT_TESTS=OFF >/dev/null
cmake --build build/release -j "$(nproc)" --target gameclient
if [ $# -eq 0 ]; then
  set -- --seconds 3
fi
exec build/release/app/gameclient "$@"
