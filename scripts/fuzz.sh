#!/usr/bin/env bash
# Builds every fuzz target with clang (libFuzzer, address and undefined-behaviour
# sanitizers) and runs each for SECONDS (default 180), one after another, every target
# whatever the ones before found. At the end it lists each target's finding (crash, leak,
# timeout, out-of-memory) with its reproducer and exits non-zero when there was one. Keep
# such a reproducer under fuzz/regressions/<target>/ once it is fixed: the normal tests
# replay that folder. JOBS=N builds with N jobs (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-180}
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
for p in clang libclang-rt-14-dev; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' ||
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq "$p"
done
./scripts/install-deps.sh
flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer -g"
flags+=" -fsanitize-coverage-ignorelist=$PWD/fuzz/coverage-ignorelist.txt"
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
  -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_CXX_FLAGS="$flags" -DVELMORA_BUILD_FUZZ=ON -DVELMORA_BUILD_QT=OFF \
  -DVELMORA_BUILD_BENCH=OFF >/dev/null
# Every target of fuzz/: each source but the replay driver.
targets=()
for source in fuzz/*.cpp; do
  name=$(basename "$source" .cpp)
  [ "$name" = replay_main ] || targets+=("$name")
done
cmake --build build-fuzz -j"${JOBS:-$(nproc)}" --target "${targets[@]/#/fuzz_}"
rm -rf build-fuzz/findings
mkdir -p build-fuzz/findings
findings=()
for t in "${targets[@]}"; do
  work="build-fuzz/corpus/$t"
  mkdir -p "$work"
  dict=()
  case $t in
    formula_evaluator) dict=(-dict=fuzz/dictionaries/formula.dict) ;;
    batch_script | modify_panel | carried_recipe) dict=(-dict=fuzz/dictionaries/batch_script.dict) ;;
  esac
  echo "== $t for ${seconds}s"
  # One input may take 60 s before it counts as a hang: well above what any input takes
  # alone (the pictures are bounded), so that a machine busy with other work does not
  # make findings of slow runs.
  # The fuzzer stops at a folder that does not exist: a new target may have no
  # regressions (or no seeds) yet.
  folders=("$work")
  for folder in "fuzz/corpus/$t" "fuzz/regressions/$t"; do
    [ -d "$folder" ] && folders+=("$folder")
  done
  if build-fuzz/fuzz/fuzz_"$t" "${folders[@]}" "${dict[@]}" \
      -max_total_time="$seconds" -timeout=60 -rss_limit_mb=2560 -max_len=65536 \
      -artifact_prefix="build-fuzz/findings/$t-" -print_final_stats=1 >"build-fuzz/findings/$t.log" 2>&1; then
    grep -E 'stat::number_of_executed_units|cov:' "build-fuzz/findings/$t.log" | tail -n 2
  else
    tail -n 40 "build-fuzz/findings/$t.log"
    reproducer=$(ls -t build-fuzz/findings/"$t"-* 2>/dev/null | head -n 1)
    findings+=("$t: ${reproducer:-no reproducer written} (log: build-fuzz/findings/$t.log)")
  fi
done
if [ ${#findings[@]} -gt 0 ]; then
  echo "fuzz targets with findings:" >&2
  printf '  %s\n' "${findings[@]}" >&2
  exit 1
fi
echo "all ${#targets[@]} fuzz targets ran ${seconds}s each without a finding"
