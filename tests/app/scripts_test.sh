#!/bin/sh
# run.sh and test.sh, with cmake, ctest and the package installer stubbed: they keep the caller's
# folder, build with JOBS jobs and build the packer with the client.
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
# cmake records its arguments; a build leaves a client that tells where it runs and with what.
cat >"$work/fake-client" <<'CLIENT'
#!/bin/sh
echo "client in $(pwd) with $*"
CLIENT
cat >"$work/stubs/cmake" <<STUB
#!/bin/sh
echo "cmake \$*" >>"$calls"
if [ "\$1" = --build ]; then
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
out=$(cd "$work/caller" && JOBS=0 "$work/repo/run.sh" 2>&1) && fail "run.sh took JOBS=0"
echo "$out" | grep -qF "JOBS must be a whole number" || fail "run.sh with JOBS=0: $out"

: >"$calls"
out=$(cd "$work/caller" && "$work/repo/run.sh" --help) || fail "run.sh --help: $out"
echo "$out" | grep -qF "./run.sh CLIENT-ARGUMENTS" || fail "run.sh --help does not say how to run the client alone"
[ ! -s "$calls" ] || fail "run.sh --help built something"
out=$(cd "$work/caller" && "$work/repo/run.sh" --seconds 5 --frames 3 2>&1) && fail "run.sh mixed its options with the client's"
echo "$out" | grep -qF "'--frames' is not an option of the main job" || fail "run.sh with mixed options: $out"

: >"$calls"
(cd "$work/caller" && JOBS=$jobs "$work/repo/test.sh") || fail "test.sh failed"
grep -qF "cmake --build $work/repo/build/test -j $jobs" "$calls" || fail "test.sh did not build with $jobs jobs"
grep -qF -- "-j $jobs" "$calls" && grep "^ctest" "$calls" | grep -qF -- "-j $jobs" ||
    fail "test.sh did not test with $jobs jobs"
echo "scripts test passed"
