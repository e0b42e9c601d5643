#!/bin/sh
# gameclient --capture-audio: the mix of the run as a WAV file, exactly the samples of the frames'
# time, the same bytes on two runs; a file that cannot be written fails the run.
client=$1
work=$2
fail() { echo "capture audio test failed: $1"; exit 1; }
rm -rf "$work" && mkdir -p "$work" || fail "no work folder"
for run in 1 2; do
  "$client" --fast --fps 30 --frames 45 --data "$work/data" --capture-audio "$work/sound$run.wav" >"$work/stdout$run" 2>&1 ||
    fail "run $run failed"
  grep -qF "gameclient: sound $work/sound$run.wav (1.50 s)" "$work/stdout$run" || fail "no sound line in run $run"
done
grep -qF "[audio] OpenAL Soft" "$work/stdout1" || fail "the start-up does not name the mixer"
# 1.5 s at 48000 Hz, 16-bit stereo: 288000 bytes of data after the header.
size=$(wc -c <"$work/sound1.wav")
[ "$size" -ge 288044 ] && [ "$size" -lt 288200 ] || fail "the file holds $size bytes"
head -c 4 "$work/sound1.wav" | grep -q RIFF || fail "not a WAV file"
cmp -s "$work/sound1.wav" "$work/sound2.wav" || fail "two runs wrote different sound"
ls "$work"/*.part >/dev/null 2>&1 && fail "a temporary file was left"
"$client" --fast --frames 1 --quiet --data "$work/data" --capture-audio "$work/missing/folder/s.wav" >"$work/stdout3" 2>&1 &&
  fail "an unwritable capture passed"
grep -qF "the sound capture" "$work/stdout3" || fail "no error for the unwritable capture"
echo "capture audio test passed"
