#!/bin/sh
# run.sh and test.sh, with cmake, ctest and the package installer stubbed: they keep the caller's
# folder, build with JOBS jobs and build the packer with the client; both show the build's progress
# in a few lines (its messages when it fails); an interrupted build ends with status 130, not as a
# failure; a --content folder that is not there is said so; --window reaches the main job; a flag
# the client does not know, or a main-job value that is wrong, ends the script before any server
# starts (and the value before anything is built).
# Usage: scripts_test.sh SOURCE_ROOT WORKDIR
set -u
source=$1 work=$2
rm -rf "$work" && mkdir -p "$work/repo/scripts" "$work/stubs" "$work/caller" || exit 1
cp "$source/run.sh" "$source/test.sh" "$work/repo/" || exit 1
cp "$source/scripts/build-jobs.sh" "$source/scripts/build.sh" "$work/repo/scripts/" || exit 1
printf '#!/bin/sh\nexit 0\n' >"$work/repo/scripts/install-deps.sh"
calls=$work/calls
# The resource server records its calls and names an address.
printf '#!/bin/sh\necho "resource-server $*" >>"%s"\n[ "$1" = start ] && echo http://127.0.0.1:1/\nexit 0\n' "$calls" \
    >"$work/repo/scripts/resource-server.sh"
# cmake records its arguments; a build prints its steps as ninja does and leaves a client that
# tells where it runs and with what. STUB_BUILD=fail fails the build at its last step;
# STUB_BUILD=interrupt interrupts it (as Ctrl-C does, the whole process group) half-way.
cat >"$work/fake-client" <<'CLIENT'
#!/bin/sh
for a in "$@"; do
    [ "$a" = --frobnicate ] && { echo "gameclient: unknown argument '--frobnicate' (see --help)" >&2; exit 2; }
done
echo "client in $(pwd) with $*"
CLIENT
cat >"$work/stubs/cmake" <<STUB
#!/bin/sh
echo "cmake \$*" >>"$calls"
if [ "\$1" = --build ]; then
    for i in \$(seq 40); do
        echo "[\$i/40] Building CXX object step\$i.o"
        [ "\${STUB_BUILD:-}" = interrupt ] && [ "\$i" = 20 ] && kill -INT 0 && sleep 5
    done
    if [ "\${STUB_BUILD:-}" = fail ]; then
        echo "step40.cpp:1:1: error: a stubbed failure"
        exit 1
    fi
    mkdir -p "\$2/app" && cp "$work/fake-client" "\$2/app/gameclient" && chmod +x "\$2/app/gameclient"
fi
STUB
printf '#!/bin/sh\necho "ctest $*" >>"%s"\n' "$calls" >"$work/stubs/ctest"
chmod +x "$work/stubs/cmake" "$work/stubs/ctest" "$work/repo/scripts/install-deps.sh" "$work/repo/scripts/resource-server.sh"
PATH=$work/stubs:$PATH
export PATH
fail() { echo "scripts test failed: $*"; echo "--- calls"; cat "$calls" 2>/dev/null; exit 1; }

jobs=$(($(nproc) + 2))
out=$(cd "$work/caller" && JOBS=$jobs "$work/repo/run.sh" --script probe.lua --data here) || fail "run.sh: $out"
[ "$out" = "client in $work/caller with --package $work/repo/build/release/content/package --script probe.lua --data here" ] ||
    fail "run.sh ran: $out"
out=$(cd "$work/caller" && "$work/repo/run.sh" --package mine --frames 1) || fail "run.sh: $out"
[ "$out" = "client in $work/caller with --package mine --frames 1" ] || fail "run.sh with a package ran: $out"
grep -qF "cmake --build $work/repo/build/release -j $jobs --target gameclient bundlepack" "$calls" ||
    fail "run.sh did not build the client and the packer with $jobs jobs"
grep -qF "resource-server start $work/repo/build/release/content/server" "$calls" &&
    grep -qF "resource-server stop" "$calls" || fail "run.sh did not start and stop the resource server"
# A flag the client refuses ends the run before the resource server starts.
: >"$calls"
out=$(cd "$work/caller" && "$work/repo/run.sh" --frames 1 --frobnicate 2>&1)
rc=$?
[ "$rc" -eq 2 ] && [ "$(echo "$out" | tail -1)" = "gameclient: unknown argument '--frobnicate' (see --help)" ] ||
    fail "run.sh with a flag the client refuses (status $rc): $out"
