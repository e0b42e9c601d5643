#!/bin/sh
# The main job over the built tree: the content packed, the resource server and the local game
# server started and stopped, the client through its own start-up path with the stages in order,
# every downloaded bundle as the server lists it, a clean exit; a second run with nothing to
# download; a bundle whose bytes differ from its record refused and no script started from it;
# content that does not pack, or a game server that refuses, ends the job with a message and a
# non-zero status; a script's error fails the job with its traceback; a game server killed during
# the tour, a box on the screen, an error logged during the tour and a client whose version is
# above the server list's window fail it, the last line naming the cause. Each mode is a test of
# its own, so that they run side by side.
# Usage: main_job_test.sh SOURCE_ROOT BUILD WORKDIR [MODE [FIRST_WORKDIR]]
#   no MODE: the first start over a new data folder (WORKDIR/data), the whole path
#   second_start: a later start over a copy of the data folder the first start left in
#     FIRST_WORKDIR, with nothing to download
#   review: a later start over such a copy, the web configuration naming a review build
#   refused: a game server that refuses, content that does not pack, two data folders side by side
#   damaged: only the run whose resource server serves a bundle that differs from its record
#   script_errors: only the runs of content whose script fails as it runs, or does not compile
#   server_killed: the game server killed once the tour is in the town
#   box: a launcher file the resource server lacks, whose box ends the job at once
#   logged_error: content whose tour logs an error
#   forced_update: a client above the server list's window, told to update by its notice
#   long_frame: content whose tour keeps one frame busy outside loading screens, over the budget
#   verdicts: the job's verdict on logs of its whole path, a client that only replays each log
set -u
source=$1 build=$2 work=$3 mode=${4:-} first=${5:-}
fail() { echo "main job test failed: $*"; cat "$work/out" 2>/dev/null; exit 1; }
rm -rf "$work" && mkdir -p "$work" || exit 1
job="$source/scripts/main-job.sh"

# What is alive at the two town visits and at the two login panels, from the counts lines of the
# log: the way back has the objects and bundles of the first visit, and no pools, pooled objects
# or render textures. Bundles that nobody holds any more but that wait for their delayed removal
# are counted apart (a device with much memory removes them only at a scene switch that cleans
# up, at most one in ten minutes); every other bundle must be as it was. The login panel logs
# "opening" and "shown", each a counts line: each of the first visit is held against the same of
# the second. A first start opens the manifest bundle it downloaded and keeps it open; a start that
# finds every bundle current (the way back, and every later start) takes the manifest the update
# check keeps: first=1 allows that one bundle.
counts() {  # the Nth counts line of a text: "objects bundles pools pooled textures awaiting sources"
    grep -F "[gameclient] counts at $2: " "$1" | sed -n "${3}p" |
        sed -n 's/.*: objects \([0-9]*\), bundles \([0-9]*\), pools \([0-9]*\), pooled objects \([0-9]*\), render textures out \([0-9]*\), bundles awaiting removal \([0-9]*\), sound sources \([0-9]*\)$/\1 \2 \3 \4 \5 \6 \7/p'
}
same_as_before() {  # WHERE, the counts before, the counts on the way back, bundles fewer allowed
    set -- "$1" $2 $3 "$4"
    where=$1 b_objects=$2 b_bundles=$3 b_awaiting=$7 b_sources=$8 a_objects=$9
    shift 9
    a_bundles=$1 a_pools=$2 a_pooled=$3 a_textures=$4 a_awaiting=$5 a_sources=$6 fewer=$7
    # The audio manager keeps the sources it made for reuse (as many as played at once): they are
    # counted apart, and every other object must be as it was.
    [ $((a_objects - a_sources)) -eq $((b_objects - b_sources)) ] ||
        fail "$((a_objects - a_sources)) objects alive at $where besides $a_sources sound sources, $((b_objects - b_sources)) on the first visit"
    [ $((a_bundles - a_awaiting)) -eq $((b_bundles - b_awaiting - fewer)) ] ||
        fail "$((a_bundles - a_awaiting)) bundles held at $where, $((b_bundles - b_awaiting)) on the first visit"
    [ "$a_pools $a_pooled $a_textures" = "0 0 0" ] ||
        fail "pools, pooled objects or render textures left at $where: $a_pools $a_pooled $a_textures"
}
clean_up() {  # LOG, 1 on a first start
    town=$(counts "$1" "[Tour] town entered" 1) town_again=$(counts "$1" "[Tour] town again" 1)
    [ -n "$town" ] && [ -n "$town_again" ] || fail "the counts of the town visits are missing"
    echo "counts (objects bundles pools pooled textures awaiting sources): town $town, town again $town_again"
    same_as_before "the town again" "$town" "$town_again" 0
    for at in opening shown; do
        lines=$(grep -cF "[gameclient] counts at [UI_Login_Panel] $at: " "$1")
        [ "$lines" -eq 2 ] || fail "$lines counts lines at the login panel's '$at'"
        before=$(counts "$1" "[UI_Login_Panel] $at" 1) after=$(counts "$1" "[UI_Login_Panel] $at" 2)
        [ -n "$before" ] && [ -n "$after" ] || fail "the counts of the login panels are missing"
        echo "counts at the login panel's '$at': $before, after the logout $after"
        same_as_before "the login panel's '$at' after the logout" "$before" "$after" "$2"
    done
}

