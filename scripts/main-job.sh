#!/usr/bin/env bash
# The client's main job over a built tree, for ./run.sh and the end-to-end tests: packs the
# content (the resource server's folder and a first install's package), starts the resource server
# (nginx) and the local game server on free loopback ports (the game server unless one is given),
# runs the client through its own start-up path (logo, resource update, game scripts, login, role,
# the demo's tour of the game, logout and login again)
# until its outcome is on the screen or its time is up, stops the servers and prints each stage
# reached with its time since the client started.
# Usage: scripts/main-job.sh BUILD CONTENT SECONDS DATA [GAME_SERVER]
#   BUILD        a build folder with gameclient, bundlepack and gameserver built
#   CONTENT      the content folder to pack
#   SECONDS      the longest the client runs
#   DATA         the client's data folder (kept: a second run starts warm); the job's own files
#                go beside it, into DATA.job, so every data folder has its own
#   GAME_SERVER  HOST:PORT of a running game server; empty starts tools/gameserver
# The client is stopped 2 seconds after the outcome shows (the demo's role in the game again after
# its logout, a box on the screen, the update's forced-update notice, a script's error), or after
# SECONDS; closing its window (MAIN_JOB_WINDOW=1) ends it at once.
# Environment: MAIN_JOB_AFTER_PACK, when set, is run with the packed server folder as its argument
# before the servers start (the tests use it to damage a bundle); MAIN_JOB_FULL_TIME=1 runs the
# client for the whole SECONDS whatever the outcome; MAIN_JOB_WINDOW=1 shows the client in a window
# on the desktop (gameclient --window). Each frame outside loading screens is held to 33 ms of the
# client's work (MAIN_JOB_FRAME_BUDGET_MS sets another budget); a debug build's frames are only
# reported against it, unless MAIN_JOB_FRAME_BUDGET_MS is given.
# The last line is the verdict: "main job: OK (...)" or "main job: FAILED: <cause>".
# Exit status: 0 when every stage was reached (with content whose scripts log the demo's last line,
# "[UI_Main_Panel] logged in again", every stage of its tour, the logout and the second login;
# with other content the role entered), no error was logged on the way and the client stopped
# cleanly; 1 when the content does not pack, a server cannot be started, the resources were not
# brought up to date (the client's version outside the server list's window among the causes), a
# stage was not reached (a box on the screen, a failed login), a script failed or an error was
# logged, the window was closed, the client fails or does not stop in time, the tour's town,
# battle or dialogue is silent in the soundtrack, or a frame outside loading screens went over its
# budget; 130 (143) when the job is interrupted
# (terminated): the client and the servers are stopped.
set -uo pipefail
build="$1" content="$2" seconds="$3" data="$4" game_server="${5:-}"
root="$(cd "$(dirname "$0")/.." && pwd)"
mkdir -p "$data" && data="$(cd "$data" && pwd)" && content="$(cd "$content" && pwd)" || exit 1
# The packed content, the package, the servers' output and the run's captures, beside the data
# folder and named after it, so runs with their own data folders never share them.
work="$data.job"
mkdir -p "$work" || exit 1

fail() { echo "main job: FAILED: $*" >&2; exit 1; }
# The packer's first error (else the output's last line), for the job's last line; the whole
# output is printed above it.
pack_error() {
  { grep '^bundlepack: ' "$work/pack.out" | grep -v '^bundlepack: warning' | sed 's/^bundlepack: //'
    tail -1 "$work/pack.out"; } | head -1
}

server_pid=""
resource_state=""
stop_server() {
  if [ -n "$server_pid" ] && kill -0 "$server_pid" 2>/dev/null; then
    kill -TERM "$server_pid" 2>/dev/null
    wait "$server_pid" 2>/dev/null
  fi
  server_pid=""
  if [ -n "$resource_state" ]; then
    "$root/scripts/resource-server.sh" stop "$resource_state" >/dev/null 2>&1
    resource_state=""
  fi
}
trap stop_server EXIT

