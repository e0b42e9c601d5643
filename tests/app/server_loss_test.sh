#!/bin/sh
# The main job with the game server dropping every session once the role has entered: the client
# notices, logs in again by itself and carries on in the game; the run ends cleanly.
# Usage: server_loss_test.sh SOURCE_ROOT BUILD WORKDIR
set -u
source=$1 build=$2 work=$3
fail() { echo "server loss test failed: $*"; cat "$work/out" 2>/dev/null; kill "$server" 2>/dev/null; exit 1; }
rm -rf "$work" && mkdir -p "$work" || exit 1
log="$work/data/persistent/log/SysLog.log"

"$build/tools/gameserver/gameserver" --port 0 --max-seconds 120 >"$work/server.out" 2>&1 &
server=$!
for _ in $(seq 100); do grep -q '^listening ' "$work/server.out" && break; sleep 0.1; done
address=$(sed -n 's/^listening //p' "$work/server.out")
[ -n "$address" ] || fail "the game server did not start"

MAIN_JOB_FULL_TIME=1 timeout 200 "$source/scripts/main-job.sh" "$build" "$source/content" 45 "$work/data" "$address" >"$work/out" 2>&1 &
job=$!
# Once the role is in the game again (the demo logs out once and in again), the server drops every
# session.
entered="[UI_Main_Panel] logged in again"
for _ in $(seq 600); do grep -qF "$entered" "$log" 2>/dev/null && break; sleep 0.1; done
grep -qF "$entered" "$log" || fail "the role did not enter again"
kill -USR1 "$server"
wait "$job" || fail "the job failed"
kill "$server" 2>/dev/null
wait "$server" 2>/dev/null
grep -q "^killed [1-9]" "$work/server.out" || fail "the server dropped no session"

at=$(grep -nF "$entered" "$log" | head -1 | cut -d: -f1)
for line in "重登开始" "游戏服务器重新验证成功" "重登结束" "[gameclient] stopped after"; do
    # The first such line after the one before ("等待自动重登开始" also holds "重登开始").
    n=$(awk -v at="$at" -v text="$line" 'NR > at && index($0, text) { print NR; exit }' "$log")
    [ -n "$n" ] || fail "no '$line' after the drop, in order"
    at=$n
done
echo "server loss test passed"
