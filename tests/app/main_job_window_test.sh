#!/bin/sh
# The main job with the client in a window (MAIN_JOB_WINDOW=1, as ./run.sh --window runs it) on a
# virtual X display: the window opens at the screen's size and the demo's path runs to its end,
# the role in the game again after its logout. With MODE closed, the window is closed as a window
# manager's close button does once the role has entered the game: the client quits, and the job
# fails saying so. Skipped (77) without xvfb-run (and, to close the window, xdotool and python3); failed
# then where CI=true.
# Usage: main_job_window_test.sh SOURCE_ROOT BUILD WORKDIR [closed]
set -u
if [ "$1" = inner ]; then
  shift
  inner=1
fi
source=$1 build=$2 work=$3 mode=${4:-}
fail() { echo "main job window test failed: $*"; cat "$work/out" 2>/dev/null; exit 1; }
log="$work/data/persistent/log/SysLog.log"
# A sanitised client: libdbus's global tables, which SDL leaves to the process's end, are no leak.
LSAN_OPTIONS="suppressions=$source/tests/app/window_leaks.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
export LSAN_OPTIONS

if [ -n "${inner:-}" ]; then
  # On the virtual display: the job in the background, its window closed once the role is in.
  MAIN_JOB_WINDOW=1 bash "$source/scripts/main-job.sh" "$build" "$source/content" 150 "$work/data" >"$work/out" 2>&1 &
  job=$!
  n=0
  until grep -qF "[EnterGame] role entered" "$log" 2>/dev/null; do
    kill -0 "$job" 2>/dev/null || fail "the job ended before the role entered the game"
    n=$((n + 1))
    [ "$n" -le 600 ] || { kill "$job"; fail "the role did not enter the game in 120 s"; }
    sleep 0.2
  done
  window=$(xdotool search --name '^gameclient$' | head -1)
  [ -n "$window" ] || { kill "$job"; fail "no window named gameclient"; }
  python3 "$source/tests/app/close_window.py" "$window" || { kill "$job"; fail "the window could not be asked to close"; }
  wait "$job" && fail "the job passed with its window closed"
  grep -qF "[gameclient] the window was closed; quitting" "$log" || fail "the client did not see its window closed"
  tail -1 "$work/out" | grep -qE "^main job: FAILED: the window was closed before the job's end \(the last stage reached: [a-z ]+\)$" ||
    fail "the last line does not say the window was closed"
  echo "main job window closed test passed"
  exit 0
fi

tools="xvfb-run:xvfb"
[ "$mode" = closed ] && tools="$tools xdotool:xdotool python3:python3"
. "$source/tests/app/window_lib.sh"
need_tools "main job window test" $tools
rm -rf "$work" && mkdir -p "$work" || exit 1
if [ "$mode" = closed ]; then
  exec xvfb-run -a -s "-screen 0 1920x1080x24" sh "$0" inner "$source" "$build" "$work" closed
fi
MAIN_JOB_WINDOW=1 xvfb-run -a -s "-screen 0 1920x1080x24" bash "$source/scripts/main-job.sh" "$build" "$source/content" 150 "$work/data" \
  >"$work/out" 2>&1 || fail "the job failed"
grep -qF "[gameclient] a window of 1920 x 1080 shows the screen" "$log" || fail "no window was opened"
grep -qF "[UI_Main_Panel] logged in again" "$log" || fail "the demo's path did not reach its end"
tail -1 "$work/out" | grep -qE "^main job: OK " || fail "the last line is not the verdict"
echo "main job window test passed"
