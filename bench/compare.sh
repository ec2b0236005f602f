#!/usr/bin/env bash
# Side-by-side whole-process timings: velmora-batch against the tools a user would
# otherwise pick for the same job, pair by pair. For each pair both commands run in
# turn (A B A B ...) after one warm-up each; the script prints each side's median wall
# time, the ratio of the medians and the pair's target ratio.
#
#   bench/compare.sh            all pairs (bench/pairs/*.sh)
#   bench/compare.sh julia      only the pairs whose name contains "julia"
#   RUNS=9 bench/compare.sh     more runs per side (default 5)
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh bench
./scripts/build.sh >/dev/null

RUNS=${RUNS:-5}
FILTER=${1:-}
BATCH=$PWD/build/velmora-batch
CONVERT=/usr/bin/convert   # the real binary: a wrapper earlier on PATH would be slower
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

# Wall time of one run of a shell command, in milliseconds.
time_ms() {
  local start end
  start=$(date +%s%N)
  bash -c "$1" >/dev/null 2>&1 || { echo "command failed: $1" >&2; exit 1; }
  end=$(date +%s%N)
  echo $(((end - start) / 1000000))
}

median() { sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2}'; }

# pair NAME TARGET VELMORA_COMMAND OTHER_COMMAND
pair() {
  local name=$1 target=$2 ours=$3 theirs=$4 a=() b=()
  [[ -z "$FILTER" || "$name" == *"$FILTER"* ]] || return 0
  time_ms "$ours" >/dev/null
  time_ms "$theirs" >/dev/null
  for ((i = 0; i < RUNS; i++)); do
    a+=("$(time_ms "$ours")")
    b+=("$(time_ms "$theirs")")
  done
  local ma mb
  ma=$(printf '%s\n' "${a[@]}" | median)
  mb=$(printf '%s\n' "${b[@]}" | median)
  awk -v n="$name" -v a="$ma" -v b="$mb" -v t="$target" 'BEGIN {
    r = (b > 0) ? a / b : 0
    printf "%-40s velmora %8.1f ms   other %8.1f ms   ratio %5.2f   target <= %s  %s\n",
           n, a, b, r, t, (r <= t) ? "met" : "MISSED" }'
}

# A busy 1920 x 1080 24-bit bitmap for the filters to work on.
INPUT=$WORK/input.bmp
"$CONVERT" -size 1920x1080 -seed 7 plasma:fractal -type TrueColor BMP3:"$INPUT"

for pairs in bench/pairs/*.sh; do
  [ -e "$pairs" ] || continue
  # shellcheck source=/dev/null
  source "$pairs"
done
