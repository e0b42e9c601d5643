#!/usr/bin/env bash
# Runs each test and demo scene the package ships ("Demo_*") in the client for a few seconds of
# frames and writes its capture. Usage: scripts/demo-scenes.sh [BUILD-DIR] [OUTPUT-DIR] [SCENE...]
#   BUILD-DIR   a build with the client and the packed content (default build/release)
#   OUTPUT-DIR  where the captures and each scene's data folder go (default BUILD-DIR/demo-scenes)
#   SCENE       only these scenes (default: every Demo_* scene of the package)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build/release}"
out="${2:-$build/demo-scenes}"
shift $(( $# > 2 ? 2 : $# ))
client="$build/app/gameclient"
package="$build/content/package"
[ -x "$client" ] || { echo "demo-scenes: no client at $client (build it first)" >&2; exit 1; }
[ -d "$package/scenes" ] || { echo "demo-scenes: no packed content at $package" >&2; exit 1; }
scenes=("$@")
if [ ${#scenes[@]} -eq 0 ]; then
  for f in "$package"/scenes/Demo_*.json; do scenes+=("$(basename "$f" .json)"); done
fi
mkdir -p "$out"
status=0
for s in "${scenes[@]}"; do
  if "$client" --data "$out/data-$s" --package "$package" --scene "$s" --fast --frames 90 --quiet \
       --capture "$out/$s.png" >"$out/$s.log" 2>&1; then
    echo "demo-scenes: $s -> $out/$s.png"
  else
    echo "demo-scenes: $s failed (see $out/$s.log)" >&2
    status=1
  fi
done
exit $status
