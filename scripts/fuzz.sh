#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a bounded time (not part of CI).
#   scripts/fuzz.sh [SECONDS_PER_TARGET] [TARGET...]
# Findings (crash-*, leak-*, timeout-*) are written to build/fuzz/findings/<target>/; the corpus
# grows in build/fuzz/corpus/<target>/, seeded from fuzz/seeds/<target>/ when that exists.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
if ! command -v clang++ >/dev/null; then
  sudo=(); [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  "${sudo[@]}" apt-get update -qq
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends clang >/dev/null
fi
./scripts/install-deps.sh
jobs=${JOBS:-$(nproc)}
CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCLIENT_FUZZ=ON \
  -DCLIENT_TESTS=OFF >/dev/null
cmake --build build/fuzz -j "$jobs"
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  mapfile -t targets < build/fuzz/fuzz-targets.txt
fi
status=0
for t in "${targets[@]}"; do
  corpus=build/fuzz/corpus/$t findings=build/fuzz/findings/$t
  mkdir -p "$corpus" "$findings"
  seeds=()
  [ -d "fuzz/seeds/$t" ] && seeds=("fuzz/seeds/$t")
  # Targets that read descriptor sets start from the tests' ones.
  cp -n build/fuzz/fuzz/"${t}"_descriptors/*.pb "$corpus/" 2>/dev/null || true
  src=$(grep -rl --include="$t.cpp" "fuzz-libs" fuzz | head -1)
  read -r -a options <<<"$(sed -n 's#^// fuzz-options: ##p' "$src" | head -1)"
  echo "fuzz: $t for ${seconds}s"
  if ! "build/fuzz/fuzz/$t" -max_total_time="$seconds" "${options[@]}" -artifact_prefix="$findings/" \
      "$corpus" "${seeds[@]}" >"build/fuzz/$t.log" 2>&1; then
    echo "fuzz: $t found a failure; see build/fuzz/$t.log and $findings/"
    status=1
  fi
done
exit $status
