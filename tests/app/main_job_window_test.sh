#!/bin/sh
# The main job with the client in a window (MAIN_JOB_WINDOW=1, as ./run.sh --window runs it) on a
# virtual X display: the window opens at the screen's size and the demo's path runs to its end,
# the role in the game again after its logout. Skipped (77) without xvfb-run; failed then where
# CI=true.
# Usage: main_job_window_test.sh SOURCE_ROOT BUILD WORKDIR
set -u
source=$1 build=$2 work=$3
fail() { echo "main job window test failed: $*"; cat "$work/out" 2>/dev/null; exit 1; }
if ! command -v xvfb-run >/dev/null 2>&1; then
  [ "${CI:-}" = true ] && fail "xvfb-run is required where CI=true (Debian's xvfb)"
  echo "main job window test skipped: xvfb-run is missing (Debian's xvfb; scripts/install-deps.sh installs it)"
  exit 77
fi
rm -rf "$work" && mkdir -p "$work" || exit 1
# A sanitised client: libdbus's global tables, which SDL leaves to the process's end, are no leak.
LSAN_OPTIONS="suppressions=$source/tests/app/window_leaks.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}" MAIN_JOB_WINDOW=1 \
  xvfb-run -a -s "-screen 0 1920x1080x24" bash "$source/scripts/main-job.sh" "$build" "$source/content" 150 "$work/data" \
  >"$work/out" 2>&1 || fail "the job failed"
log="$work/data/persistent/log/SysLog.log"
grep -qF "[gameclient] a window of 1920 x 1080 shows the screen" "$log" || fail "no window was opened"
grep -qF "[UI_Main_Panel] logged in again" "$log" || fail "the demo's path did not reach its end"
echo "main job window test passed"