if [ "$mode" = damaged ]; then
    # The resource server serves a script bundle whose bytes differ from its record (same size): the
    # client fetches it again, refuses it each time, asks the player and never starts the scripts.
    printf '#!/bin/sh\nprintf XXXX | dd of="$1/Android/lua_64.vbdl" bs=1 seek=40 conv=notrunc 2>/dev/null\n' >"$work/damage.sh"
    chmod +x "$work/damage.sh"
    MAIN_JOB_AFTER_PACK="$work/damage.sh" "$job" "$build" "$source/content" 30 "$work/damaged/data" >"$work/out" 2>&1 &&
        fail "a damaged bundle passed"
    grep -qF "main job: FAILED: the resources were not brought up to date: the update asks the player to try again" "$work/out" ||
        fail "no message for the damaged bundle"
    dlog="$work/damaged/data/persistent/log/SysLog.log"
    grep -qF "[ResourceUpdate]lua_64.vbdl downloaded with MD5" "$dlog" || fail "the damaged bundle was not refused"
    grep -qF "[ResourceUpdate]lua_64.vbdl was not downloaded" "$dlog" || fail "the player was not asked"
    [ ! -e "$work/damaged/data/persistent/kelvoprj/assets/Android/lua_64.vbdl" ] || fail "the damaged bundle was stored"
    grep -qF "[Main] game scripts started" "$dlog" && fail "the scripts started without their bundle"
    # The summary counts what was stored, not what was fetched, and shows the log's errors.
    # Every bundle but the refused one was stored.
    total=$(sed -n 's/.*\[ResourceUpdate\]downloading [0-9]* files, \([0-9]*\) bytes.*/\1/p' "$dlog")
    refused=$(stat -c %s "$work/damaged/data.job/content/server/Android/lua_64.vbdl")
    grep -qx "  downloaded         $((total - refused)) of $total bytes stored ([0-9]* files); the download did not finish" "$work/out" ||
        fail "the summary does not count the $((total - refused)) bytes stored"
    # The last line names the box the player is left with and how far the download came.
    tail -1 "$work/out" | grep -qF "main job: FAILED: the resources were not brought up to date: the update asks the player to try again with the box \"加载lua_64.vbdl失败，请重新尝试!\" (the download did not finish: $((total - refused)) of $total bytes stored) (resource server http://127.0.0.1:" ||
        fail "the last line does not name the box and the unfinished download"
    grep -qF "lua_64.vbdl was not downloaded" "$work/out" || fail "the summary does not show the error lines"
    echo "damaged bundle test passed"
    exit 0
fi

if [ "$mode" = script_errors ]; then
    # A script that fails as it runs (the player's login handler indexes nothing): the job stops
    # the client soon after, prints the error with its traceback and fails naming it.
    mkdir -p "$work/runtime" && cp -R "$source/content" "$work/runtime/content" || exit 1
    player="$work/runtime/content/Lua_64.vbdl/Player.lua.bytes"
    sed -i 's/^function Player.OnLogin(player)$/&\n    local record = nil\n    Debug.Log(record.Id)/' "$player"
    line=$(($(grep -n '^function Player.OnLogin(player)$' "$player" | cut -d: -f1) + 2))
    "$job" "$build" "$work/runtime/content" 60 "$work/runtime/data" >"$work/out" 2>&1 && fail "a failing script passed"
    tail -1 "$work/out" | grep -qxF "main job: FAILED: a script failed: Player:$line: attempt to index local 'record' (a nil value) (its traceback is above)" ||
        fail "the last line does not name the script's error"
    grep -qxF "    stack traceback:" "$work/out" && grep -qE "^    	Player:$line: in function" "$work/out" ||
        fail "no traceback in the summary"
    grep -qF "[gameclient] interrupted; quitting" "$work/runtime/data/persistent/log/SysLog.log" ||
        fail "the job waited out its time after the error"

    # A script that does not compile (the tour's module): the job fails naming the script and its
    # line, whether the packer or the client's loading finds it, and not the game server.
    mkdir -p "$work/syntax" && cp -R "$source/content" "$work/syntax/content" || exit 1
    tour="$work/syntax/content/Lua_64.vbdl/Tour.lua.bytes"
    line=$(grep -n '^local function EnterGuild(next)$' "$tour" | cut -d: -f1)
    [ -n "$line" ] || fail "the tour has no EnterGuild to break"
    sed -i 's/^local function EnterGuild(next)$/& =/' "$tour"
    "$job" "$build" "$work/syntax/content" 60 "$work/syntax/data" >"$work/out" 2>&1 && fail "a script that does not compile passed"
    last=$(tail -1 "$work/out")
    echo "$last" | grep -qE "^main job: FAILED: (a script failed|the content '[^']*' does not pack): .*Tour[^ ]*:$line: .*unexpected symbol" ||
        fail "the last line does not name the script's line: $last"
    echo "$last" | grep -qF "game server" && fail "the last line blames the game server: $last"
    echo "script errors test passed"
    exit 0
