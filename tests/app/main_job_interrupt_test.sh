#!/bin/sh
# An interrupt of the main job (Ctrl-C) reaches the client and the servers: the job ends soon with
# status 130, the client stops cleanly, both servers are stopped, and no summary is printed.
# Usage: main_job_interrupt_test.sh SOURCE_ROOT BUILD WORKDIR
set -u
source=$1 build=$2 work=$3
fail() { echo "main job interrupt test failed: $*"; cat "$work/out" 2>/dev/null; kill -KILL "$job" 2>/dev/null; exit 1; }
rm -rf "$work" && mkdir -p "$work" || exit 1
log="$work/data/persistent/log/SysLog.log"
# A background job of this shell would ignore interrupts; the job takes them as from a terminal.
MAIN_JOB_FULL_TIME=1 env --default-signal=INT "$source/scripts/main-job.sh" "$build" "$source/content" 120 \
    "$work/data" >"$work/out" 2>&1 &
job=$!
for _ in $(seq 600); do grep -qF "Splash show:" "$log" 2>/dev/null && break; sleep 0.1; done
grep -qF "Splash show:" "$log" || fail "the client did not start"
kill -INT "$job"
# Bounded: the client stops at the end of its frame, then the servers.
for _ in $(seq 600); do kill -0 "$job" 2>/dev/null || break; sleep 0.1; done
kill -0 "$job" 2>/dev/null && fail "the job did not end within a minute of the interrupt"
wait "$job"
rc=$?
[ "$rc" -eq 130 ] || fail "exit status $rc, not 130"
tail -1 "$work/out" | grep -qF "main job: FAILED: interrupted" || fail "the last line does not say the job was interrupted"
grep -qF "main job: stages" "$work/out" && fail "a summary after the interrupt"
grep -qF "[gameclient] interrupted; quitting" "$log" || fail "the interrupt did not reach the client"
grep -qF "[gameclient] stopped after" "$log" || fail "the client did not stop cleanly"
grep -qx "stopped" "$work/data.job/gameserver.out" || fail "the game server was not stopped"
[ ! -e "$work/data.job/resource-server/nginx.pid" ] || fail "the resource server was not stopped"
echo "main job interrupt test passed"
