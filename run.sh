#!/usr/bin/env bash
# Installs what is missing, builds Release (the client and the content packer) and runs the client's
# main job. Extra arguments go to the client; relative paths in them are taken from the folder you
# run this from. JOBS sets the number of build jobs (default: the number of processors).
set -euo pipefail
root="$(cd "$(dirname "$0")" && pwd)"
jobs="$("$root/scripts/build-jobs.sh")"
"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$root/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCLIENT_TESTS=OFF >/dev/null
cmake --build "$root/build/release" -j "$jobs" --target gameclient bundlepack content
if [ $# -eq 0 ]; then
  set -- --seconds 3
fi
# The resource server serves the packed content for the run and stops with it.
state="$root/build/release/resource-server"
RESOURCE_SERVER_URL="$("$root/scripts/resource-server.sh" start "$root/build/release/content/server" "$state")"
export RESOURCE_SERVER_URL
trap '"$root/scripts/resource-server.sh" stop "$state"' EXIT
"$root/build/release/app/gameclient" "$@"