fi

# The job stopped the client itself, soon after what ended its path, rather than waiting out its time.
stopped_at_once() {  # the job's data folder
    grep -qF "[gameclient] interrupted; quitting" "$1/persistent/log/SysLog.log" || fail "the job waited out its time"
}

if [ "$mode" = server_killed ]; then
    # The game server dies once the tour is in the town: the client's attempts to reach it again
    # run out, during the tour or at the login after the logout, and the job fails naming the box
    # the player is left with and the stages never reached, whatever else came before.
    "$build/tools/gameserver/gameserver" --port 0 --max-seconds 200 >"$work/server.out" 2>&1 &
    server=$!
    for _ in $(seq 100); do grep -q '^listening ' "$work/server.out" && break; sleep 0.1; done
    address=$(sed -n 's/^listening //p' "$work/server.out")
    [ -n "$address" ] || { kill "$server"; fail "the game server did not start"; }
    "$job" "$build" "$source/content" 90 "$work/data" "$address" >"$work/out" 2>&1 &
    running=$!
    log="$work/data/persistent/log/SysLog.log"
    for _ in $(seq 1500); do
        grep -qF "[Tour] town entered" "$log" 2>/dev/null && break
        kill -0 "$running" 2>/dev/null || break
        sleep 0.1
    done
    kill -KILL "$server" 2>/dev/null
    wait "$server" 2>/dev/null
    grep -qF "[Tour] town entered" "$log" || fail "the tour did not reach the town"
    wait "$running" && fail "the job passed without its game server"
    last=$(tail -1 "$work/out")
    echo "$last" | grep -qE "^main job: FAILED: (the stage '[^']*' was not reached|the role did not enter the game again after the logout)" &&
        echo "$last" | grep -qF 'the box "Cannot reach the server. Try again?"' || fail "the last line does not name the cause: $last"
    grep -qxE "  role in again +not reached" "$work/out" || fail "the summary does not show the second entry not reached"
    stopped_at_once "$work/data"
    echo "main job server killed test passed"
    exit 0
fi

if [ "$mode" = box ]; then
    # The resource server lacks the server list: the update's box asks the player to try again, and
    # the job ends at once with the box's text instead of waiting out its time.
    printf '#!/bin/sh\nrm "$1/launcher/g1/server_list.json"\n' >"$work/no-list.sh"
    chmod +x "$work/no-list.sh"
    MAIN_JOB_AFTER_PACK="$work/no-list.sh" "$job" "$build" "$source/content" 60 "$work/data" >"$work/out" 2>&1 &&
        fail "a job with a box on the screen passed"
    tail -1 "$work/out" | grep -qF 'main job: FAILED: the resources were not brought up to date: the box "加载服务器列表失败，请重新尝试!" is on the screen (the last stage reached: logo; resource server http://127.0.0.1:' ||
        fail "the last line does not name the box"
    grep -qF '[gameclient] a box is up: "加载服务器列表失败，请重新尝试!"' "$work/data/persistent/log/SysLog.log" ||
        fail "the client did not say the box came up"
    stopped_at_once "$work/data"
    echo "main job box test passed"
    exit 0
fi

if [ "$mode" = logged_error ]; then
    # The tour logs an error and goes on to its end: the job fails naming it.
    mkdir -p "$work/content" && cp -R "$source/content/." "$work/content/" || exit 1
    sed -i 's/^\( *\)Stage("bubble shown")$/&\n\1Debug.LogError("[Test] the tour went wrong")/' "$work/content/Lua_64.vbdl/Tour.lua.bytes"
    grep -qF '[Test] the tour went wrong' "$work/content/Lua_64.vbdl/Tour.lua.bytes" || fail "no error put into the tour"
    "$job" "$build" "$work/content" 60 "$work/data" >"$work/out" 2>&1 && fail "a job that logged an error passed"
    tail -1 "$work/out" | grep -qxF "main job: FAILED: an error was logged: [Test] the tour went wrong" ||
        fail "the last line does not name the error"
    grep -qF "[UI_Main_Panel] logged in again" "$work/data/persistent/log/SysLog.log" || fail "the tour did not go on to its end"
    echo "main job logged error test passed"
    exit 0
fi

