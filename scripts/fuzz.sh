#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (build/fuzz, only what the targets link) and then:
#   scripts/fuzz.sh [SECONDS_PER_TARGET] [TARGET...]   fuzzes each target for a bounded time
#   scripts/fuzz.sh --check [TARGET...]                runs each target once over its inputs
# A target's inputs are its seeds (fuzz/seeds/<target>/), the fixtures of tests/fixtures/bad-input
# its source names on a "// fuzz-fixtures:" line, and the descriptor sets of the Lua targets;
# --check fails when a target has none. While fuzzing, findings (crash-*, leak-*, timeout-*,
# oom-*) go to build/fuzz/findings/<target>/ and the corpus grows in build/fuzz/corpus/<target>/.
# JOBS sets the build's parallelism (default: the number of processors).
set -euo pipefail
cd "$(dirname "$0")/.."
check=0
if [ "${1:-}" = --check ]; then
  check=1
  shift
fi
seconds=60
if [ $check -eq 0 ] && [[ "${1:-}" =~ ^[0-9]+$ ]]; then
  seconds=$1
  shift
fi
./scripts/install-deps.sh
# clang with libFuzzer's runtime, for this script only (the test build replays the targets with GCC).
for p in clang libclang-rt-dev; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'ok installed'; then
    sudo=(); [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    "${sudo[@]}" apt-get update -qq
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends clang libclang-rt-dev >/dev/null
    break
  fi
done
jobs="$(./scripts/build-jobs.sh)"
# -O1 with line tables: the sanitizers' reports keep their lines, and the build stays short.
# Debug checks (assertions) stay on.
flags="-O1 -gline-tables-only"
CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCLIENT_FUZZ=ON \
  -DCLIENT_TESTS=OFF "-DCMAKE_C_FLAGS_RELWITHDEBINFO=$flags" "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=$flags" >/dev/null
cmake --build build/fuzz -j "$jobs" --target fuzz_targets

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  mapfile -t targets < <(cut -d' ' -f1 build/fuzz/fuzz-targets.txt)
fi
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}
status=0
for t in "${targets[@]}"; do
  src=$(awk -v t="$t" '$1 == t { print $2 }' build/fuzz/fuzz-targets.txt)
  if [ -z "$src" ]; then
    echo "fuzz: no target $t"
    status=1
    continue
  fi
  read -r -a options <<<"$(sed -n 's#^// fuzz-options: ##p' "$src" | head -1)"
  read -r -a fixtures <<<"$(sed -n 's#^// fuzz-fixtures: ##p' "$src" | head -1)"
  inputs=()
  [ -d "fuzz/seeds/$t" ] && mapfile -t inputs < <(find "fuzz/seeds/$t" -type f | sort)
  for f in "${fixtures[@]}"; do inputs+=("tests/fixtures/bad-input/$f"); done
  for f in build/fuzz/fuzz/"${t}"_descriptors/*.pb; do [ -f "$f" ] && inputs+=("$f"); done
  log=build/fuzz/$t.log
  if [ $check -eq 1 ]; then
    if [ ${#inputs[@]} -eq 0 ]; then
      echo "fuzz: $t has no seeds"
      status=1
      continue
    fi
    # Files named one by one are each run once, whole (no fuzzing, no length limit).
    if "build/fuzz/fuzz/$t" "${options[@]}" -timeout=60 "${inputs[@]}" >"$log" 2>&1; then
      echo "fuzz: $t passed over ${#inputs[@]} inputs"
    else
      echo "fuzz: $t failed over its inputs; see $log"
      tail -n 30 "$log"
      status=1
    fi
    continue
  fi
  corpus=build/fuzz/corpus/$t findings=build/fuzz/findings/$t
  mkdir -p "$corpus" "$findings"
  [ ${#inputs[@]} -gt 0 ] && cp -n "${inputs[@]}" "$corpus/" 2>/dev/null || true
  echo "fuzz: $t for ${seconds}s"
  if ! "build/fuzz/fuzz/$t" -max_total_time="$seconds" "${options[@]}" -artifact_prefix="$findings/" \
      "$corpus" >"$log" 2>&1; then
    echo "fuzz: $t found a failure; see $log and $findings/"
    status=1
  fi
done
exit $status
