#!/bin/sh
# gameclient --window under a virtual X display: a real X click on a button in the window reaches
# the button's handler, typed text and Backspace reach the focused text field, Escape is the back key, a screenshot of the window equals the client's
# capture of the same frame (every channel of every pixel within 1%, about 2 of 255 levels), and
# closing the window quits the client cleanly. Without a display --window exits with status 2.
# Skipped (77) when xvfb-run, xdotool, ImageMagick or python3 is missing; failed then where CI=true.
if [ "$1" = inner ]; then
  shift
  inner=1
fi
client=$1
work=$2
scripts=$3
fail() { echo "window test failed: $1"; cat "$work/stdout" 2>/dev/null; exit 1; }
. "$scripts/window_lib.sh"

if [ -z "${inner:-}" ]; then
  need_tools "window test" xvfb-run:xvfb xdotool:xdotool import:imagemagick compare:imagemagick python3:python3
  rm -rf "$work" && mkdir -p "$work" || fail "no work folder"
  env -u DISPLAY -u WAYLAND_DISPLAY "$client" --window --frames 1 --data "$work/data" >"$work/stdout" 2>&1
  rc=$?
  [ "$rc" = 2 ] || fail "--window without a display exited with $rc, not 2"
  grep -qF "gameclient: --window: there is no display" "$work/stdout" || fail "no message naming the missing display"
  rm -rf "$work/data"
  exec xvfb-run -a -s "-screen 0 1920x1080x24" sh "$0" inner "$client" "$work" "$scripts"
fi

log="$work/data/persistent/log/SysLog.log"
# A sanitised client: libdbus's global tables, which SDL leaves to the process's end, are no leak.
LSAN_OPTIONS="suppressions=$scripts/window_leaks.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
export LSAN_OPTIONS
"$client" --window --seconds 300 --data "$work/data" --script "$scripts/window_probe.lua" \
  --capture "$work/capture.png" >"$work/stdout" 2>&1 &
pid=$!
trap 'kill "$pid" 2>/dev/null' EXIT
wait_for "[Probe] window ready"
window=$(xdotool search --name '^gameclient$' | head -1)
[ -n "$window" ] || fail "no window named gameclient"
geometry=$(xdotool getwindowgeometry "$window")
echo "$geometry" | grep -qF "Geometry: 1920x1080" || fail "the window is not the screen's 1920 x 1080: $geometry"
# Typed text reaches the focused field, with its editing keys.
xdotool mousemove --window "$window" 1360 340 click 1 || fail "xdotool could not click"
xdotool type --delay 50 "hex" || fail "xdotool could not type"
wait_for "[Probe] field text: hex"
# "hey" only where Backspace took the x away.
xdotool key BackSpace type "y" || fail "xdotool could not press BackSpace"
wait_for "[Probe] field text: hey"
# The button's centre, 560 740 from the bottom left, is 340 from the window's top.
xdotool mousemove --window "$window" 560 340 click 1 || fail "xdotool could not click"
wait_for "[Probe] button clicked"
wait_for "[Probe] screen settled"
import -window "$window" "$work/shot.png" || fail "no screenshot of the window"
xdotool key Escape || fail "xdotool could not press Escape"
wait_for "[Probe] back key"
python3 "$scripts/close_window.py" "$window" || fail "the window could not be asked to close"
wait "$pid"
rc=$?
trap - EXIT
[ "$rc" = 0 ] || fail "the client exited with $rc after its window closed"
grep -qF "[gameclient] the window was closed; quitting" "$log" && grep -qF "[Application]Quit" "$log" ||
  fail "the closed window did not quit as the phone's quit does"
[ -f "$work/capture.png" ] || fail "no capture"
pixel=$(convert "$work/shot.png" -crop 1x1+560+340 -depth 8 txt:- | tail -1)
echo "$pixel" | grep -qF "#00FF00" || fail "the clicked button is not green in the window: $pixel"
size=$(identify -format '%wx%h' "$work/shot.png")
[ "$size" = 1920x1080 ] || fail "the screenshot is $size"
differing=$(compare -metric AE -fuzz 1% "$work/shot.png" "$work/capture.png" null: 2>&1)
[ "$differing" = 0 ] || fail "$differing pixels of the window differ from the capture by more than 1%"
echo "window test passed"
