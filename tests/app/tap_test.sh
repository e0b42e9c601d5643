#!/bin/sh
# gameclient --tap-at: a log line with the text and a screen point becomes a touch there that
# begins in the next frame and ends in the one after, as the script's input reads it; a line
# without a point taps nothing and says so.
client=$1
work=$2
fail() { echo "tap test failed: $1"; cat "$work/stdout" 2>/dev/null; exit 1; }
rm -rf "$work" && mkdir -p "$work" || fail "no work folder"
cat >"$work/probe.lua" <<'LUA'
local n = 0
local Input = ZarvoEngine.Input
UpdateBeat:Add(function()
    n = n + 1
    if n == 2 then Debug.Log("[Probe] tap here 120.5 340") end
    if n == 5 then Debug.Log("[Probe] tap here nowhere") end
    for i = 0, Input.touchCount - 1 do
        local t = Input.GetTouch(i)
        Debug.Log(string.format("[Probe] frame %d: finger %d at %g %g, phase %d", n, t.fingerId, t.position.x,
            t.position.y, t.phase))
    end
end)
LUA
"$client" --fast --frames 8 --data "$work/data" --script "$work/probe.lua" --tap-at "[Probe] tap here" \
  >"$work/stdout" 2>&1 || fail "the run failed"
log="$work/data/persistent/log/SysLog.log"
grep -qF "[gameclient] tap at 120.5 340" "$log" || fail "no tap logged"
# Began (0) in frame 3, ended (3) in frame 4, and no touch in any other frame.
[ "$(grep -c '\[Probe\] frame' "$log")" = 2 ] || fail "not two frames with a touch: $(grep '\[Probe\] frame' "$log")"
grep -qF "[Probe] frame 3: finger 0 at 120.5 340, phase 0" "$log" || fail "the touch did not begin in frame 3"
grep -qF "[Probe] frame 4: finger 0 at 120.5 340, phase 3" "$log" || fail "the touch did not end in frame 4"
grep -qF "[gameclient] a tap line names no screen point" "$log" || fail "no warning for a line without a point"
"$client" --tap-at >"$work/stdout2" 2>&1 && fail "a missing text passed"
grep -qF -- "--tap-at needs a text" "$work/stdout2" || fail "no error for the missing text"
echo "tap test passed"