if [ "$mode" = long_frame ]; then
    # The tour keeps one frame busy once the head words show, outside any loading screen: the job
    # fails naming the frame and its stage. The sanitised build's own frames are far slower than a
    # player's, so the budget given is well above them and the busy frame well above the budget.
    mkdir -p "$work/content" && cp -R "$source/content/." "$work/content/" || exit 1
    sed -i 's/^\( *\)Stage("bubble shown")$/&\n\1local busy = os.clock() + 3 while os.clock() < busy do end/' "$work/content/Lua_64.vbdl/Tour.lua.bytes"
    grep -qF 'local busy = os.clock() + 3' "$work/content/Lua_64.vbdl/Tour.lua.bytes" || fail "no busy frame put into the tour"
    MAIN_JOB_FRAME_BUDGET_MS=2000 "$job" "$build" "$work/content" 60 "$work/data" >"$work/out" 2>&1 && fail "a job with a long frame passed"
    last=$(tail -1 "$work/out")
    echo "$last" | grep -qE "^main job: FAILED: a frame took [0-9]{4,}\.[0-9]{2} ms outside loading screens \(the budget is 2000 ms\), in the stage 'bubble shown'$" ||
        fail "the last line does not name the long frame and its stage: $last"
    ms=$(echo "$last" | sed 's/.* took \([0-9]*\)\..*/\1/')
    [ "$ms" -ge 3000 ] || fail "the long frame took $ms ms, less than its busy wait"
    grep -qE "^main job: longest frame outside loading screens: [0-9.]+ ms, [1-9][0-9]* over the budget of 2000 ms$" "$work/out" ||
        fail "no longest frame in the summary"
    echo "main job long frame test passed"
    exit 0
fi

if [ "$mode" = forced_update ]; then
    # The client's version (as a data folder keeps it after the content's version was raised and
    # put back) is above the server list's window: the update shows the forced-update notice with
    # its texts, and the job ends at once naming the versions and the way out.
    MAIN_JOB_PACKAGE_VERSION=1.0.4 "$job" "$build" "$source/content" 60 "$work/data" >"$work/out" 2>&1 &&
        fail "a client above the window passed"
    tail -1 "$work/out" | grep -qxF "main job: FAILED: the client's version 1.0.4 is above the server list's window 1.0.0-1.0.3, so the update shows its forced-update notice and goes no further: this data folder's client came from content of a later version (docs/first-game.md, \"Run it\"). Raise version_max in Launcher/g1/server_list.json to 1.0.4, or run with a data folder of its own (--data DIR, or remove $work/data)" ||
        fail "the last line does not name the versions and the way out"
    stopped_at_once "$work/data"
    # The notice on the screen: its panel, the title and the text with the versions, the button
    # with its caption.
    pixels=$(python3 "$source/tests/app/png_pixels.py" "$work/data.job/last-frame.png" 940 520 40 40 480 230 1000 80 800 760 320 80) ||
        fail "the last frame could not be read"
    set -- $pixels
    [ "$1" = "#333342" ] || fail "no notice panel in the last frame: $1 at its middle"
    [ "$4" -ge 500 ] || fail "the notice shows no text: $4 light pixels in its title and text"
    [ "$5" = "#CC8C33" ] && [ "$6" -ge 200 ] || fail "the notice's button has no caption: $5 with $6 light pixels"
    echo "main job forced update test passed"
    exit 0
fi

if [ "$mode" = verdicts ]; then
    # A build whose client writes a prepared log and ends: the job's verdict on the path that log
    # shows, a table of cases.
    mkdir -p "$work/build/app" "$work/build/tools" && ln -s "$build/tools/bundlepack" "$work/build/tools/bundlepack" || exit 1
    cat >"$work/build/app/gameclient" <<'CLIENT'
#!/bin/sh
while [ $# -gt 0 ]; do [ "$1" = --data ] && data=$2; shift; done
mkdir -p "$data/persistent/log" && cp "$REPLAYED_LOG" "$data/persistent/log/SysLog.log"
CLIENT
    chmod +x "$work/build/app/gameclient"
    path="Splash show:|ResUpdate ChangeState:CheckVersion|ResUpdate ChangeState:LoadRes|[Main] game scripts started
CallLuaFunction > ShowLoginUI|[UI_Login_Panel] opening|登录服务器验证成功|游戏服务器验证成功|[EnterGame] role entered
[Player] data received|[Tour] town entered|[Tour] name plates: 3|[Tour] town entry played|[Tour] bubble shown|[Tour] player walked
[Tour] list scrolled: 20|[Tour] tab switched: 2|[Tour] gallery carousel: Card_5 at the centre
[Tour] guild hall entered|[Tour] guild members walking: 3
[Tour] isle map entered
[Tour] marker tapped: Mark_Volcano|[Tour] battle formed|[Tour] hp bars: 2|[Tour] cut-scene started
[Tour] combat texts: 2|[Tour] dialogue: Alys: The isle is ours.|[Tour] battle ended|[Tour] town again
[UI_Main_Panel] logging out|ResUpdate ChangeState:CheckVersion|CallLuaFunction > ShowLoginUI|[EnterGame] role entered
[UI_Main_Panel] logged in again"
    # Each case: its name, how the log differs from the whole path (a sed script), the last line.
    n=0
    while IFS='|' read -r name edit verdict; do
        [ -n "$name" ] || continue
        n=$((n + 1))
        echo "$path" | tr '|' '\n' | awk '{ printf "[Normal:2027/01/01 00:00:%07.4f]%s\n", NR / 4, $0 }' | sed "$edit" >"$work/$n.log"
        REPLAYED_LOG="$work/$n.log" "$job" "$work/build" "$source/content" 30 "$work/case$n/data" 127.0.0.1:1 >"$work/out" 2>&1
        rc=$?
        last=$(tail -1 "$work/out")
        [ "$last" = "$verdict" ] || fail "the case '$name' ended with: $last"
        case "$verdict" in "main job: OK "*) [ "$rc" -eq 0 ] ;; *) [ "$rc" -eq 1 ] ;; esac || fail "the case '$name' exited with $rc"
    done <<'CASES'
