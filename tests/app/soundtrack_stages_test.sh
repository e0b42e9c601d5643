#!/bin/sh
# The main job's soundtrack by stage (scripts/soundtrack-stages.py): each "[Tour] ..." line's stage
# is placed in the soundtrack from the audio system's start, not the log's first line; a town, a
# battle and a dialogue with sound pass, and a silent dialogue fails naming it.
# Usage: soundtrack_stages_test.sh SOURCE_ROOT WORKDIR
set -u
source=$1 work=$2
fail() { echo "soundtrack stages test failed: $*"; cat "$work/out" 2>/dev/null; exit 1; }
rm -rf "$work" && mkdir -p "$work" || exit 1
command -v python3 >/dev/null || { echo "soundtrack stages test skipped: no python3"; exit 77; }

# A soundtrack of 7 s, 48000 Hz stereo: a tone in each second listed, silence elsewhere.
wav() {  # FILE SECONDS...
    python3 - "$@" <<'PY'
import math, struct, sys, wave
out, loud = sys.argv[1], {int(s) for s in sys.argv[2:]}
with wave.open(out, "wb") as w:
    w.setnchannels(2); w.setsampwidth(2); w.setframerate(48000)
    frames = bytearray()
    for i in range(7 * 48000):
        v = int(8000 * math.sin(2 * math.pi * 440 * i / 48000)) if i // 48000 in loud else 0
        frames += struct.pack("<hh", v, v)
    w.writeframes(bytes(frames))
PY
}
# The log: its first line a second before the audio system starts (at 12:00:01), then the tour's
# stages: the town from 1 s into the soundtrack, the battle from 2 s, the dialogue from 4 to 5 s.
cat >"$work/log" <<'LOG'
[Normal:2026/12/31 12:00:00.0000][gameclient] started
[Normal:2026/12/31 12:00:01.0000][audio] OpenAL Soft (1.1 ALSOFT 1.19.1): the mix is rendered with the frames (loopback device, 48000 Hz stereo)
[Normal:2026/12/31 12:00:02.0000][Tour] town entered
[Normal:2026/12/31 12:00:02.5000][gameclient] frames of [Tour] town entered: 15, mean 0.30 ms, p99 0.50 ms, slowest 0.50 ms
[Normal:2026/12/31 12:00:03.0000][Tour] guild hall entered
[Normal:2026/12/31 12:00:03.0000][Tour] battle formed
[Normal:2026/12/31 12:00:05.0000][Tour] dialogue: Alys: Is that all you have?
[Normal:2026/12/31 12:00:06.0000][Tour] dialogue ended
[Normal:2026/12/31 12:00:06.0000][Tour] battle ended
LOG
script="$source/scripts/soundtrack-stages.py"

wav "$work/heard.wav" 1 2 3 4 || fail "cannot write the test soundtrack"
python3 "$script" "$work/heard.wav" "$work/log" >"$work/out" 2>&1 || fail "a soundtrack heard in every stage failed"
grep -qE "^  town entered +1\.000 s +1\.000 s +-1[0-9]\.[0-9] dBFS$" "$work/out" || fail "the town is not placed at 1 s for 1 s"
grep -qE "^  guild hall entered +2\.000 s +0\.000 s +-$" "$work/out" || fail "a stage without frames is not shown as such"
grep -qE "^  dialogue: Alys: Is that all you have\? +4\.000 s +1\.000 s +-1[0-9]\.[0-9] dBFS$" "$work/out" ||
    fail "the dialogue is not placed at 4 s"
grep -qE "^  battle ended +5\.000 s +2\.000 s +silent$" "$work/out" || fail "the last stage does not run to the end"
grep -qF "[gameclient]" "$work/out" && fail "the client's own lines began a stage"
grep -qE "^main job: the soundtrack \(7\.00 s\) is heard in the town -1[0-9]\.[0-9] dBFS, the battle -1[0-9]\.[0-9] dBFS, the dialogue -1[0-9]\.[0-9] dBFS$" "$work/out" ||
    fail "the heard stretches are not named"

# The dialogue's second silent (the town's and the battle's sound as before): it fails, naming it.
wav "$work/mute.wav" 1 2 3 || fail "cannot write the test soundtrack"
python3 "$script" "$work/mute.wav" "$work/log" >"$work/out" 2>&1 && fail "a silent dialogue passed"
grep -qxF "main job: the soundtrack is silent in the dialogue (silent from 4.000 to 5.000 s)" "$work/out" ||
    fail "the silent dialogue is not named"
grep -q "silent in the town\|silent in the battle" "$work/out" && fail "a stage with sound was called silent"

# A soundtrack that cannot be read is an error of its own, not silence.
printf 'RIFF' >"$work/cut.wav"
python3 "$script" "$work/cut.wav" "$work/log" >"$work/out" 2>&1
[ $? -eq 2 ] || fail "a damaged soundtrack did not exit 2"
grep -q "^soundtrack-stages: " "$work/out" || fail "a damaged soundtrack is not reported"
echo "soundtrack stages test passed"
