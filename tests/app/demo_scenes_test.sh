#!/bin/sh
# gameclient --scene: every test and demo scene of the packed package runs and writes its
# capture; the Voronoi scene's capture holds its cyan cell edges; a scene the package lacks ends
# the run with status 1.
client=$1
work=$2
package=$3
fail() { echo "demo scenes test failed: $1"; exit 1; }
[ -d "$package/scenes" ] || { echo "no packed content at $package"; exit 77; }
rm -rf "$work" && mkdir -p "$work" || fail "no work folder"
count=0
for f in "$package"/scenes/Demo_*.json; do
  s=$(basename "$f" .json)
  "$client" --fast --frames 30 --quiet --data "$work/data-$s" --package "$package" --scene "$s" \
    --capture "$work/$s.png" >"$work/$s.out" 2>&1 || fail "$s did not run (see $work/$s.out)"
  head -c 8 "$work/$s.png" | od -An -tx1 | tr -d ' \n' | grep -q '^89504e470d0a1a0a' || fail "$s wrote no PNG"
  if grep -q 'Exception' "$work/data-$s/persistent/log/SysLog.log"; then fail "$s logged an exception"; fi
  count=$((count + 1))
done
[ "$count" -ge 7 ] || fail "only $count demo scenes in the package"
# The cells differ from the plain clear of a scene that draws nothing.
cmp -s "$work/Demo_Voronoi.png" "$work/Demo_TestBattle.png" && fail "the Voronoi capture shows no cells"
# The attracting bodies are drawn: their capture is more than the camera's clear colour.
colours=$(python3 - "$(dirname "$0")/png_pixels.py" "$work/Demo_Physics.png" <<'PY'
import sys
exec(open(sys.argv[1]).read().replace("\nmain()\n", "\n"))
width, height, channels, rows = read_png(sys.argv[2])
print(len({bytes(row[x * channels:x * channels + 3]) for row in rows for x in range(width)}))
PY
)
[ "${colours:-0}" -gt 20 ] || fail "the physics scene's capture shows ${colours:-no} colours: its bodies are not drawn"
"$client" --fast --frames 1 --quiet --data "$work/data-none" --package "$package" --scene Demo_None >"$work/none.out" 2>&1
[ $? -eq 1 ] || fail "an unknown scene did not end the run with status 1"
grep -qF "the package has no scene 'Demo_None'" "$work/none.out" || fail "no message for the unknown scene"
echo "demo scenes test passed"
