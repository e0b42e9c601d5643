#!/usr/bin/env bash
# Installs what is missing, builds Release and runs the client's main job: the demo content packed,
# the resource server and the local game server started on free loopback ports, the client run
# through its own start-up path (logo, resource update, game scripts, login, role) until its
# outcome shows or its time is up, the servers stopped, and a summary of each stage reached with
# its time. The build's output goes to build/release/build.log (shown when the build fails).
# Arguments that are not this script's own run the client alone with them (see --help). JOBS sets
# the number of build jobs (default: the number of processors).
set -euo pipefail
root="$(cd "$(dirname "$0")" && pwd)"

usage() {
  cat <<'EOF'
Usage: ./run.sh [--content DIR] [--game-server HOST:PORT] [--seconds S] [--data DIR] [--window]
       ./run.sh CLIENT-ARGUMENTS...
       ./run.sh --help

Without arguments, or with only the options below, runs the client's main job:
  1. installs what is missing and builds the client, the content packer and the local game
     server in build/release/ (the build's full output goes to build/release/build.log);
  2. packs the content (default: the repository's content/) into build/release/run/data.job/content
     (the resource server's folder) and build/release/run/data.job/install (a first install's
     package: the built-in resources and scenes, the launcher configuration, the client-version
     bundle);
  3. starts the resource server (nginx) over the packed content and tools/gameserver on free
     ports of 127.0.0.1 (the game server unless --game-server is given), and points the server
     list at the game server and the package at the resource server;
  4. runs gameclient through its own start-up path with its own data folder (default
     build/release/run/data, kept between runs): the logo, the launcher configuration and version
     check, the bundles downloaded and checked, the game scripts from the downloaded script
     bundles, the login with the demo account and the role entered; a second run finds every
     bundle current and downloads nothing. The client stops 2 seconds after the outcome shows (the
     demo's role in the game again after its logout, a box on the screen such as that of a failed
     login or download, the forced-update notice, or a script's error), at the latest after S
     seconds (default 60: the demo's whole path, twice the client's five connect attempts to a
     missing server);
  5. stops both servers and prints each stage reached with its time since the start, what was
     downloaded and stored, the log's errors (a script's with its traceback), where the log and
     the preferences are, and where its 13 captures were written (into the data folder's job
     folder, build/release/run/data.job by default): login-panel.png, town.png, notice-board.png,
     gallery-lists.png, gallery-widgets.png, gallery-carousel.png, guild-hall.png,
     doll-preview.png, isle-map.png, battle.png, cut-scene.png, dialogue.png and last-frame.png.
The last line is the verdict: "main job: OK (...)" when every stage of the path was reached, else
"main job: FAILED: <cause>" with status 1: the content does not pack, a server cannot be started,
a script fails or an error is logged on the way, the resources are not brought up to date (a
download that did not finish, the box the update shows, the client's version outside the server
list's window), a stage is not reached (the role does not enter the game, or not again after the
logout; a box on the screen), the window is closed, the client fails, the client does not stop
within S + 30 seconds, or a frame outside loading screens takes over 33 ms of the client's work
(the summary shows the longest and the peak resident memory); with 130 when interrupted (Ctrl-C stops the build, or the client and the
servers). docs/main-job.md describes the path and its stages.

Options of the main job:
  --content DIR            pack and run other content (the folder rules: docs/bundle-format.md)
  --game-server HOST:PORT  use a game server that is already running instead of a local one
  --seconds S              the longest the client runs (whole seconds, default 60)
  --data DIR               the client's data folder for this run (the job's files go to DIR.job)
  --window                 show the client in a window on the desktop (gameclient --window: the
                           mouse is a finger, Escape the back key); without a display the client
                           says so and the job fails

The client alone: any other arguments are the client's own, passed as they are (with the
resource server over build/release/content/server running, its address in RESOURCE_SERVER_URL
and in the package's extra.json, and --package build/release/content/package unless you give
--package; the server list names 127.0.0.1:7000 as the game server), for example
  ./run.sh --frames 300 --fast --capture /tmp/screen.png
  ./run.sh --script my.lua --data here
  ./run.sh --help-client       (the client's flags: gameclient --help)
Relative paths in them are taken from the folder you run ./run.sh from.
EOF
}

content="$root/content"
game_server=""
seconds=60
data=""
main_job=1
own=0
window=0
while [ $# -gt 0 ]; do
  case "$1" in
    --help|-h) usage; exit 0 ;;
    --window) window=1; own=1; shift ;;
    --content|--game-server|--seconds|--data)
      [ $# -ge 2 ] || { echo "run.sh: $1 needs a value (see --help)" >&2; exit 2; }
      case "$1" in
        --content)
          [ -d "$2" ] || { echo "run.sh: --content needs a folder; '$2' is none" >&2; exit 2; }
          content="$(cd "$2" && pwd)" || exit 2 ;;
        --game-server) game_server="$2" ;;
        --seconds) seconds="$2" ;;
        --data) data="$2" ;;
      esac
      own=1
      shift 2 ;;
    *)
      # The client's own arguments: the client alone.
      if [ "$own" -eq 1 ]; then
        echo "run.sh: '$1' is not an option of the main job (see --help)" >&2
        exit 2
      fi
      main_job=0
      break ;;
  esac
