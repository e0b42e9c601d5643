#!/bin/sh
# A client copied elsewhere runs scripts: the base script library is part of the program.
# Usage: moved_test.sh GAMECLIENT WORKDIR SCRIPTS SOURCE_ROOT
set -u
client=$1 work=$2 scripts=$3 source=$4
rm -rf "$work" && mkdir -p "$work/bin" || exit 1
cp "$client" "$work/bin/gameclient" || exit 1
cp "$scripts/script_ok.lua" "$work/probe.lua" || exit 1
run() { "$work/bin/gameclient" --fast --frames 1 --data "$work/data" --script "$work/probe.lua"; }
out=$(cd "$work" && run 2>&1) || { echo "moved test failed: $out"; exit 1; }
echo "$out" | grep -qF "script ran: Scripted" || { echo "moved test failed: $out"; exit 1; }
# And with the source tree's library out of sight (a private mount over it), where possible.
if ! unshare -r -m true 2>/dev/null; then
    echo "moved test: no private mounts here; the hidden-source run is skipped"
    exit 77
fi
out=$(cd "$work" && unshare -r -m sh -c "mount -t tmpfs none '$source/engine/lua/lib' && \
    '$work/bin/gameclient' --fast --frames 1 --data '$work/data' --script '$work/probe.lua'" 2>&1) ||
    { echo "moved test failed with the source library hidden: $out"; exit 1; }
echo "$out" | grep -qF "script ran: Scripted" || { echo "moved test failed: $out"; exit 1; }
echo "moved test passed"
