# Shared by the tests of gameclient --window (sourced): each defines fail, and $pid and $log
# before waiting.

# Skips the test (77) when one of the tools (NAME:DEBIAN-PACKAGE) is missing; fails then where
# CI=true. $1 is the test's name for the message.
need_tools() {
  label=$1
  shift
  for tool in "$@"; do
    if ! command -v "${tool%%:*}" >/dev/null 2>&1; then
      [ "${CI:-}" = true ] && fail "${tool%%:*} is required where CI=true (Debian's ${tool#*:})"
      echo "$label skipped: ${tool%%:*} is missing (Debian's ${tool#*:}; scripts/install-deps.sh installs it)"
      exit 77
    fi
  done
}

# Waits (polling, up to 120 s) for a line of the log; fails when the client ends first.
wait_for() {
  n=0
  until grep -qF "$1" "$log" 2>/dev/null; do
    kill -0 "$pid" 2>/dev/null || fail "the client ended before \"$1\""
    n=$((n + 1))
    [ "$n" -le 600 ] || fail "no \"$1\" in 120 s"
    sleep 0.2
  done
}
