#!/usr/bin/env bash
# Side-by-side whole-process timings: velmora-batch against the tools a user would
# otherwise pick for the same job, pair by pair and size by size. For each pair both
# commands run in turn (A B A B ...) after one warm-up each; the script prints each
# side's median wall time, the ratio of the medians and the pair's target ratio. At the
# end it prints the in-process table of wall time per megapixel (bench/sizes_bench.cpp).
#
#   bench/compare.sh            all pairs (bench/pairs/*.sh) at all sizes, then the table
#   bench/compare.sh julia      only the pairs whose name contains "julia"
#   SIZES=1920x1080 bench/compare.sh      only these sizes (blank-separated W x H)
#   RUNS=9 bench/compare.sh     more runs per side (default 5, at most 3 above
#                               1920 x 1080), within BUDGET_MS per side (20000)
#   TABLE=no bench/compare.sh   without the table; TABLE=only: only the table
#   BEFORE=/path/to/old/velmora-batch bench/compare.sh
#                               each pair's velmora command with this build and with the
#                               old one side by side instead of the peer, and the ratio
#                               new/old (target at 1920 x 1080: 0.6); a pair whose commands
#                               the old build does not know, or that ends there with another
#                               status or picture, is skipped with a note
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh bench
./scripts/build.sh >/dev/null

RUNS=${RUNS:-5}
FILTER=${1:-}
SIZES=${SIZES:-480x270 1920x1080 3840x2160 7680x4320}
TABLE=${TABLE:-yes}
BEFORE=${BEFORE:-}
BATCH=$PWD/build/velmora-batch
CONVERT=/usr/bin/convert   # the real binary: a wrapper earlier on PATH would be slower
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

# shellcheck source=bench/timing.sh
source bench/timing.sh

# One more run of a side while it has fewer than $runs samples and, beyond its first,
# has not used up BUDGET_MS (default 20 s): a side that takes many seconds a run gets
# few runs at the large sizes.
more() {
  local -n samples=$1
  local sum=0 t
  ((${#samples[@]} < runs)) || return 1
  for t in "${samples[@]}"; do sum=$((sum + t)); done
  ((${#samples[@]} == 0 || sum < ${BUDGET_MS:-20000} * 1000))
}

# pair NAME TARGET VELMORA_COMMAND OTHER_COMMAND
pair() {
  local name=$1 target=$2 ours=$3 theirs=$4 a=() b=() t labels=(velmora other ratio)
  [[ -z "$FILTER" || "$name" == *"$FILTER"* ]] || return 0
  if [[ -n "$BEFORE" ]]; then
    # The same command with the old build instead of the peer's.
    theirs=${ours//"$BATCH"/"$BEFORE"}
    labels=(new old new/old)
    target=$([[ "$SIZE" == 1920x1080 ]] && echo 0.6 || echo -)
    # Both must end with the same status and picture and write the same file: a type the
    # old build did not have yet fails there, or is not run at all, and a file format it
    # could not write yet comes out as another file under the same name.
    local probe=" 'print status' 'print picture'" mine old saved
    saved=$(grep -o "save [^' ]*" <<<"$ours" | tail -1 | cut -d' ' -f2)
    # A save now says so in the status line, which older builds left empty.
    mine=$(bash -c "$ours$probe" 2>/dev/null | sed 's/^status: Gespeichert: .*/status: /') || true
    [[ -z "$saved" || ! -f "$saved" ]] || mine+=$(md5sum <"$saved")
    if ! old=$(bash -c "$theirs$probe" 2>/dev/null); then
      printf '%-9s %-40s skipped: the old build does not know its commands\n' "$SIZE" "$name"
      return 0
    fi
    [[ -z "$saved" || ! -f "$saved" ]] || old+=$(md5sum <"$saved")
    if [[ "$old" != "$mine" ]]; then
      printf '%-9s %-40s skipped: the old build ends with another status, picture or file\n' "$SIZE" "$name"
      return 0
    fi
  fi
  # One warm-up each; one that takes more than 2 s is no cold start and counts. The
  # samples are in microseconds.
  t=$(time_us "$ours")
  ((t <= 2000000)) || a+=("$t")
  t=$(time_us "$theirs")
  ((t <= 2000000)) || b+=("$t")
  while more a || more b; do
    if more a; then a+=("$(time_us "$ours")"); fi
    if more b; then b+=("$(time_us "$theirs")"); fi
  done
  local ma mb
  ma=$(printf '%s\n' "${a[@]}" | median)
  mb=$(printf '%s\n' "${b[@]}" | median)
  awk -v n="$name" -v s="$SIZE" -v a="$ma" -v b="$mb" -v t="$target" -v la="${labels[0]}" -v lb="${labels[1]}" \
    -v lr="${labels[2]}" 'BEGIN {
    a /= 1000; b /= 1000
    r = (b > 0) ? a / b : 0
    printf "%-9s %-40s %s %8.1f ms   %s %8.1f ms   %s %5.2f", s, n, la, a, lb, b, lr, r
    if (t == "-") printf "\n"; else printf "   target <= %s  %s\n", t, (r <= t) ? "met" : "MISSED" }'
}

# Pair files that use $W, $H, $SIZE or $INPUT and name no size of their own run at
# every size; the others at 1920 x 1080 only.
sized() { grep -Eq '\$\{?(W|H|SIZE|INPUT)\b' "$1" && ! grep -v '^[[:space:]]*#' "$1" | grep -q 1920; }

if [[ "$TABLE" != only ]]; then
  for SIZE in $SIZES; do
    W=${SIZE%x*} H=${SIZE#*x}
    pixels=$((W * H))
    runs=$RUNS
    ((pixels <= 1920 * 1080 || RUNS <= 3)) || runs=3
    # A busy 24-bit bitmap of this size for the filters to work on.
    INPUT=$WORK/input-$SIZE.bmp
    "$CONVERT" -size "$SIZE" -seed 7 plasma:fractal -type TrueColor BMP3:"$INPUT"
    for pairs in bench/pairs/*.sh; do
      [ -e "$pairs" ] || continue
      [[ "$SIZE" == 1920x1080 ]] || sized "$pairs" || continue
      # shellcheck source=/dev/null
      source "$pairs"
    done
  done
fi

# The in-process table: wall time per megapixel of each job at each size.
if [[ "$TABLE" != no ]]; then
  echo
  wanted=$(tr 'x' '/' <<<"$SIZES" | xargs | tr ' ' '|')
  build/bench/velmora_bench --benchmark_filter="^RunJob/[^/]*/($wanted)/" --benchmark_format=csv 2>/dev/null |
    awk -F, -v sizes="$SIZES" '
      /^"RunJob\// {
        gsub(/"/, "", $1); split($1, p, "/")   # RunJob/JOB/W/H
        if (!(p[2] in seen)) { seen[p[2]] = 1; jobs[++n] = p[2] }
        ms[p[2], p[3] "x" p[4]] = $3 / (p[3] * p[4] / 1e6)
      }
      END {
        k = split(sizes, s, " ")
        printf "%-18s", "ms per megapixel"; for (i = 1; i <= k; i++) printf "%11s", s[i]; printf "\n"
        for (j = 1; j <= n; j++) {
          printf "%-18s", jobs[j]
          for (i = 1; i <= k; i++) printf "%11s", ((jobs[j], s[i]) in ms) ? sprintf("%.2f", ms[jobs[j], s[i]]) : "-"
          printf "\n"
        }
      }'
fi