whole path||main job: OK (every stage reached: the role in the game again at 8.000 s, after the tour and the logout)
an error after the path's end|$a [Error:2027/01/01 00:00:09.0000]dropped by the server|main job: OK (every stage reached: the role in the game again at 8.000 s, after the tour and the logout)
an error on the way|/town entered/a [Error:2027/01/01 00:00:03.0000][Test] wrong|main job: FAILED: an error was logged: [Test] wrong
the tour gave up a step|/bubble shown/a [Warning:2027/01/01 00:00:03.5000][Tour] gave up waiting for the walk|main job: FAILED: the tour gave up waiting for the walk
the second login failed|/logging out/,$ { /logging out/!d }; /logging out/a [Normal:2027/01/01 00:00:08.0000]登录验证失败\n[Normal:2027/01/01 00:00:08.1000][gameclient] a box is on the screen: "Cannot reach the server. Try again?"|main job: FAILED: the role did not enter the game again after the logout: the login failed, with the box "Cannot reach the server. Try again?" on the screen (game server 127.0.0.1:1)
a stage not reached|/battle formed/,$d|main job: FAILED: the stage 'battle' was not reached within 30 seconds (the last stage reached: marker tapped)
a frame over the budget|/bubble shown/a [Normal:2027/01/01 00:00:03.5000][gameclient] a frame of 52.40 ms outside loading screens, over the budget of 33 ms|main job: FAILED: a frame took 52.40 ms outside loading screens (the budget is 33 ms), in the stage 'bubble shown'
a frame over the budget before the logo|1i [Normal:2027/01/01 00:00:00.0000][gameclient] a frame of 40.00 ms outside loading screens, over the budget of 33 ms|main job: FAILED: a frame took 40.00 ms outside loading screens (the budget is 33 ms), in the stage 'before the logo'
CASES
    # The longest frame is reported; a debug build's frame over the budget only reported, unless the
    # budget is given.
    over='/bubble shown/a [Normal:2027/01/01 00:00:03.5000][gameclient] a frame of 52.40 ms outside loading screens, over the budget of 33 ms\n[Normal:2027/01/01 00:00:09.0000][gameclient] longest frame outside loading screens: 52.40 ms, 1 over the budget of 33 ms'
    echo "$path" | tr '|' '\n' | awk '{ printf "[Normal:2027/01/01 00:00:%07.4f]%s\n", NR / 4, $0 }' | sed "$over" >"$work/over.log"
    echo "CLIENT_SANITIZE:BOOL=ON" >"$work/build/CMakeCache.txt"
    REPLAYED_LOG="$work/over.log" "$job" "$work/build" "$source/content" 30 "$work/debug/data" 127.0.0.1:1 >"$work/out" 2>&1 ||
        fail "a debug build's frame over the budget failed the job"
    grep -qxE "  logo +[0-9]+\.[0-9]{3} s" "$work/out" && grep -qxE "  role in again +[0-9]+\.[0-9]{3} s" "$work/out" ||
        fail "the stages are not in the summary as before"
    grep -qxF "main job: longest frame outside loading screens: 52.40 ms, 1 over the budget of 33 ms" "$work/out" ||
        fail "no longest frame in the summary"
    grep -qxF "main job: a frame took 52.40 ms outside loading screens (the budget is 33 ms), in the stage 'bubble shown'; a debug build's frames are not held to the budget (MAIN_JOB_FRAME_BUDGET_MS holds them)" "$work/out" ||
        fail "a debug build's frame over the budget is not reported"
    MAIN_JOB_FRAME_BUDGET_MS=50 REPLAYED_LOG="$work/over.log" "$job" "$work/build" "$source/content" 30 "$work/held/data" 127.0.0.1:1 >"$work/out" 2>&1 &&
        fail "a frame over a given budget passed in a debug build"
    tail -1 "$work/out" | grep -qxF "main job: FAILED: a frame took 52.40 ms outside loading screens (the budget is 50 ms), in the stage 'bubble shown'" ||
        fail "the given budget is not named: $(tail -1 "$work/out")"
    echo "main job verdicts test passed"
    exit 0