# The error entries of a log: a line "[Error:...]" or "[Exception:...]" with the lines of its message
# after it; a script's error is one whose message holds its traceback ("stack traceback:").
# Usage: log_errors LOG MODE [LAST], where MODE is
#   script  succeeds when a script's error is in the log
#   first   prints the first script error's first line, without the log's prefix
#   any     prints the first entry's first line, without the log's prefix, and how many more there
#           are; with LAST (a line number, 0 for the whole log) only of the entries up to that line
#   list    prints the entries' count and the first ten entries, each with up to 20 lines of its
#           message (a traceback in full, as a rule)
log_errors() {
  awk -v mode="$2" -v last="${3:-0}" '
    last > 0 && FNR > last { exit }
    /^\[[A-Za-z]+:[0-9]+\/[0-9]+\/[0-9]+ [0-9:.]+\]/ {
      current = 0
      if ($0 !~ /^\[(Error|Exception):/) next
      # A traceback logged as an entry of its own (the script call stack of a native error)
      # belongs to the error before it.
      if (n && $0 ~ /^\[[^]]*\]stack traceback:$/) { current = n; sub(/^\[[^]]*\]/, "") }
      else { current = ++n; head[n] = $0; lines[n] = 0; next }
    }
    current {
      if ($0 == "stack traceback:" && !scripted[current]) {
        scripted[current] = 1
        if (++scripts && mode == "script") exit
      }
      if (++lines[current] <= 20) body[current] = body[current] "\n    " $0
    }
    END {
      if (mode == "script") exit scripts ? 0 : 1
      if (mode == "first") {
        for (i = 1; i <= n; i++) if (scripted[i]) { sub(/^\[[^]]*\]/, "", head[i]); print head[i]; exit }
        exit
      }
      if (mode == "any") {
        if (!n) exit
        sub(/^\[[^]]*\]/, "", head[1])
        printf "%s", head[1]
        if (n > 1) printf " (and %d more, listed above)", n - 1
        print ""
        exit
      }
      if (!n) exit
      printf "main job: %d error%s in the log", n, n == 1 ? "" : "s"
      if (scripts) printf " (%d of them from scripts, with their tracebacks)", scripts
      print ":"
      for (i = 1; i <= n && i <= 10; i++) {
        printf "  %s%s\n", head[i], body[i]
        if (lines[i] > 20) printf "    ... and %d more lines\n", lines[i] - 20
      }
      if (n > 10) printf "  ... and %d more\n", n - 10
    }' "$1" 2>/dev/null
}

# An interrupt (Ctrl-C) or SIGTERM: passed on to the client while it runs (it stops cleanly; a
# second interrupt ends it at once); otherwise the job stops its servers and ends.
interrupted=""
client_pid=""
on_signal() {
  interrupted="$1"
  if [ -n "$client_pid" ] && kill -0 "$client_pid" 2>/dev/null; then
    kill -"$1" "$client_pid" 2>/dev/null
    return
  fi
  stop_server
  echo "main job: FAILED: interrupted" >&2
  [ "$1" = TERM ] && exit 143
  exit 130
}
trap 'on_signal INT' INT
trap 'on_signal TERM' TERM

# 1. The content, packed as the resource server carries it. The package is packed from the part of
#    the content a player's first install brings (the built-in resources and scenes, the launcher
#    configuration, the client-version bundle), so the first start downloads every other bundle.
#    Both packs sign their file list with the build folder's key, so the package's client takes
#    only the list that key signed.
key="$("$root/scripts/signing-key.sh" "$build")" || fail "no key to sign the file list with"
"$build/tools/bundlepack" "$content" "$work/content" --signing-key "$key" >"$work/pack.out" 2>&1 ||
  { cat "$work/pack.out" >&2; fail "the content '$content' does not pack: $(pack_error)"; }
# The packer's warnings (a content change without a new client version) are the job's too.
grep '^bundlepack: warning' "$work/pack.out" >&2
rm -rf "$work/package-content" && mkdir -p "$work/package-content" || fail "no folder for the package's content"
for part in Resources Scenes Launcher lua; do
  [ -d "$content/$part" ] && cp -R "$content/$part" "$work/package-content/"
done
# The install is of an earlier client version than the content's (within the server list's
# window), so the client fetches the current client-version bundle and every bundle it lacks.
package_version="${MAIN_JOB_PACKAGE_VERSION:-1.0.0}"
version_file="$work/package-content/lua/lua_config_client.bndl/client.json.bytes"
[ -f "$version_file" ] && printf '[["id","version"],[1,"%s"]]\n' "$package_version" >"$version_file"
"$build/tools/bundlepack" "$work/package-content" "$work/install" --signing-key "$key" >>"$work/pack.out" 2>&1 ||
  { cat "$work/pack.out" >&2; fail "the package of '$content' does not pack: $(pack_error)"; }
package="$work/install/package"
if [ -n "${MAIN_JOB_AFTER_PACK:-}" ]; then
  $MAIN_JOB_AFTER_PACK "$work/content/server" || fail "MAIN_JOB_AFTER_PACK failed"
