#!/bin/sh
# Scripts that never return are stopped. Usage: stop_test.sh CASE GAMECLIENT WORKDIR SCRIPTS
# The waits poll for a line the client writes, each bounded; nothing depends on timing otherwise.
set -u
case_name=$1 client=$2 work=$3 scripts=$4
rm -rf "$work" && mkdir -p "$work" || exit 1
data=$work/data
err=$work/stderr
log=$data/persistent/log/SysLog.log

pid=
fail() {
    [ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null
    echo "stop test failed: $*"; echo "--- stderr"; cat "$err"; echo "--- SysLog.log"; cat "$log" 2>/dev/null
    exit 1
}
# Waits (at most a minute) until FILE holds TEXT.
wait_for() {
    n=0
    until grep -qF "$2" "$1" 2>/dev/null; do
        n=$((n + 1))
        [ $n -gt 600 ] && fail "no '$2' in $1"
        sleep 0.1
    done
}
# Runs the client on SCRIPT until it has logged TEXT, sends each SIGNAL (after the first, once the
# client has said that the next one ends it), and checks that it exits with status EXPECT.
run_signalled() {
    script=$1 text=$2 expect=$3
    shift 3
    "$client" --data "$data" --script "$scripts/$script" >"$work/stdout" 2>"$err" &
    pid=$!
    wait_for "$err" "$text"
    first=yes
    for sig in "$@"; do
        [ $first = yes ] || wait_for "$err" "interrupt again to end at once"
        kill -"$sig" $pid
        first=no
    done
    wait $pid
    rc=$?
    [ $rc -eq "$expect" ] || fail "exit status $rc, not $expect"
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
    run_signalled loop.lua "looping" 3 INT
    grep -qF "loop.lua:3: interrupted" "$err" || fail "the script did not fail with 'interrupted'"
    ;;
frame_interrupt)
    run_signalled frame_loop.lua "looping in a frame" 0 INT
    grep -qF "interrupted" "$log" || fail "no interrupted update in the log"
    grep -qF "[gameclient] interrupted; quitting" "$log" || fail "the loop did not quit"
    grep -qF "gameclient: 1 frames" "$work/stdout" || fail "no summary of the one frame"
    ;;
between_frames)
    # An interrupt while each frame runs a script that returns: the run ends at the end of that
    # frame, cleanly, and no script is stopped.
    "$client" --fast --data "$data" --script "$scripts/busy_frames.lua" >"$work/stdout" 2>"$err" &
    pid=$!
    wait_for "$err" "busy frames"
    kill -INT $pid
    wait $pid
    rc=$?
    [ $rc -eq 0 ] || fail "exit status $rc, not 0"
    grep -qF "[gameclient] interrupted; quitting" "$log" || fail "the loop did not quit"
    grep -F ": interrupted" "$log" && fail "a script that returns was stopped"
    ;;
compiled_interrupt)
    # The first interrupt sets the hook, which the compiled loop never meets; 2 s later the
    # client ends itself, saying so.
    run_signalled compiled_loop.lua "looping compiled" 4 INT
    grep -qF "a stopped script is still running after 2 s" "$err" || fail "no word of the grace's end"
    grep -qF "a stopped script is still running after 2 s" "$log" || fail "the grace's end is not in the log"
    grep -qF "looping compiled" "$log" || fail "the log lost the script's line"
    ;;
compiled_seconds)
    "$client" --seconds 1 --quiet --data "$data" --script "$scripts/compiled_loop.lua" >"$work/stdout" 2>"$err"
    rc=$?
    [ $rc -eq 4 ] || fail "exit status $rc, not 4"
    grep -qF "the time limit has passed" "$err" || fail "no time-limit stop"
    grep -qF "a stopped script is still running after 2 s" "$log" || fail "the grace's end is not in the log"
    ;;
second_interrupt)
    run_signalled sleep.lua "sleeping" 130 INT INT
    grep -qF "sleeping" "$log" || fail "the log lost the script's line"
    ;;
terminate)
    run_signalled loop.lua "looping" 143 TERM
    grep -qF "looping" "$log" || fail "the log lost the script's line"
    ;;
*)
    fail "unknown case $case_name"
    ;;
esac
echo "stop test passed: $case_name"