fi

if [ "$mode" = second_start ] || [ "$mode" = review ]; then
    # Each later start takes a copy of the data folder the first start left, so that the later
    # starts run at once.
    [ -d "$first/data/persistent" ] || fail "the first start left no data folder in '$first'"
    cp -R "$first/data" "$work/data" || fail "the first start's data folder was not copied"
    log="$work/data/persistent/log/SysLog.log"
fi

if [ "$mode" = second_start ]; then
    # A second start with the data folder of the first finds every bundle current.
    timeout 200 "$job" "$build" "$source/content" 60 "$work/data" >"$work/out" 2>&1 || fail "the second run failed"
    grep -qE "^  role entered +[0-9.]+ s$" "$work/out" || fail "the second run did not enter the role"
    grep -qx "  downloaded         nothing: every bundle is current" "$work/out" || fail "the second run downloaded"
    grep -qF "ResUpdate ChangeState:Download" "$log" && fail "the second run entered the download state"
    grep -qF "[UI_Main_Panel] logged in again" "$log" || fail "the second run did not go the whole path"
    clean_up "$log" 0
    tail -1 "$work/out" | grep -qE "^main job: OK \(every stage reached: the role in the game again at [0-9.]+ s, after the tour and the logout\)$" ||
        fail "the last line is not the verdict"
    echo "main job second start test passed"
    exit 0
fi

if [ "$mode" = review ]; then
    # A later start where the web configuration names a review build: the update is skipped, and
    # the scripts see review mode.
    printf '#!/bin/sh\nsed -i "s/\\"normal\\"/\\"review\\"/" "$1/launcher/g1/web_config.json"\n' >"$work/review.sh"
    chmod +x "$work/review.sh"
    MAIN_JOB_AFTER_PACK="$work/review.sh" timeout 200 "$job" "$build" "$source/content" 60 "$work/data" >"$work/out" 2>&1 ||
        fail "the review run failed"
    for line in "ReviewMode跳过资源更新" "[Game] review mode" "[EnterGame] role entered"; do
        grep -qF "$line" "$log" || fail "the review run has no '$line'"
    done
    echo "main job review test passed"
    exit 0
fi

if [ "$mode" = refused ]; then
    # A game server that refuses: the client's connect attempts run out (within the job's default
    # time), the login fails with its retry box, and the job stops the client and says so with a
    # non-zero status instead of waiting out its time.
    "$job" "$build" "$source/content" 30 "$work/refused/data" 127.0.0.1:1 >"$work/out" 2>&1 && fail "a refused login passed"
    tail -1 "$work/out" | grep -qxF "main job: FAILED: the role did not enter the game: the login failed, with the box \"Cannot reach the server. Try again?\" on the screen (game server 127.0.0.1:1)" ||
        fail "no message for the refused login"
    for line in "第5次尝试连接..." "登录服务器连接失败" "登录验证失败" "[gameclient] interrupted; quitting"; do
        grep -qF "$line" "$work/refused/data/persistent/log/SysLog.log" || fail "the refused login did not log '$line'"
    done

    mkdir -p "$work/bad/b.vbdl" && : >"$work/bad/stray.txt"
    "$job" "$build" "$work/bad" 1 "$work/badrun/data" >"$work/out" 2>&1 && fail "content that does not pack was run"
    tail -1 "$work/out" | grep -qxF "main job: FAILED: the content '$work/bad' does not pack: $work/bad/stray.txt: not inside a bundle (a bundle is a folder whose name has an extension, or a .list file)" ||
        fail "no message for the bad content"
    [ ! -e "$work/badrun/data/persistent/log/SysLog.log" ] || fail "the client ran on content that did not pack"

    # Two data folders side by side have job folders of their own: neither run packs into, or
    # reports from, the other's.
    mkdir -p "$work/bad2/c.vbdl" && : >"$work/bad2/other.txt"
    "$job" "$build" "$work/bad2" 1 "$work/badrun/data2" >"$work/out" 2>&1 && fail "content that does not pack was run"
    grep -qF "other.txt" "$work/badrun/data2.job/pack.out" || fail "the second run's pack is not in its own job folder"
    grep -qF "other.txt" "$work/badrun/data.job/pack.out" && fail "the second run packed into the first run's job folder"
    grep -qF "stray.txt" "$work/badrun/data.job/pack.out" || fail "the first run's job folder lost its pack"
    echo "main job refused test passed"
    exit 0
fi

[ -z "$mode" ] || fail "no mode '$mode'"

# The first start, over a new data folder: the frame budget of the whole path, the demo's tour
# included, is 60 s of frames at 30 a second.
timeout 200 "$job" "$build" "$source/content" 60 "$work/data" >"$work/out" 2>&1 || fail "the job failed"
tail -1 "$work/out" | grep -qE "^main job: OK \(every stage reached: the role in the game again at [0-9.]+ s, after the tour and the logout\)$" ||
    fail "the last line is not the verdict"
