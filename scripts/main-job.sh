#!/usr/bin/env bash
# The client's main job over a built tree, for ./run.sh and the end-to-end tests: packs the
# content, starts the local game server on a free loopback port (unless one is given), runs the
# client through its path for a bounded time, stops the server and prints each stage reached with
# its time since the client started.
# Usage: scripts/main-job.sh BUILD CONTENT SECONDS DATA [GAME_SERVER]
#   BUILD        a build folder with gameclient, bundlepack and gameserver built
#   CONTENT      the content folder to pack
#   SECONDS      how long the client runs
#   DATA         the client's data folder (kept: a second run starts warm); the job's own files
#                go beside it, in "job"
#   GAME_SERVER  HOST:PORT of a running game server; empty starts tools/gameserver
# Exit status: 0 when the client entered the role and stopped cleanly; 1 when a server cannot be
# started, the role did not enter the game, the client fails or does not stop in time (with a
# message saying which).
set -uo pipefail
build="$1" content="$2" seconds="$3" data="$4" game_server="${5:-}"
root="$(cd "$(dirname "$0")/.." && pwd)"
mkdir -p "$data" && data="$(cd "$data" && pwd)" && content="$(cd "$content" && pwd)" || exit 1
# The packed content, the server's output and the client's hand-over script, beside the data
# folder, so runs with their own data folders never share them.
work="$(dirname "$data")/job"
mkdir -p "$work"

fail() { echo "main job: $*" >&2; exit 1; }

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

# 1. The content, packed as the resource server and the package carry it. The client reads the
#    game scripts from the package's "lua" folder until it reads them from the script bundles.
"$build/tools/bundlepack" "$content" "$work/content" >"$work/pack.out" 2>&1 ||
  { cat "$work/pack.out" >&2; fail "the content '$content' does not pack"; }
sh "$root/scripts/stage-scripts.sh" "$content" "$work/content/package" || fail "the game scripts cannot be staged"
bundles=$(find "$work/content/server" -type f ! -name 'FileList.json*' | wc -l)
bytes=$(find "$work/content/server" -type f -printf '%s\n' | awk '{s += $1} END {print s + 0}')

# 2. The resource server (nginx) over the packed server folder, for the run. The client does not
#    run its resource update on this path yet, so it only stands ready.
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

# 4. The client, bounded: the hand-over to the game scripts, told where the game server is.
printf 'GameServer = "%s"\n' "$game_server" >"$work/start.lua"
cat "$root/scripts/start-game-scripts.lua" >>"$work/start.lua"
#    The client stops itself after SECONDS; timeout ends it 30 seconds later.
timeout --kill-after=5 $((seconds + 30)) "$build/app/gameclient" --seconds "$seconds" --quiet \
  --data "$data" --package "$work/content/package" \
  --script "$work/start.lua" --capture "$work/last-frame.png" >"$work/client.out" 2>&1
rc=$?
stop_server

# 5. The summary, from the client's log file.
log="$data/persistent/log/SysLog.log"
echo "main job: content $content ($bundles bundle files, $bytes bytes packed)"
echo "main job: resource server $RESOURCE_SERVER_URL (not asked yet: the update is not on this path)"
echo "main job: game server $game_server"
if [ -f "$log" ]; then
  stage() {  # label, fixed text of the stage's first log line
    awk -v label="$1" -v text="$2" '
      function secs(line,   t) { t = substr(line, index(line, ":") + 12, 13); split(t, p, ":");
                               return p[1] * 3600 + p[2] * 60 + p[3] }
      NR == 1 { start = secs($0) }
      index($0, text) && !found { found = 1; printf "  %-18s %7.3f s\n", label, secs($0) - start }
      END { if (!found) printf "  %-18s not reached\n", label }' "$log"
  }
  echo "main job: stages (seconds since the client started)"
  stage "logo" "[UI_Logo_Panel]"
  stage "update check" "FileList.json"
  stage "scripts started" "[Main] game scripts started"
  stage "login panel" "[UI_Login_Panel] show"
  stage "account verified" "登录服务器验证成功"
  stage "logged in" "游戏服务器验证成功"
  stage "role entered" "[EnterGame] role entered"
  stage "player data" "[Player] data received"
  echo "main job: log $log"
fi
[ -f "$work/last-frame.png" ] && echo "main job: the last frame: $work/last-frame.png"
case "$rc" in
  0)
    if ! grep -qF "[EnterGame] role entered" "$log" 2>/dev/null; then
      echo "main job: the client's last login lines:" >&2
      grep -E "登录|登陆|连接|验证|重登|\[UI_Login_Panel\]|Hint|box" "$log" 2>/dev/null | tail -5 >&2
      fail "the role did not enter the game within $seconds seconds (game server $game_server)"
    fi ;;
  124|137) tail -20 "$work/client.out" >&2; fail "the client did not stop within $((seconds + 30)) seconds" ;;
  *) tail -20 "$work/client.out" >&2; fail "the client failed with exit status $rc" ;;
esac
