#!/bin/sh
# Every log line reaches SysLog.log, with --quiet too. Usage: log_test.sh GAMECLIENT WORKDIR SCRIPTS
set -u
client=$1 work=$2 scripts=$3
rm -rf "$work" && mkdir -p "$work/data/persistent" || exit 1
log=$work/data/persistent/log/SysLog.log
# A damaged preferences file: the store's own error line.
printf '{damaged' >"$work/data/persistent/prefs.json"
"$client" --quiet --fast --frames 3 --data "$work/data" --script "$scripts/log_lines.lua" >"$work/stdout" 2>"$work/stderr"
rc=$?
fail() { echo "log test failed: $*"; echo "--- stderr"; cat "$work/stderr"; echo "--- SysLog.log"; cat "$log"; exit 1; }
[ $rc -eq 0 ] || fail "exit status $rc"
for line in "[Normal:" "[gameclient] started" "script info line" "script print	line" "[Warning:" "script warning line" \
    "script traceback line" "stack traceback" "handler failure line" "thread failure line" \
    "[Prefs]damaged preferences file" "[gameclient] stopped after 3 frames"; do
    grep -qF "$line" "$log" || fail "no '$line' in SysLog.log"
done
# Each line once: the front end's own lines are not copied again from the engine's logger.
[ "$(grep -cF '[gameclient] started' "$log")" -eq 1 ] || fail "the front end's line is written twice"
[ -s "$work/stderr" ] && fail "--quiet wrote to the terminal"
grep -qF "SysLog.log" "$work/stdout" || fail "the summary does not say where the log is"
echo "log test passed"