# The job reads only files it has made (the game server's output among them, on a new data folder).
grep -F "No such file or directory" "$work/out" && fail "the job read a file that was not there"
grep -q "^main job: game server 127.0.0.1:[0-9]" "$work/out" || fail "no local game server"
grep -q "^main job: resource server http://127.0.0.1:[0-9]*/$" "$work/out" || fail "no local resource server"
grep -qx "stopped" "$work/data.job/gameserver.out" || fail "the game server was not stopped"
grep -qF "main job: the last frame: $work/data.job/last-frame.png" "$work/out" && [ -s "$work/data.job/last-frame.png" ] ||
    fail "no capture of the last frame"
grep -qF "main job: the soundtrack: $work/data.job/soundtrack.wav (" "$work/out" && [ -s "$work/data.job/soundtrack.wav" ] ||
    fail "no soundtrack"
# Its loudness in each stage of the tour: the town, the battle and the dialogue heard.
for stage in "town entered" "player walked" "battle formed" "cut-scene started" "dialogue: Alys: Is that all you have\?" \
             "dialogue: Alys: The isle is ours." "town again"; do
    grep -qE "^  $stage +[0-9.]+ s +[0-9.]+ s +-[0-9.]+ dBFS$" "$work/out" || fail "the soundtrack has no loudness for '$stage'"
done
grep -qE "^main job: the soundtrack \([0-9.]+ s\) is heard in the town -[0-9.]+ dBFS, the battle -[0-9.]+ dBFS, the dialogue -[0-9.]+ dBFS$" "$work/out" ||
    fail "the summary does not say the town, the battle and the dialogue are heard"
# Each stage of the path reached, in the summary, and in order in the log.
for stage in "logo" "update check" "download" "resources ready" "scripts started" "login panel" \
             "account verified" "logged in" "role entered" "player data" "town" "town entry" "name plates" "bubble shown" \
             "player walked" "list scrolled" "tab switched" "gallery" "guild hall" "guild players" \
             "isle map" "battle" "cut-scene" "dialogue" "battle ended" "town again" "logged out" "update again" \
             "login again" "role in again" "marker tapped" "hp bars" "combat texts"; do
    grep -qE "^  $stage +[0-9.]+ s$" "$work/out" || fail "the summary has no time for '$stage'"
done
grep -qE "^  downloaded +[1-9][0-9]* of [1-9][0-9]* bytes" "$work/out" || fail "the summary has no download"
grep -qF "main job: preferences $work/data/persistent/prefs.json" "$work/out" || fail "the summary does not name the preferences"
log="$work/data/persistent/log/SysLog.log"
at=0
for line in "===> LogoManager start" "Splash show:" "ResUpdate ChangeState:Connect" "variantStr:normal" \
            "ResUpdate ChangeState:CheckVersion" "ResUpdate ChangeState:Download" "ResUpdate ChangeState:LoadRes" \
            "[Main] game scripts started" "[PreLoad] modules loaded" "[Game] OnInitOK" "[EventManager] listening" \
            "CallLuaFunction > ShowLoginUI" "[Game] server Demo, zone 1" \
            "[UI_Login_Panel] logging in as alice" "[UI_Login_Panel] account verified" \
            "[EnterGame] role entered" "[Player] logged in: role 2000101" \
            "[Player] data received: Alys, role 3, value 1 = 1200" "[Player] guild: Harbour Lights (id 501)" \
            "[UI_Main_Panel] guild: Harbour Lights" \
            "[Tour] town entered" "[Tour] dolls placed: 3, shadows: 3" "[Tour] name plates: 3" "[Tour] bubble shown" \
            "[Tour] tap the ground at " "[gameclient] tap at " "[Tour] player walked" "[Tour] list scrolled: 20" "[Tour] tab switched: 2" \
            "[Tour] gallery lists: " "[Tour] gallery widgets: " "[Tour] gallery carousel: Card_5 at the centre" \
            "[Tour] guild hall entered" \
            "[Tour] guild name plates: 4" "[Tour] guild members walking: 3" \
            "[Tour] isle map entered" "[Tour] marker pointers: 2" "[Tour] tap the marker at " "[gameclient] tap at " \
            "[Tour] marker tapped: Mark_Volcano" "[Tour] battle formed" "[Tour] hp bars: 2" \
            "[Tour] cut-scene started" "[Tour] cut-scene under way, hp bars hidden: 2" "[Tour] cut-scene ended" "[Tour] combat texts: 2" \
            "[Tour] dialogue: Alys: Is that all you have?" "[Tour] dialogue: Alys: The isle is ours." \
            "[Tour] dialogue ended" "[Tour] battle ended" "[Tour] town again" "[Tour] done" \
            "[UI_Main_Panel] logging out" "[Player] logged out" "[Game] Clear" "===> LogoManager start" \
            "ResUpdate ChangeState:CheckVersion" "[Main] game scripts started" "[UI_Login_Panel] opening" \
            "[Launcher]Recheck resources update." "账号登录开始" "[EnterGame] role entered" \
            "[Player] guild: Harbour Lights (id 501)" "[UI_Main_Panel] guild: Harbour Lights" \
            "[UI_Main_Panel] logged in again" "[gameclient] stopped after"; do
    # The first such line after the one before: the way back runs the start-up's lines again.
    n=$(awk -v at="$at" -v text="$line" 'NR > at && index($0, text) { print NR; exit }' "$log")
    [ -n "$n" ] && [ "$n" -gt "$at" ] || fail "'$line' missing or out of order"
    at=$n
