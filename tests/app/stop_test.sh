#!/bin/sh
# Scripts that never return are stopped. Usage: stop_test.sh CASE GAMECLIENT WORKDIR SCRIPTS
# The waits poll for a line the client writes, each bounded; nothing depends on timing otherwise.
set -u
case_name=$1 client=$2 work=$3 scripts=$4
rm -rf "$work" && mkdir -p "$work" || exit 1
data=$work/data
err=$work/stderr
log=$data/persistent/log/SysLog.log

fail() { echo "stop test failed: $*"; echo "--- stderr"; cat "$err"; echo "--- SysLog.log"; cat "$log" 2>/dev/null; exit 1; }
# Waits (at most a minute) until FILE holds TEXT.
wait_for() {
    n=0
    until grep -qF "$2" "$1" 2>/dev/null; do
        n=$((n + 1))
        [ $n -gt 600 ] && fail "no '$2' in $1"
        sleep 0.1
    done
}
start() {
    "$client" --data "$data" "$@" >"$work/stdout" 2>"$err" &
    pid=$!
}
finish() {
    wait $pid
    rc=$?
}

case $case_name in
seconds | fast_seconds)
    fast=; [ "$case_name" = fast_seconds ] && fast=--fast
    "$client" $fast --seconds 1 --quiet --data "$data" --script "$scripts/loop.lua" >"$work/stdout" 2>"$err"
    rc=$?
    [ $rc -eq 3 ] || fail "exit status $rc, not 3"
    grep -qF "stopped: the run's time (--seconds) is up" "$err" || fail "no time-limit error"
    grep -qF "stack traceback" "$err" || fail "no traceback"
    grep -qF "time (--seconds) is up" "$log" || fail "the error is not in the log"
    ;;
interrupt)
    start --script "$scripts/loop.lua"
    wait_for "$err" "looping"
    kill -INT $pid
    finish
    [ $rc -eq 3 ] || fail "exit status $rc, not 3"
    grep -qF "loop.lua:3: interrupted" "$err" || fail "the script did not fail with 'interrupted'"
    ;;
frame_interrupt)
    start --script "$scripts/frame_loop.lua"
    wait_for "$err" "looping in a frame"
    kill -INT $pid
    finish
    [ $rc -eq 0 ] || fail "exit status $rc, not 0"
    grep -qF "interrupted" "$log" || fail "no interrupted update in the log"
    grep -qF "[gameclient] interrupted; quitting" "$log" || fail "the loop did not quit"
    grep -qF "gameclient: 1 frames" "$work/stdout" || fail "no summary of the one frame"
    ;;
second_interrupt)
    start --script "$scripts/sleep.lua"
    wait_for "$err" "sleeping"
    kill -INT $pid
    wait_for "$err" "interrupt again to end at once"
    kill -INT $pid
    finish
    [ $rc -eq 130 ] || fail "exit status $rc, not 130"
    grep -qF "sleeping" "$log" || fail "the log lost the script's line"
    ;;
terminate)
    start --script "$scripts/loop.lua"
    wait_for "$err" "looping"
    kill -TERM $pid
    finish
    [ $rc -eq 143 ] || fail "exit status $rc, not 143"
    grep -qF "looping" "$log" || fail "the log lost the script's line"
    ;;
*)
    fail "unknown case $case_name"
    ;;
esac
echo "stop test passed: $case_name"