fi
bundles=$(find "$work/content/server" -type f ! -path '*/launcher/*' ! -name 'FileList.json*' | wc -l)
bytes=$(find "$work/content/server" -type f ! -path '*/launcher/*' -printf '%s\n' | awk '{s += $1} END {print s + 0}')

# 2. The resource server (nginx) over the packed server folder, for the run.
#    Another job starting at the same moment may take the same free port: try again.
resource_state="$work/resource-server"
RESOURCE_SERVER_URL=""
for _ in 1 2 3 4 5; do
  RESOURCE_SERVER_URL="$("$root/scripts/resource-server.sh" start "$work/content/server" "$resource_state" 2>"$work/resource-server.err")" && break
  RESOURCE_SERVER_URL=""
  sleep "0.$((RANDOM % 9 + 1))"
done
[ -n "$RESOURCE_SERVER_URL" ] || { cat "$work/resource-server.err" >&2; fail "the resource server did not start"; }
export RESOURCE_SERVER_URL

# 3. The game server: a local one on a free port, stopping by itself after the run.
if [ -z "$game_server" ]; then
  # Emptied first: the loop below may read it before the server's own redirection has made it, and
  # must not read the last run's address.
  : >"$work/gameserver.out" || fail "cannot write $work/gameserver.out"
  "$build/tools/gameserver/gameserver" --port 0 --max-seconds $((seconds + 60)) >"$work/gameserver.out" 2>&1 &
  server_pid=$!
  for _ in $(seq 100); do
    grep -q '^listening ' "$work/gameserver.out" && break
    kill -0 "$server_pid" 2>/dev/null || { cat "$work/gameserver.out" >&2; fail "the game server did not start"; }
    sleep 0.1
  done
  game_server=$(sed -n 's/^listening //p' "$work/gameserver.out" | head -1)
  [ -n "$game_server" ] || fail "the game server did not listen within 10 seconds"
fi