done
# The town's entry out of the home door calls back while the player is in the town, before the
# player speaks (its place among the loads and the name plates varies).
entry=$(grep -nF "[Tour] town entry played" "$log" | head -1 | cut -d: -f1)
entered=$(grep -nF "[Tour] town entered" "$log" | head -1 | cut -d: -f1)
spoke=$(grep -nF "[Tour] bubble shown" "$log" | head -1 | cut -d: -f1)
[ -n "$entry" ] && [ "$entry" -gt "${entered:-0}" ] && [ "$entry" -lt "${spoke:-0}" ] ||
    fail "the town's entry did not call back between the town's arrival and the player's words"
[ "$(grep -c '\]\[Tour\] town entry played$' "$log")" -eq 1 ] || fail "the town's entry called back more than once"
if grep -E "^\[(Exception|Error)" "$log"; then
    fail "an error was logged"
fi
# The file list was signed with the build folder's key and taken as signed.
[ -s "$work/data.job/install/package/assets/Android/FileListKey.pem" ] || fail "the package carries no key for the file list"
grep -qF "the package holds no key for the file list" "$log" && fail "the file list was taken unsigned"
# Each stage of the tour that lasts a frame or more has its frame times in the summary (the head
# words and the tap on the ground begin in one frame).
for stage in "town entered" "dolls placed: 3, shadows: 3" "player walked" "guild hall entered" "isle map entered" \
             "cut-scene started" "dialogue ended" "battle ended" "town again" "marker tapped: Mark_Volcano" \
             "hp bars: 2" "name plates: 3" "tap the ground at [0-9]+ [0-9]+" "list scrolled: 20" "tab switched: 2"; do
    grep -qE "^  $stage +[0-9]+ frames, mean +[0-9.]+ ms, p99 +[0-9.]+ ms, slowest +[0-9.]+ ms$" "$work/out" ||
        fail "the summary has no frame times for '$stage'"
done
grep -qE "^main job: peak resident memory of the client: [1-9][0-9]*\.[0-9] MB$" "$work/out" ||
    fail "the summary has no peak resident memory"
grep -qE "^main job: longest frame outside loading screens: [0-9]+\.[0-9]{2} ms, [0-9]+ over the budget of 33 ms$" "$work/out" ||
    fail "the summary has no longest frame outside loading screens"
# The clean-up: what is alive on the way back (the town again; the login panel after the logout)
# is what was alive on the first visit (see clean_up below).
clean_up "$log" 1
# The network client's lines are in the network log as well.
netlog="$work/data/persistent/log/NetLog.log"
for line in "第1次尝试连接..." "心跳检测开始"; do
    grep -qF "$line" "$netlog" && grep -qF "$line" "$log" || fail "'$line' is not in both NetLog.log and SysLog.log"
done
grep -qF "[EnterGame] role entered" "$netlog" && fail "NetLog.log has lines that are not the network client's"
# Every bundle of the server's list is on the client exactly as listed: downloaded into the cache
# (each one the package lacks), or the package's own copy; of the language variants, the current
# language's.
cache="$work/data/persistent/kelvoprj/assets/Android"
package="$work/data.job/install/package/assets/Android"
listed=$(awk -F'"' '/"name":/ { n = $4 } /"MD5":/ { print n, $4 }' "$work/data.job/content/server/Android/FileList.json")
[ -n "$listed" ] || fail "no server file list"
downloaded=0
while read -r name md5; do
    # Another language's variant of a bundle stays on the server.
    case "$name" in *.vbdl.*) [ -f "$cache/$name" ] || continue ;; esac
    if [ -f "$cache/$name" ]; then
        [ "$(md5sum <"$cache/$name" | cut -c1-32)" = "$md5" ] || fail "the cached $name is not the listed one"
        downloaded=$((downloaded + 1))
    else
        [ -f "$package/$name" ] && [ "$(md5sum <"$package/$name" | cut -c1-32)" = "$md5" ] ||
            fail "$name is neither downloaded nor in the package"
    fi
done <<EOF
$listed
EOF
[ "$downloaded" -ge 5 ] || fail "only $downloaded bundles were downloaded"

echo "main job test passed"
