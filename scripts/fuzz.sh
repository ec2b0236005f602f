#!/usr/bin/env bash
# Builds every fuzz target with clang (libFuzzer, address and undefined-behaviour
# sanitizers) and runs each for SECONDS (default 180). Stops with a non-zero status and
# the reproducer's path on the first crash, leak, timeout or out-of-memory. Keep such a
# reproducer under fuzz/regressions/<target>/ once it is fixed: the normal tests replay
# that folder.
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
targets=(pictures formula_file formula_evaluator number_text batch_script modify_panel carried_recipe)
cmake --build build-fuzz --target "${targets[@]/#/fuzz_}"
mkdir -p build-fuzz/findings
for t in "${targets[@]}"; do
  work="build-fuzz/corpus/$t"
  mkdir -p "$work"
  dict=()
  case $t in
    formula_evaluator) dict=(-dict=fuzz/dictionaries/formula.dict) ;;
    batch_script | modify_panel | carried_recipe) dict=(-dict=fuzz/dictionaries/batch_script.dict) ;;
  esac
  echo "== $t for ${seconds}s"
  if ! build-fuzz/fuzz/fuzz_"$t" "$work" "fuzz/corpus/$t" "fuzz/regressions/$t" "${dict[@]}" \
      -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2560 -max_len=65536 \
      -artifact_prefix="build-fuzz/findings/$t-" -print_final_stats=1 >"build-fuzz/findings/$t.log" 2>&1; then
    tail -n 40 "build-fuzz/findings/$t.log"
    echo "fuzz target $t failed; reproducer: $(ls -t build-fuzz/findings/"$t"-* 2>/dev/null | head -n 1)" >&2
    exit 1
  fi
  grep -E 'stat::number_of_executed_units|cov:' "build-fuzz/findings/$t.log" | tail -n 2
done
echo "all fuzz targets ran ${seconds}s each without a finding"