done

# The main job's values are checked before anything is built or started.
if [ "$main_job" -eq 1 ]; then
  if ! [[ "$seconds" =~ ^[1-9][0-9]*$ ]]; then
    echo "run.sh: --seconds needs a whole number of 1 or more, not '$seconds'" >&2
    exit 2
  fi
  if [ -n "$game_server" ] && ! [[ "$game_server" =~ ^[^:]+:[0-9]+$ ]]; then
    echo "run.sh: --game-server needs HOST:PORT, not '$game_server'" >&2
    exit 2
  fi
fi

jobs="$("$root/scripts/build-jobs.sh")"
"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$root/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCLIENT_TESTS=OFF >/dev/null
client="$root/build/release/app/gameclient"

if [ "$main_job" -eq 0 ]; then
  "$root/scripts/build.sh" "$root/build/release" "$jobs" gameclient bundlepack content >&2
  if [ "${1:-}" = --help-client ]; then
    exec "$client" --help
  fi
  # The client's own flags, checked before any server starts: with --help in front the client only
  # parses them, and says what is wrong (status 2) or prints its help.
  "$client" --help "$@" >/dev/null || exit $?
  # The resource server serves the packed content for the run and stops with it.
  state="$root/build/release/resource-server"
  RESOURCE_SERVER_URL="$("$root/scripts/resource-server.sh" start "$root/build/release/content/server" "$state")"
  export RESOURCE_SERVER_URL
  # The package names the resource server as its file server, as a channel's package does.
  assets="$root/build/release/content/package/assets"
  if [ -d "$assets" ]; then
    printf '{"FileServerUrl": "%slauncher/"}\n' "$RESOURCE_SERVER_URL" >"$assets/extra.json"
  fi
  trap '"$root/scripts/resource-server.sh" stop "$state"' EXIT
  # The build's package, unless the arguments name one: the client starts as on a phone.
  package=(--package "$root/build/release/content/package")
  for a in "$@"; do
    [ "$a" = --package ] && package=()
  done
  # Ctrl-C reaches the client from the terminal; it stops cleanly, and the run counts as interrupted.
  interrupted=0
  trap 'interrupted=1' INT
  rc=0
  "$client" "${package[@]}" "$@" || rc=$?
  [ "$interrupted" -eq 1 ] && exit 130
  exit "$rc"
fi

"$root/scripts/build.sh" "$root/build/release" "$jobs" gameclient bundlepack gameserver
MAIN_JOB_LOGIN_CAPTURE=1 MAIN_JOB_WINDOW="$window" exec "$root/scripts/main-job.sh" "$root/build/release" "$content" "$seconds" "${data:-$root/build/release/run/data}" "$game_server"
