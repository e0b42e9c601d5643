#!/bin/sh
# A first start runs the start-up sequence into the resource update: the logo, then the update's
# panel connecting for the launcher configuration; with no resource server to answer, the game
# manager is not created, and the splash (its logo and information line) stays over the update
# panel, in the capture too. Usage: startup_test.sh GAMECLIENT WORKDIR PACKAGE
set -u
client=$1 work=$2 package=$3
[ -d "$package" ] || { echo "no packed content at $package"; exit 77; }
rm -rf "$work" && mkdir -p "$work/data" || exit 1
log=$work/data/persistent/log/SysLog.log
"$client" --quiet --fast --frames 60 --data "$work/data" --package "$package" --capture "$work/screen.png" \
    >"$work/stdout" 2>"$work/stderr"
rc=$?
fail() { echo "start-up test failed: $*"; echo "--- SysLog.log"; cat "$log"; exit 1; }
[ $rc -eq 0 ] || fail "exit status $rc"
for line in "===> LogoManager start PlayerPrefsX GameSetting False" "ResUpdate ChangeState:Connect"; do
    grep -qF "$line" "$log" || fail "no '$line' in SysLog.log"
done
# Both panels come from the package's built-in resources.
grep -qF "InvalidPrefab, path=UIPrefab/UI_Logo_Panel" "$log" && fail "the logo panel did not load"
grep -qF "InvalidPrefab, path=UIPrefab/UI_ResUpdate_Panel" "$log" && fail "the update panel did not load"
grep -qF "has no UI_ResUpdate_Panel_Update" "$log" && fail "the update panel has no script"
# The update panel creates the game manager once the resources are current; without a resource
# server they never are.
grep -qF "GameManager Awake" "$log" && fail "the game manager was created before the resources were current"
# The logo comes before the update.
first=$(grep -nF "LogoManager start" "$log" | head -1 | cut -d: -f1)
connect=$(grep -nF "ResUpdate ChangeState:Connect" "$log" | head -1 | cut -d: -f1)
[ "$first" -lt "$connect" ] || fail "the update started before the logo"
# What the screen shows: the splash's black background, its orange logo at the top and its
# information line near the bottom, over the update panel (whose own background is dark blue).
pixels=$(python3 "$(dirname "$0")/png_pixels.py" "$work/screen.png" 0 600 1920 100 720 150 480 140 200 880 1520 80) ||
    fail "the capture could not be read"
set -- $pixels
[ "$1" = "#000000" ] || fail "the screen's background is $1, not the splash's black"
[ "$3" = "#D99E2E" ] || fail "the splash's logo is $3, not orange"
[ "$6" -ge 100 ] || fail "the splash's information line has $6 light pixels"
echo "start-up test passed"