# 4. Where the servers are for this run: the server list on the resource server names the game
#    server (the content's list names a placeholder, 127.0.0.1:7000), and the package's extra.json
#    names the resource server's launcher folder, as a channel's package names its file server.
for list in "$work/content/server/launcher"/*/server_list.json; do
  [ -f "$list" ] && sed -i "s/127\.0\.0\.1:7000/$game_server/g" "$list"
done
# The launcher files are signed: the changed server list is signed again with the same key.
"$build/tools/bundlepack" --sign-launcher "$work/content" --signing-key "$key" >>"$work/pack.out" 2>&1 ||
  { cat "$work/pack.out" >&2; fail "the launcher files cannot be signed again"; }
printf '{"FileServerUrl": "%slauncher/"}\n' "$RESOURCE_SERVER_URL" >"$package/assets/extra.json"
printf '{"urls": "%slauncher/", "sdkid": 0}\n' "$RESOURCE_SERVER_URL" >"$package/assets/PkgCustomCfg.json"

# 5. The client, bounded, through its own start-up path: logo, resource update, game scripts,
#    login. It runs in a session of its own, so that an interrupt reaches it once, from the job.
log="$data/persistent/log/SysLog.log"
prefs="$data/persistent/prefs.json"
rm -f "$log"
#    With MAIN_JOB_LOGIN_CAPTURE=1 it also captures the login panel once the account is verified (a capture takes a
#    few seconds in a sanitised debug build, so the tests leave it out).
login_capture=()
[ "${MAIN_JOB_LOGIN_CAPTURE:-}" = 1 ] && login_capture=(--capture-at "[UI_Login_Panel] account verified" "$work/login-panel.png")
rm -f "$work/login-panel.png"
# Files stored by this run are newer than this mark.
: >"$work/run-start"
# The demo's tour: the frames of each "[Tour] " stage, what is alive on both town visits and at
# both login panels (the clean-up), and with MAIN_JOB_LOGIN_CAPTURE=1 a capture of each scene.
tour=(--frame-stats "[Tour] " --counts-at "[Tour] town entered" --counts-at "[Tour] town again"
      --counts-at "[UI_Login_Panel] opening" --counts-at "[UI_Login_Panel] shown")
# The player's taps, on the town's ground and on the isle map: the client taps the screen where
# the tour's line says.
tour+=(--tap-at "[Tour] tap the ground at " --tap-at "[Tour] tap the marker at ")
tour_captures=("town:[Tour] player walked" "guild-hall:[Tour] guild members walking: " "doll-preview:[Tour] doll previewed: "
               "isle-map:[Tour] tap the marker at "
               "battle:[Tour] hp bars: " "cut-scene:[Tour] cut-scene under way"
               "dialogue:[Tour] dialogue: Alys: The isle is ours." "notice-board:[Tour] list scrolled: 20"
               "gallery-lists:[Tour] gallery lists: " "gallery-widgets:[Tour] gallery widgets: "
               "gallery-carousel:[Tour] gallery carousel: ")
for c in "${tour_captures[@]}"; do
  rm -f "$work/${c%%:*}.png"
  [ "${MAIN_JOB_LOGIN_CAPTURE:-}" = 1 ] && tour+=(--capture-at "${c#*:}" "$work/${c%%:*}.png")
done
window=()
[ "${MAIN_JOB_WINDOW:-}" = 1 ] && window=(--window)
# The frames a player sees outside loading screens, held to the budget. A debug build (the
# sanitised test build) is many times slower than a player's: its frames are reported, not failed,
# unless the budget is given.
frame_budget="${MAIN_JOB_FRAME_BUDGET_MS:-33}" budget_holds=1
if [ -z "${MAIN_JOB_FRAME_BUDGET_MS:-}" ] &&
  grep -qxE 'CMAKE_BUILD_TYPE:STRING=Debug|CLIENT_SANITIZE:BOOL=ON' "$build/CMakeCache.txt" 2>/dev/null; then
  budget_holds=0
fi
# The whole path's sound, rendered with the frames (in a window too, which then plays nothing).
rm -f "$work/soundtrack.wav"
setsid "$build/app/gameclient" --seconds "$seconds" --quiet --data "$data" --package "$package" \
  --capture "$work/last-frame.png" --capture-audio "$work/soundtrack.wav" --frame-budget "$frame_budget" "${window[@]}" "${login_capture[@]}" "${tour[@]}" >"$work/client.out" 2>&1 &
client_pid=$!
# The outcome, once it is logged: the demo's path done (the role in the game again after its
# logout), a box on the screen (a login that failed, a bundle or a launcher file the update could
# not get: the player can go no further without an answer), the forced-update notice (the client's
# version is outside the server list's window: the update goes no further), a login that failed,
# or a script's error (the job fails on it).
done_line="[UI_Main_Panel] logged in again"
outcome='\[UI_Main_Panel\] logged in again|\[gameclient\] a box is up: |ResUpdate ChangeState:Notice|登录验证失败|游戏验证失败|\[ResourceUpdate\].* was not downloaded'
started=$SECONDS outcome_ticks="" stop_sent="" timed_out=""
ticks=0
while kill -0 "$client_pid" 2>/dev/null; do
  if [ -z "$outcome_ticks" ] && [ "${MAIN_JOB_FULL_TIME:-}" != 1 ] &&
    { grep -qE "$outcome" "$log" 2>/dev/null || log_errors "$log" script; }; then
    outcome_ticks=$ticks
  fi
  # Two seconds on, so that the last frame shows it; then the client stops as on an interrupt.
  if [ -n "$outcome_ticks" ] && [ -z "$stop_sent$interrupted" ] && [ $((ticks - outcome_ticks)) -ge 10 ]; then
    kill -INT "$client_pid" 2>/dev/null
    stop_sent=1
  fi
  # The client stops itself after SECONDS; one that has not 30 seconds later is ended.
  if [ $((SECONDS - started)) -gt $((seconds + 30)) ] && [ -z "$timed_out" ]; then
    timed_out=1
    kill -TERM "$client_pid" 2>/dev/null
  elif [ -n "$timed_out" ] && [ $((SECONDS - started)) -gt $((seconds + 35)) ]; then
    kill -KILL "$client_pid" 2>/dev/null
  fi
  sleep 0.2
  ticks=$((ticks + 1))
done
while :; do
  wait "$client_pid"
  rc=$?
  kill -0 "$client_pid" 2>/dev/null || break
done
client_pid=""
stop_server

if [ -n "$interrupted" ]; then
  echo "main job: FAILED: interrupted; the client and the servers were stopped (log $log)" >&2
  [ "$interrupted" = TERM ] && exit 143
  exit 130
fi

# 6. The summary, from the client's log file (each run writes its own). Content whose scripts log
#    the demo's last line goes the demo's whole path, and each of its stages must be reached; with
#    other content the role must enter the game.
whole_path=0
grep -rqsF --include='*.lua.bytes' "$done_line" "$content" && whole_path=1
last_stage="" last_time="" first_missing="" unfinished="" stage_lines=""
echo "main job: content $content ($bundles bundle files, $bytes bytes packed)"
echo "main job: resource server $RESOURCE_SERVER_URL"
echo "main job: game server $game_server"
if [ -s "$log" ]; then
  # Each stage reached is kept with its log line's number ("N label" lines in stage_lines), so that
  # a line of the log can be placed in the stage it came in.
  stage() {  # label, fixed text of the stage's log line, which of its lines (default the first)
    reached=$(awk -v label="$1" -v text="$2" -v nth="${3:-1}" '
      function secs(line,   t) { t = substr(line, index(line, ":") + 12, 13); split(t, p, ":");
                               return p[1] * 3600 + p[2] * 60 + p[3] }
      NR == 1 { start = secs($0) }
      index($0, text) && ++seen == nth { found = 1; printf "%d   %-18s %7.3f s\n", NR, label, secs($0) - start; exit }
      END { if (!found) printf "0   %-18s not reached\n", label }' "$log")
    echo "${reached#* }"
    case "$reached" in
      *" not reached") [ "$whole_path" = 1 ] && [ -z "$first_missing" ] && first_missing=$1 ;;
      *) last_stage=$1 last_time=${reached% s} last_time=${last_time##* }
         stage_lines+="${reached%% *} $1"$'\n' ;;
    esac
  }
  echo "main job: stages (seconds since the client started)"
  stage "logo" "Splash show:"
  stage "update check" "ResUpdate ChangeState:CheckVersion"
  platform_folder=$(find "$work/content/server" -mindepth 1 -maxdepth 1 -type d ! -name launcher | head -1)
  cache="$data/persistent/kelvoprj/assets/$(basename "$platform_folder")"
  if grep -qF "ResUpdate ChangeState:Download" "$log"; then
    stage "download" "ResUpdate ChangeState:Download"
    stage "resources ready" "ResUpdate ChangeState:LoadRes"
    # What this run stored: the listed files in the cache written since the run began whose bytes
    # are the ones the server's list names. What it meant to download: the update's own line.
    # (The platform's manifest waits under "<platform>New" until the whole update is stored.)
    stored=$(awk -F'"' '/"name":/ { n = $4 } /"MD5":/ { print n, $4 }' "$platform_folder/FileList.json" |
      while read -r name md5; do
        file="$cache/$name"
        [ "$name" = "$(basename "$platform_folder")" ] && [ -f "${file}New" ] && file="${file}New"
        [ -f "$file" ] && [ "$file" -nt "$work/run-start" ] &&
          [ "$(md5sum <"$file" | cut -c1-32)" = "$md5" ] && stat -c %s "$file"
      done | awk '{ n++; s += $1 } END { print n + 0, s + 0 }')
    total=$(sed -n 's/.*\[ResourceUpdate\]download.* [0-9]*\/\([0-9]*\) bytes.*/\1/p' "$log" | tail -1)
    [ -n "$total" ] || total=$(sed -n 's/.*\[ResourceUpdate\]downloading [0-9]* files, \([0-9]*\) bytes.*/\1/p' "$log" | tail -1)
    stored_files=${stored%% *} stored_bytes=${stored##* }
    if [ "$total" = 0 ]; then
      echo "  downloaded         nothing: every bundle is current (the file list was fetched and checked)"
    elif [ -n "$total" ] && [ "$stored_bytes" -ge "$total" ]; then
      echo "  downloaded         $stored_bytes of $total bytes ($stored_files files), each stored and matching the file list's size and MD5"
    else
      echo "  downloaded         $stored_bytes of ${total:-the unknown number of} bytes stored ($stored_files files); the download did not finish"
      unfinished="$stored_bytes of ${total:-the unknown number of} bytes stored"
    fi
  elif grep -qF "ResUpdate ChangeState:LoadRes" "$log"; then
    stage "resources ready" "ResUpdate ChangeState:LoadRes"
    echo "  downloaded         nothing: every bundle is current"
    # The update follows the client version: content changed under the same version stays as the
    # client has it.
    if [ -f "$cache/FileList.json" ] && ! cmp -s "$cache/FileList.json" "$platform_folder/FileList.json"; then
      echo "main job: the served bundles differ from the ones this data folder holds, but the client version did not change, so they were not downloaded (raise it: docs/shipping-content.md)" >&2
    fi
  else
    stage "resources ready" "ResUpdate ChangeState:LoadRes"
    echo "  downloaded         not reached"
  fi
  stage "scripts started" "[Main] game scripts started"
  stage "login panel" "[UI_Login_Panel] opening"
  stage "account verified" "登录服务器验证成功"
  stage "logged in" "游戏服务器验证成功"
  stage "role entered" "[EnterGame] role entered"
  stage "player data" "[Player] data received"
  # The demo's tour of the game, then it logs out once and in again: back to the update check
  # and the login panel.
  stage "town" "[Tour] town entered"
  stage "town entry" "[Tour] town entry played"
  stage "name plates" "[Tour] name plates: "
  stage "bubble shown" "[Tour] bubble shown"
  stage "player walked" "[Tour] player walked"
  stage "list scrolled" "[Tour] list scrolled: "
  stage "tab switched" "[Tour] tab switched: "
  stage "gallery" "[Tour] gallery carousel: "
  stage "guild hall" "[Tour] guild hall entered"
  stage "guild players" "[Tour] guild members walking: "
  stage "isle map" "[Tour] isle map entered"
  stage "marker tapped" "[Tour] marker tapped: "
  stage "battle" "[Tour] battle formed"
  stage "hp bars" "[Tour] hp bars: "
  stage "cut-scene" "[Tour] cut-scene started"
  stage "combat texts" "[Tour] combat texts: "
  stage "dialogue" "[Tour] dialogue: "
  stage "battle ended" "[Tour] battle ended"
  stage "town again" "[Tour] town again"
  stage "logged out" "[UI_Main_Panel] logging out"
  stage "update again" "ResUpdate ChangeState:CheckVersion" 2
  stage "login again" "CallLuaFunction > ShowLoginUI" 2
  stage "role in again" "[EnterGame] role entered" 2
  # Each stage's frames (the client's own work per frame), and what was alive at the visits the
  # clean-up is measured by.
  if grep -qF "[gameclient] frames of " "$log"; then
    echo "main job: frame times by stage (frames, mean, p99, slowest)"
    sed -n 's/.*\[gameclient\] frames of [^]]*\] \(.*\): \([0-9]*\), mean \(.*\) ms, p99 \(.*\) ms, slowest \(.*\) ms$/\1|\2|\3|\4|\5/p' "$log" |
      awk -F'|' '{ printf "  %-20s %5d frames, mean %7s ms, p99 %7s ms, slowest %7s ms\n", $1, $2, $3, $4, $5 }'
  fi
  if grep -qF "[gameclient] counts at " "$log"; then
    echo "main job: alive at (objects, bundles, pools, pooled objects, render textures out, bundles awaiting removal, sound sources)"
    sed -n 's/.*\[gameclient\] counts at \(.*\): objects \([0-9]*\), bundles \([0-9]*\), pools \([0-9]*\), pooled objects \([0-9]*\), render textures out \([0-9]*\), bundles awaiting removal \([0-9]*\), sound sources \([0-9]*\)$/\1|\2|\3|\4|\5|\6|\7|\8/p' "$log" |
      awk -F'|' '{ printf "  %-32s %6d %4d %4d %5d %3d %3d %3d\n", $1, $2, $3, $4, $5, $6, $7, $8 }'
  fi
  # The longest frame outside loading screens, and the first over the budget with the stage it
  # came in (the last stage reached before its line).
  longest=$(sed -n 's/.*\[gameclient\] longest frame outside loading screens: \(.*\)$/\1/p' "$log" | tail -1)
  [ -n "$longest" ] && echo "main job: longest frame outside loading screens: $longest"
  over=$(awk '/\[gameclient\] a frame of [0-9.]+ ms outside loading screens/ {
                sub(/.*\[gameclient\] a frame of /, ""); sub(/ ms outside.*/, ""); print NR, $0; exit }' "$log")
  if [ -n "$over" ]; then
    over_stage=$(printf '%s' "$stage_lines" | awk -v at="${over%% *}" '$1 < at && $1 > last { last = $1; $1 = ""; label = substr($0, 2) }
                                                                     END { print label }')
    over_frame="a frame took ${over#* } ms outside loading screens (the budget is $frame_budget ms), in the stage '${over_stage:-before the logo}'"
    if [ "$budget_holds" = 1 ]; then
      echo "main job: $over_frame"
    else
      echo "main job: $over_frame; a debug build's frames are not held to the budget (MAIN_JOB_FRAME_BUDGET_MS holds them)"
      over_frame=""
    fi
  fi
  # The client's own high-water mark of resident memory, logged at its exit.
  peak=$(sed -n 's/.*\[gameclient\] peak resident memory: \([0-9.]*\) MB$/\1/p' "$log" | tail -1)
  [ -n "$peak" ] && echo "main job: peak resident memory of the client: $peak MB"
  log_errors "$log" list
  echo "main job: log $log"
  netlog="$(dirname "$log")/NetLog.log"
  [ -f "$netlog" ] && echo "main job: the network client's lines also in $netlog"
fi
[ -f "$prefs" ] && echo "main job: preferences $prefs"
[ -f "$work/login-panel.png" ] && echo "main job: the login panel: $work/login-panel.png"
for c in "${tour_captures[@]}"; do
  name=${c%%:*} && [ -f "$work/$name.png" ] && echo "main job: the ${name//-/ }: $work/$name.png"
done
[ -f "$work/last-frame.png" ] && echo "main job: the last frame: $work/last-frame.png"
# The soundtrack's loudness in each stage of the tour; the town, the battle and the dialogue must be
# heard (checked below, once the causes above have had their say).
silence=""
if [ -f "$work/soundtrack.wav" ]; then
  length=$(sed -n 's/^gameclient: sound .* (\([0-9.]*\) s)$/\1/p' "$work/client.out" | tail -1)
  echo "main job: the soundtrack: $work/soundtrack.wav (${length:-?} s)"
  if [ -s "$log" ] && grep -qF "[Tour] " "$log"; then
    python3 "$root/scripts/soundtrack-stages.py" "$work/soundtrack.wav" "$log" >"$work/soundtrack.out" 2>&1
    sound_rc=$?
    grep -v '^main job: the soundtrack is silent in ' "$work/soundtrack.out"
    [ "$sound_rc" -ne 0 ] && silence=$(sed -n 's/^main job: the soundtrack is silent in //p' "$work/soundtrack.out")
    [ "$sound_rc" -ne 0 ] && [ -z "$silence" ] && silence="every stage (the soundtrack could not be read)"
  fi
fi
if [ -n "$timed_out" ]; then
  tail -20 "$work/client.out" >&2
  fail "the client did not stop within $((seconds + 30)) seconds"
fi
if [ "$rc" -ne 0 ]; then
  tail -20 "$work/client.out" >&2
  fail "the client failed with exit status $rc"
fi
# The cause, on the job's last line. A script's error fails the job whatever else came of the run;
# a box the client left on the screen (it names it as it stops), else the last one that came up,
# is what the player was told.
script_error=$(log_errors "$log" first)
[ -n "$script_error" ] && fail "a script failed: $script_error (its traceback is above)"
box=$(sed -n 's/^\[[^]]*\]\[gameclient\] a box is on the screen: //p' "$log" 2>/dev/null | tail -1)
[ -n "$box" ] || box=$(sed -n 's/^\[[^]]*\]\[gameclient\] a box is up: //p' "$log" 2>/dev/null | tail -1)
# The log's line number of the first line holding a text (0 without one).
line_of() { awk -v text="$1" 'index($0, text) { print NR; found = 1; exit } END { if (!found) print 0 }' "$log" 2>/dev/null || echo 0; }
# The player closed the window before the path's end: the job did not run to its end.
closed=$(line_of "[gameclient] the window was closed")
if [ "$closed" -gt 0 ]; then
  ended=$(outcome="$outcome" awk '$0 ~ ENVIRON["outcome"] { print NR; exit }' "$log")
  if [ -z "$ended" ] || [ "$ended" -gt "$closed" ]; then
    fail "the window was closed before the job's end (the last stage reached: ${last_stage:-none})"
  fi
fi
# The version check's verdict: a client outside the server list's window is told to update the
# whole application, and the update goes no further.
if grep -qF "ResUpdate ChangeState:Notice" "$log" 2>/dev/null; then
  versions=$(sed -n 's/.*ClientVer([^)]*)\[\([^]]*\)\],ServerMinVer\[\([^]]*\)\],ServerMaxVer\[\([^]]*\)\].*/\1 \2 \3/p' "$log" | tail -1)
  read -r client_version min_version max_version <<<"$versions"
  list=$(cd "$content" && ls Launcher/*/server_list.json 2>/dev/null | head -1)
  if [ -n "$client_version" ] && [ "$client_version" != "$max_version" ] &&
    [ "$(printf '%s\n%s\n' "$client_version" "$max_version" | sort -V | tail -1)" = "$client_version" ]; then
    fail "the client's version $client_version is above the server list's window $min_version-$max_version, so the update shows its forced-update notice and goes no further: this data folder's client came from content of a later version (docs/first-game.md, \"Run it\"). Raise version_max in ${list:-the server list} to $client_version, or run with a data folder of its own (--data DIR, or remove $data)"
  fi
  fail "the client's version $client_version is below the server list's window $min_version-$max_version, so the update shows its forced-update notice and goes no further: lower version_min in ${list:-the server list} to $client_version"
fi
# Which login: the first, or the one after the demo's logout.
login_failed() {  # the text after which the login failed, when it did
  awk -v from="$1" 'from == "" || index($0, from) { on = 1 } on && /登录验证失败|游戏验证失败/ { found = 1; exit } END { exit !found }' "$log"
}
if ! grep -qF "[EnterGame] role entered" "$log" 2>/dev/null; then
  echo "main job: the client's last update and login lines:" >&2
  grep -E "ResourceUpdate|BundleDownloader|登录|登陆|连接|验证|重登|\[UI_Login_Panel\]|Hint|box" "$log" 2>/dev/null | tail -6 >&2
  if grep -qF "ResUpdate ChangeState:LoadRes" "$log"; then
    if login_failed ""; then
      fail "the role did not enter the game: the login failed${box:+, with the box $box on the screen} (game server $game_server)"
    fi
    [ -n "$box" ] && fail "the role did not enter the game: the box $box is on the screen"
    # The game server has its part only once the login has begun.
    if grep -qF "账号登录开始" "$log"; then
      fail "the role did not enter the game within $seconds seconds (game server $game_server)"
    fi
    fail "the role did not enter the game within $seconds seconds: the login did not begin (the last stage reached: ${last_stage:-none})"
  fi
  if grep -qE '\[ResourceUpdate\].* was not downloaded' "$log"; then
    fail "the resources were not brought up to date: the update asks the player to try again${box:+ with the box $box}${unfinished:+ (the download did not finish: $unfinished)} (resource server $RESOURCE_SERVER_URL)"
  fi
  [ -n "$box" ] && fail "the resources were not brought up to date: the box $box is on the screen (the last stage reached: ${last_stage:-none}; resource server $RESOURCE_SERVER_URL)"
  fail "the resources were not brought up to date within $seconds seconds${unfinished:+ (the download did not finish: $unfinished)} (the last stage reached: ${last_stage:-none}; resource server $RESOURCE_SERVER_URL)"
fi
# The role entered once; the demo's path goes on through its tour, the logout and a second login.
if [ -n "$first_missing" ]; then
  if [ "$(line_of "[UI_Main_Panel] logging out")" -gt 0 ] && login_failed "[UI_Main_Panel] logging out"; then
    fail "the role did not enter the game again after the logout: the login failed${box:+, with the box $box on the screen} (game server $game_server)"
  fi
  [ -n "$box" ] && fail "the stage '$first_missing' was not reached: the box $box is on the screen (the last stage reached: $last_stage)"
  fail "the stage '$first_missing' was not reached within $seconds seconds (the last stage reached: $last_stage)"
fi
# The tour goes on past a step it waited for in vain, saying so: that stage was not reached either.
if [ "$whole_path" = 1 ]; then
  gave_up=$(sed -n 's/^\[[^]]*\]\[Tour\] gave up waiting for //p' "$log" | head -1)
  [ -n "$gave_up" ] && fail "the tour gave up waiting for $gave_up"
fi
# An error logged on the way fails the job, once the causes above have had their say: the demo's
# path logs none. What comes after the path's end (a test drops the sessions then) is not its.
path_end=0
[ "$whole_path" = 1 ] && path_end=$(line_of "$done_line")
logged_error=$(log_errors "$log" any "$path_end")
[ -n "$logged_error" ] && fail "an error was logged: $logged_error"
# The demo's tour is heard: music in the town, the battle's sounds, the dialogue's voices.
[ -n "$silence" ] && fail "the soundtrack is silent in $silence ($work/soundtrack.wav)"
# Every frame the player saw outside loading screens within its budget.
[ -n "${over_frame:-}" ] && fail "$over_frame"
if [ "$whole_path" = 1 ]; then
  echo "main job: OK (every stage reached: the role in the game again at $last_time s, after the tour and the logout)"
else
  echo "main job: OK (the role entered the game; the last stage reached: $last_stage at $last_time s)"
fi
exit 0
