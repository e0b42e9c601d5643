#!/bin/sh
# The main job over the built tree: the content packed, the local game server started and stopped,
# the client through its path with the stages in order, a clean exit; a warm second run; content
# that does not pack, or a game server that refuses, ends the job with a message and a non-zero
# status.
# Usage: main_job_test.sh SOURCE_ROOT BUILD WORKDIR
set -u
source=$1 build=$2 work=$3
fail() { echo "main job test failed: $*"; cat "$work/out" 2>/dev/null; exit 1; }
rm -rf "$work" && mkdir -p "$work" || exit 1
job="$source/scripts/main-job.sh"

timeout 200 "$job" "$build" "$source/content" 2 "$work/data" >"$work/out" 2>&1 || fail "the job failed"
grep -q "^main job: game server 127.0.0.1:[0-9]" "$work/out" || fail "no local game server"
grep -qx "stopped" "$work/job/gameserver.out" || fail "the game server was not stopped"
grep -qF "main job: the last frame: $work/job/last-frame.png" "$work/out" && [ -s "$work/job/last-frame.png" ] ||
    fail "no capture of the last frame"
# Each stage of the path reached, in order, as the summary and the log show them.
at=0
for stage in "scripts started" "login panel" "account verified" "logged in" "role entered" "player data"; do
    grep -qE "^  $stage +[0-9.]+ s$" "$work/out" || fail "the summary has no time for '$stage'"
done
log="$work/data/persistent/log/SysLog.log"
for line in "[Main] game scripts started" "[PreLoad] modules loaded" "[Game] OnInitOK" "[EventManager] listening" \
            "[UI_Login_Panel] logging in as alice" "[UI_Login_Panel] account verified" \
            "[EnterGame] role entered" "[Player] logged in: role 2000101" \
            "[Player] data received: Alys, role 3, value 1 = 1200" "[gameclient] stopped after"; do
    n=$(grep -nF "$line" "$log" | head -1 | cut -d: -f1)
    [ -n "$n" ] && [ "$n" -gt "$at" ] || fail "'$line' missing or out of order"
    at=$n
done
if grep -E "^\[(Exception|Error)" "$log" | grep -v "\[PanelManager\]name error"; then
    fail "an error was logged (the panels' templates aside, which need the resource layer)"
fi
timeout 200 "$job" "$build" "$source/content" 1 "$work/data" >"$work/out" 2>&1 || fail "the second run failed"
grep -qE "^  role entered +[0-9.]+ s$" "$work/out" || fail "the second run did not enter the role"

# A game server that refuses: the client's connect attempts run out, the login fails with its
# retry box, and the job says so with a non-zero status instead of waiting.
"$job" "$build" "$source/content" 20 "$work/refused/data" 127.0.0.1:1 >"$work/out" 2>&1 && fail "a refused login passed"
grep -qF "main job: the role did not enter the game within 20 seconds (game server 127.0.0.1:1)" "$work/out" ||
    fail "no message for the refused login"
for line in "登录服务器连接失败" "登录验证失败"; do
    grep -qF "$line" "$work/refused/data/persistent/log/SysLog.log" || fail "the refused login did not log '$line'"
done

mkdir -p "$work/bad/b.vbdl" && : >"$work/bad/stray.txt"
"$job" "$build" "$work/bad" 1 "$work/badrun/data" >"$work/out" 2>&1 && fail "content that does not pack was run"
grep -qF "main job: the content '$work/bad' does not pack" "$work/out" || fail "no message for the bad content"
[ ! -e "$work/badrun/data/persistent/log/SysLog.log" ] || fail "the client ran on content that did not pack"
echo "main job test passed"