grep -qF "resource-server start" "$calls" && fail "run.sh started the resource server for a refused flag"
# The main job's values are checked before the build.
for case in "--seconds:x:--seconds needs a whole number" "--game-server:nowhere:--game-server needs HOST:PORT"; do
    : >"$calls"
    flag=${case%%:*} rest=${case#*:}
    out=$(cd "$work/caller" && "$work/repo/run.sh" "$flag" "${rest%%:*}" 2>&1)
    rc=$?
    [ "$rc" -eq 2 ] && echo "$out" | grep -qF -- "${rest#*:}" || fail "run.sh $flag ${rest%%:*} (status $rc): $out"
    [ ! -s "$calls" ] || fail "run.sh $flag ${rest%%:*} built or started something"
done
out=$(cd "$work/caller" && JOBS=0 "$work/repo/run.sh" 2>&1) && fail "run.sh took JOBS=0"
echo "$out" | grep -qF "JOBS must be a whole number" || fail "run.sh with JOBS=0: $out"

: >"$calls"
out=$(cd "$work/caller" && "$work/repo/run.sh" --help) || fail "run.sh --help: $out"
echo "$out" | grep -qF "./run.sh CLIENT-ARGUMENTS" || fail "run.sh --help does not say how to run the client alone"
# It names every capture the main job writes.
for capture in login-panel last-frame $(sed -n '/^tour_captures=(/,/)$/p' "$source/scripts/main-job.sh" | grep -o '"[a-z-]*:' | tr -d '":'); do
    echo "$out" | grep -qF "$capture.png" || fail "run.sh --help does not name the capture $capture.png"
done
[ ! -s "$calls" ] || fail "run.sh --help built something"
out=$(cd "$work/caller" && "$work/repo/run.sh" --seconds 5 --frames 3 2>&1) && fail "run.sh mixed its options with the client's"
echo "$out" | grep -qF "'--frames' is not an option of the main job" || fail "run.sh with mixed options: $out"
# The main job (stubbed) is told whether to show the client in a window.
printf '#!/bin/sh\necho "main-job window=${MAIN_JOB_WINDOW:-} $*" >>"%s"\n' "$calls" >"$work/repo/scripts/main-job.sh"
chmod +x "$work/repo/scripts/main-job.sh"
for case in "--window:1" ":0"; do
    : >"$calls"
    (cd "$work/caller" && "$work/repo/run.sh" ${case%%:*} --seconds 5 >/dev/null 2>&1) || fail "run.sh ${case%%:*} failed"
    grep -q "^main-job window=${case#*:} .* 5 " "$calls" || fail "run.sh ${case%%:*} ran the main job otherwise"
done
out=$(cd "$work/caller" && "$work/repo/run.sh" --content missing 2>&1)
rc=$?
[ "$rc" -eq 2 ] && [ "$out" = "run.sh: --content needs a folder; 'missing' is none" ] ||
    fail "run.sh with a missing content folder (status $rc): $out"

: >"$calls"
(cd "$work/caller" && JOBS=$jobs "$work/repo/test.sh") || fail "test.sh failed"
grep -qF "cmake --build $work/repo/build/test -j $jobs" "$calls" || fail "test.sh did not build with $jobs jobs"
grep -qF -- "-j $jobs" "$calls" && grep "^ctest" "$calls" | grep -qF -- "-j $jobs" ||
    fail "test.sh did not test with $jobs jobs"

# The build's progress, not its lines: a few lines of how far it is, its full output in the log.
for script in run.sh test.sh; do
    case $script in run.sh) name=release args="--frames 1" ;; test.sh) name=test args="" ;; esac
    log="$work/repo/build/$name/build.log"
    out=$(cd "$work/caller" && "$work/repo/$script" $args 2>&1) || fail "$script: $out"
    echo "$out" | grep -qF "Building CXX object" && fail "$script printed the build's lines: $out"
    echo "$out" | grep -qx "build $name: 40 of 40 steps" && echo "$out" | grep -q "^build $name: up to date in " ||
        fail "$script did not show the build's progress: $out"
    [ "$(grep -c "Building CXX object" "$log")" -eq 40 ] || fail "$script did not keep the build's lines in $log"
    # A failed build shows its messages and where the whole log is.
    out=$(cd "$work/caller" && STUB_BUILD=fail "$work/repo/$script" $args 2>&1) && fail "$script passed a failed build"
    echo "$out" | grep -qF "step40.cpp:1:1: error: a stubbed failure" &&
        echo "$out" | grep -qxF "build $name: failed; the full log is $log" || fail "$script with a failed build: $out"
    # Ctrl-C in the build (the terminal's interrupt reaches every process of the group): status 130,
    # and the build interrupted, not failed.
    out=$(cd "$work/caller" && STUB_BUILD=interrupt setsid -w env --default-signal=INT "$work/repo/$script" $args 2>&1)
    rc=$?
    [ "$rc" -eq 130 ] || fail "$script ended an interrupted build with status $rc: $out"
    echo "$out" | grep -qxF "build $name: interrupted (the log so far is $log)" || fail "$script with an interrupted build: $out"
    echo "$out" | grep -qF "failed" && fail "$script called an interrupted build failed: $out"
done
echo "scripts test passed"
