#!/bin/sh
# The screen's size. MODE flag: --window-size refuses a bad value with one line and status 2, and
# sizes the headless screen, which is 1920 x 1080 without it. MODE display, on a virtual 1280 x 800
# display: the default window is the largest 16:9 one that fits (1280 x 720), --window-size 800x450
# opens that size and its capture is that size, and a window resized with xdotool is the screen's
# size at the next frame, for scripts, the UI root's layout and its match, the UI camera and the
# capture, which equals a screenshot of the window. The display mode is skipped (77) when xvfb-run,
# xdotool, ImageMagick or python3 is missing; failed then where CI=true.
# Usage: window_size_test.sh flag|display CLIENT WORK SCRIPTS
if [ "$1" = inner ]; then
  shift
  inner=1
fi
mode=$1 client=$2 work=$3 scripts=$4
fail() { echo "window size test failed: $1"; cat "$work/stdout" 2>/dev/null; exit 1; }
. "$scripts/window_lib.sh"
log="$work/data/persistent/log/SysLog.log"
# A sanitised client: libdbus's global tables, which SDL leaves to the process's end, are no leak.
LSAN_OPTIONS="suppressions=$scripts/window_leaks.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
export LSAN_OPTIONS

if [ "$mode" = flag ]; then
  rm -rf "$work" && mkdir -p "$work" || fail "no work folder"
  refusal="gameclient: --window-size needs a size WxH, each side a whole number from 1 to 8192 (see --help)"
  for value in 0x450 800x0 800x x450 800 abc 800X450 -800x450 8193x100 100x8193 800x450x2 "800 x 450" ""; do
    "$client" --frames 1 --data "$work/data" --window-size "$value" >"$work/out" 2>"$work/err"
    rc=$?
    [ "$rc" = 2 ] || fail "--window-size '$value' exited with $rc, not 2"
    [ "$(cat "$work/err")" = "$refusal" ] || fail "--window-size '$value' said: $(cat "$work/err")"
    [ -s "$work/out" ] && fail "--window-size '$value' printed: $(cat "$work/out")"
  done
  "$client" --frames 1 --data "$work/data" --window-size >"$work/out" 2>"$work/err"
  [ $? = 2 ] && [ "$(cat "$work/err")" = "$refusal" ] || fail "--window-size without a value: $(cat "$work/err")"
  [ -d "$work/data" ] && fail "a refused size still set up the data folder"
  # Headless: the flag's size, else the default; scripts, the UI root and the capture alike.
  for case in "640x360:640 x 360, root 1334.0 x 750.4, match 0, aspect 1.78" \
              "1920x1080:1920 x 1080, root 1334.0 x 750.4, match 0, aspect 1.78" \
              "750x1334:750 x 1334, root 1334.0 x 2372.7, match 0, aspect 0.56"; do
    size=${case%%:*} seen=${case#*:}
    set -- --window-size "$size"
    [ "$size" = 1920x1080 ] && set --
    rm -rf "$work/data"
    "$client" --fast --frames 2 --data "$work/data" --script "$scripts/screen_probe.lua" "$@" \
      --capture "$work/capture.png" >"$work/stdout" 2>&1 || fail "the client failed at $size"
    grep -qF "[Probe] frame 1: screen $seen" "$log" || fail "scripts did not see $seen: $(grep -F '[Probe] frame' "$log")"
    grep -qF "gameclient: capture $work/capture.png (${size%x*} x ${size#*x})" "$work/stdout" ||
      fail "the capture is not $size"
  done
  echo "window size test passed"
  exit 0
fi

if [ -z "${inner:-}" ]; then
  need_tools "window size test" xvfb-run:xvfb xdotool:xdotool import:imagemagick compare:imagemagick python3:python3
  rm -rf "$work" && mkdir -p "$work" || fail "no work folder"
  exec xvfb-run -a -s "-screen 0 1280x800x24" sh "$0" inner "$mode" "$client" "$work" "$scripts"
fi

# Starts the client in a window with the probe (and the flags given); $window is its X window.
start() {
  rm -rf "$work/data" "$work/capture.png"
  "$client" --window --seconds 300 --data "$work/data" --script "$scripts/screen_probe.lua" \
    --capture "$work/capture.png" "$@" >"$work/stdout" 2>&1 &
  pid=$!
  wait_for "[Probe] ready"
  window=$(xdotool search --name '^gameclient$' | head -1)
  [ -n "$window" ] || fail "no window named gameclient"
}
# Closes the window as a window manager would; the client quits cleanly and writes its capture.
close() {
  python3 "$scripts/close_window.py" "$window" || fail "the window could not be asked to close"
  wait "$pid"
  rc=$?
  [ "$rc" = 0 ] || fail "the client exited with $rc after its window closed"
}
geometry() { xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: //p'; }
trap 'kill "$pid" 2>/dev/null' EXIT

# The default fits the display, its shape kept: 1920 x 1080 on 1280 x 800 is 1280 x 720.
start
[ "$(geometry)" = 1280x720 ] || fail "the default window is $(geometry) on a 1280 x 800 display"
grep -qF "[gameclient] a window of 1280 x 720 shows the screen" "$log" || fail "the log does not name the window's size"
grep -qF "[Probe] frame 1: screen 1280 x 720, root 1334.0 x 750.4, match 0, aspect 1.78" "$log" ||
  fail "scripts and the UI root do not see the window's size: $(grep -F '[Probe] frame' "$log")"

# Resized, the screen follows from the next frame on: the first frame after the resize's line
# sees the new size, and the taller shape flips the match to the width; then a wider one.
for case in "600 800:600 x 800, root 1334.0 x 1778.7, match 0, aspect 0.75" \
            "1200 400:1200 x 400, root 2250.0 x 750.0, match 1, aspect 3.00"; do
  set -- ${case%%:*}
  seen=${case#*:}
  xdotool windowsize "$window" "$1" "$2" || fail "xdotool could not resize the window"
  wait_for ": screen $seen"
  after=$(grep -F -e "[gameclient] the window was resized" -e "[Probe] frame" "$log" | grep -A1 -F "resized to $1 x $2;" | tail -1)
  echo "$after" | grep -qF ": screen $seen" || fail "the frame after the resize to $1 x $2 saw: $after"
done
import -window "$window" "$work/shot.png" || fail "no screenshot of the window"
close
[ "$(identify -format '%wx%h' "$work/capture.png")" = 1200x400 ] || fail "the capture is not the resized 1200 x 400"
differing=$(compare -metric AE -fuzz 1% "$work/shot.png" "$work/capture.png" null: 2>&1)
[ "$differing" = 0 ] || fail "$differing pixels of the resized window differ from the capture by more than 1%"

# --window-size opens exactly that size, and the capture is that size.
start --window-size 800x450
[ "$(geometry)" = 800x450 ] || fail "--window-size 800x450 opened $(geometry)"
grep -qF "[Probe] frame 1: screen 800 x 450," "$log" || fail "scripts do not see 800 x 450"
close
[ "$(identify -format '%wx%h' "$work/capture.png")" = 800x450 ] || fail "the capture is not 800 x 450"
trap - EXIT
echo "window size test passed"
