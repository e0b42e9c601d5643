#!/bin/sh
# gameclient --scene: every test and demo scene of the packed package runs and writes its
# capture, which shows more than the camera's clear; the Voronoi scene's capture holds its cyan
# cell edges; the test battle forms both sides of its set-up and the dialogue test previews its
# actor; a scene the package lacks ends the run with status 1.
client=$1
work=$2
package=$3
fail() { echo "demo scenes test failed: $1"; exit 1; }
[ -d "$package/scenes" ] || { echo "no packed content at $package"; exit 77; }
rm -rf "$work" && mkdir -p "$work" || fail "no work folder"
count=0
for f in "$package"/scenes/Demo_*.json; do
  s=$(basename "$f" .json)
  "$client" --fast --frames 90 --window-size 480x270 --quiet --data "$work/data-$s" --package "$package" --scene "$s" \
    --capture "$work/$s.png" >"$work/$s.out" 2>&1 || fail "$s did not run (see $work/$s.out)"
  head -c 8 "$work/$s.png" | od -An -tx1 | tr -d ' \n' | grep -q '^89504e470d0a1a0a' || fail "$s wrote no PNG"
  if grep -q 'Exception' "$work/data-$s/persistent/log/SysLog.log"; then fail "$s logged an exception"; fi
  count=$((count + 1))
done
[ "$count" -ge 7 ] || fail "only $count demo scenes in the package"
# The colours of a capture, and how many of its pixels are cyan.
colours() {
  python3 - "$(dirname "$0")/png_pixels.py" "$1" <<'PY'
import sys
exec(open(sys.argv[1]).read().replace("\nmain()\n", "\n"))
width, height, channels, rows = read_png(sys.argv[2])
pixels = [bytes(row[x * channels:x * channels + 3]) for row in rows for x in range(width)]
print(len(set(pixels)), pixels.count(bytes([0, 255, 255])))
PY
}
# Each scene draws its subject over the clear; the lit and textured ones in many shades.
for case in Demo_Voronoi:2 Demo_VoronoiMoving:2 Demo_Sphere:20 Demo_Physics:20 Demo_Water:20 \
            Demo_TestBattle:20 Demo_Dialogue:20; do
  s=${case%%:*} least=${case#*:}
  set -- $(colours "$work/$s.png")
  [ "${1:-0}" -ge "$least" ] || fail "the capture of $s shows ${1:-no} colours: its subject is not drawn"
  case $s in Demo_Voronoi*) [ "${2:-0}" -gt 100 ] || fail "the capture of $s shows no cyan cell edges" ;; esac
done
# The scripts set the test scenes going: both sides of the battle's set-up (a trainer and a
# critter for the player, a trainer and two critters for the enemy), the dialogue's unit by name.
log() { cat "$work/data-$1/persistent/log/SysLog.log"; }
log Demo_TestBattle | grep -qF "[TestScenes] test battle formed: 5 actors" || fail "the test battle's sides were not formed"
log Demo_Dialogue | grep -qF "[TestScenes] dialogue 1 with Sproutling" || fail "the dialogue test played no dialogue"
"$client" --fast --frames 1 --quiet --data "$work/data-none" --package "$package" --scene Demo_None >"$work/none.out" 2>&1
[ $? -eq 1 ] || fail "an unknown scene did not end the run with status 1"
grep -qF "the package has no scene 'Demo_None'" "$work/none.out" || fail "no message for the unknown scene"
echo "demo scenes test passed"
