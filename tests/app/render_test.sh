#!/bin/sh
# The screen drawn through OpenGL ES: a capture of a demo scene is the same in a second run and
# with --render (the screen drawn in every frame, read back at the end); a run that draws nothing
# makes no GL context, one that will capture makes it before its first frame; without a GL driver the client says which packages to install and runs on,
# its capture black.
client=$1
work=$2
package=$3
fail() { echo "render test failed: $1"; exit 1; }
[ -d "$package/scenes" ] || { echo "no packed content at $package"; exit 77; }
rm -rf "$work" && mkdir -p "$work" || fail "no work folder"
run() {
  name=$1
  shift
  "$client" --fast --frames 20 --quiet --data "$work/data-$name" --package "$package" --scene Demo_Water \
    --capture "$work/$name.png" "$@" >"$work/$name.out" 2>&1 || fail "the run '$name' failed (see $work/$name.out)"
}
run first
run second
run every --render
cmp -s "$work/first.png" "$work/second.png" || fail "two runs of one build captured different pixels"
cmp -s "$work/first.png" "$work/every.png" || fail "--render captured other pixels"
grep -q "\[Render\] OpenGL ES" "$work/data-first/persistent/log/SysLog.log" || fail "the driver was not named when the capture drew"
# Headless with nothing to draw (no capture, no window): the context is never made.
"$client" --fast --frames 20 --quiet --data "$work/data-idle" --package "$package" >"$work/idle.out" 2>&1 ||
  fail "the run without a capture failed (see $work/idle.out)"
[ -f "$work/data-idle/persistent/log/SysLog.log" ] || fail "the run without a capture wrote no log"
grep -q "\[Render\] OpenGL ES" "$work/data-idle/persistent/log/SysLog.log" && fail "a run that drew nothing made a GL context"
# A run that will capture makes its context before its first frame, not in the frame that first
# draws: here no frame runs and the capture's text never comes, and the context is made.
"$client" --frames 0 --quiet --data "$work/data-ahead" --package "$package" --capture-at "no such line" "$work/ahead.png" \
  >"$work/ahead.out" 2>&1 || fail "the run that captures nothing failed (see $work/ahead.out)"
grep -q "\[Render\] OpenGL ES" "$work/data-ahead/persistent/log/SysLog.log" ||
  fail "a run that will capture did not make its GL context before its first frame"
# No EGL vendor library: no context.
__EGL_VENDOR_LIBRARY_FILENAMES=/nonexistent/egl-vendor.json run nodriver
grep -qF "install the Debian packages libegl1 libgles2 libegl-mesa0 libgl1-mesa-dri" "$work/data-nodriver/persistent/log/SysLog.log" ||
  fail "no line naming the packages to install"
cmp -s "$work/first.png" "$work/nodriver.png" && fail "the capture without a driver shows the scene"
echo "render test passed"
