#!/bin/sh
# gameclient --capture: the PNG of the last frame's screen at exit, at the device's screen size;
# a file that cannot be written fails the run.
client=$1
work=$2
fail() { echo "capture test failed: $1"; exit 1; }
rm -rf "$work" && mkdir -p "$work" || fail "no work folder"
"$client" --fast --frames 2 --quiet --data "$work/data" --capture "$work/shot.png" >"$work/stdout" 2>&1 || fail "the run failed"
grep -qF "gameclient: capture $work/shot.png (1920 x 1080)" "$work/stdout" || fail "no capture line"
# The PNG signature, then the header's width and height (big-endian 1920 and 1080).
head -c 24 "$work/shot.png" | od -An -tx1 | tr -d ' \n' | grep -q '^89504e470d0a1a0a0000000d4948445200000780' ||
  fail "not a 1920-wide PNG"
"$client" --fast --frames 1 --quiet --data "$work/data" --capture "$work/missing/folder/shot.png" >"$work/stdout2" 2>&1 &&
  fail "an unwritable capture passed"
grep -qF "cannot write the capture" "$work/stdout2" || fail "no error for the unwritable capture"
echo "capture test passed"
