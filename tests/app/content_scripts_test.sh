#!/bin/sh
# The demo content's game scripts, started in the game manager's order by the launcher's
# stand-in without a game server: each stage logs its line, in order, and the run ends cleanly.
# Usage: content_scripts_test.sh CLIENT WORKDIR SOURCE_ROOT
set -u
client=$1 work=$2 source=$3
fail() { echo "content scripts test failed: $*"; [ -f "$work/out" ] && cat "$work/out"; exit 1; }
rm -rf "$work" && mkdir -p "$work" || exit 1
sh "$source/scripts/stage-scripts.sh" "$source/content" "$work/package" || fail "staging"
timeout 120 "$client" --fast --frames 10 --data "$work/data" --package "$work/package" \
    --script "$source/scripts/start-game-scripts.lua" >"$work/out" 2>&1 || fail "the client exited with $?"
# The stage lines, in the order the game manager runs the files.
at=0
for stage in "[Main] game scripts started" "[PreLoad] modules loaded" \
             "[Game] OnInitOK: the game scripts are ready" "[EventManager] listening" \
             "[gameclient] stopped after 10 frames"; do
    line=$(grep -nF "$stage" "$work/out" | head -1 | cut -d: -f1)
    [ -n "$line" ] || fail "no line '$stage'"
    [ "$line" -gt "$at" ] || fail "'$stage' came before the stage ahead of it"
    at=$line
done
# The scripts use only the registered API: no script error reached the log (the panels'
# templates aside, which need the resource layer).
if grep -E "^(Exception|Error)" "$work/out" | grep -v "\[PanelManager\]name error"; then
    fail "an error was logged"
fi
grep -qF "[Main] game scripts started" "$work/data/persistent/log/SysLog.log" || fail "SysLog.log misses the stages"
echo "content scripts test passed"
