#!/bin/sh
# gameclient --counts-at: what is alive, logged after every frame that logged the text (twice for
# a text logged in two frames), and not for the counts' own line.
client=$1
work=$2
fail() { echo "counts test failed: $1"; exit 1; }
rm -rf "$work" && mkdir -p "$work" || fail "no work folder"
cat >"$work/probe.lua" <<'LUA'
local n = 0
UpdateBeat:Add(function()
    n = n + 1
    if n == 2 or n == 4 then Debug.Log("[Probe] here " .. n) end
end)
LUA
"$client" --fast --frames 6 --quiet --data "$work/data" --script "$work/probe.lua" --counts-at "[Probe] here" \
  >"$work/stdout" 2>&1 || fail "the run failed"
log="$work/data/persistent/log/SysLog.log"
[ "$(grep -c 'counts at \[Probe\] here: objects [0-9]*, bundles [0-9]*, pools [0-9]*, pooled objects [0-9]*, render textures out [0-9]*, bundles awaiting removal [0-9]*, sound sources [0-9]*$' "$log")" = 2 ] ||
  fail "not two count lines: $(grep 'counts at' "$log")"
"$client" --counts-at >"$work/stdout2" 2>&1 && fail "a missing text passed"
grep -qF -- "--counts-at needs a text" "$work/stdout2" || fail "no error for the missing text"
echo "counts test passed"
