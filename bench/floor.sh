#!/usr/bin/env bash
# How far whole runs of velmora-batch are from what this machine can do at all. For
# blur, colour matrix, open + save and the space picture (the commands of bench/pairs/),
# at each size, it prints the median wall time of the whole run beside its floor and
# their ratio:
#
#   floor = start-up + writing + arithmetic
#   start-up    the empty batch script: velmora-batch without a command
#   writing     the output file's bytes written from /dev/zero by dd, at memory speed,
#               into the file the run wrote, over its bytes (same path, same file system;
#               without truncating it first, which would free its blocks and make the
#               system allocate them again, a cost a careful writer need not pay),
#               less the time of a dd that writes nothing
#   arithmetic  the job's full-size pass in process on all cores, on pictures already in
#               memory (Arithmetic/... in bench/sizes_bench.cpp); none for open + save;
#               for the space picture the draws of the random sequence alone, which
#               are one after the other (SpaceDraws/... there)
#
#   bench/floor.sh                     at 7680 x 4320
#   SIZES="1920x1080 7680x4320" bench/floor.sh
#   RUNS=9 bench/floor.sh              more runs a side (default 5)
#   BATCH=/path/to/velmora-batch bench/floor.sh   the whole runs of another build
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/build.sh >/dev/null
# shellcheck source=bench/timing.sh
source bench/timing.sh

SIZES=${SIZES:-7680x4320}
BATCH=${BATCH:-$PWD/build/velmora-batch}
# Beside the folder the pairs work in: the same file system as theirs.
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

# The in-process benchmark named by the filter ("Arithmetic/Blur/W/H/"), in milliseconds
# (median of 5 repetitions).
arithmetic_ms() {
  build/bench/velmora_bench --benchmark_filter="^$1" --benchmark_repetitions=5 \
    --benchmark_report_aggregates_only=true --benchmark_format=csv 2>/dev/null |
    awk -F, '/_median"/ {print $3}'
}

startup=$(median_ms "$BATCH")
printf '%-10s %-14s %9s %9s %9s %9s %9s %7s\n' size job "run ms" "floor ms" start-up writing arithm. ratio
for SIZE in $SIZES; do
  W=${SIZE%x*} H=${SIZE#*x}
  INPUT=$WORK/input-$SIZE.bmp
  /usr/bin/convert -size "$SIZE" -seed 7 plasma:fractal -type TrueColor BMP3:"$INPUT"
  OUT=$WORK/out.bmp
  MODIFY="open $INPUT\" \"category \\\"Bearbeiten des Bildes\\\"\""
  jobs=(
    "Blur|$BATCH \"$MODIFY \"type Verwischen\" \"click ButtonOK2\" \"save $OUT\""
    "ColourMatrix|$BATCH \"open $INPUT\" \"category \\\"Benutzerdef. Verändern\\\"\" \
       \"set EditA11 0,5\" \"set EditA21 0,3\" \"set EditA31 0,2\" \
       \"set EditA12 0,1\" \"set EditA22 0,8\" \"set EditA32 0,1\" \
       \"set EditA13 0,2\" \"set EditA23 0,2\" \"set EditA33 0,6\" \"click ButtonOK5\" \"save $OUT\""
    "OpenAndSave|$BATCH \"open $INPUT\" \"save $OUT\""
    "Space|$BATCH \"type Weltraum\" \"set EditG1M1 $W\" \"set EditG2M1 $H\" \"click ButtonOK1\" \"save $OUT\""
  )
  for entry in "${jobs[@]}"; do
    job=${entry%%|*} command=${entry#*|}
    run=$(median_ms "$command")
    bytes=$(stat -c %s "$OUT")
    # dd's own start is no part of writing: a dd that writes nothing is taken off.
    writing=$(median_ms "dd if=/dev/zero of=$OUT bs=4M count=$bytes iflag=count_bytes conv=notrunc")
    idle=$(median_ms "dd if=/dev/zero of=$OUT bs=4M count=0 conv=notrunc")
    writing=$(awk -v w="$writing" -v i="$idle" 'BEGIN {print (w > i) ? w - i : 0}')
    case $job in
      OpenAndSave) arith=0 ;;
      Space) arith=$(arithmetic_ms "SpaceDraws/$W/$H/") ;;
      *) arith=$(arithmetic_ms "Arithmetic/$job/$W/$H/") ;;
    esac
    awk -v s="$SIZE" -v j="$job" -v r="$run" -v u="$startup" -v w="$writing" -v a="$arith" 'BEGIN {
      f = u + w + a
      printf "%-10s %-14s %9.1f %9.1f %9.1f %9.1f %9.1f %7.2f   target <= 6  %s\n",
             s, j, r, f, u, w, a, r / f, (r <= 6 * f) ? "met" : "MISSED" }'
  done
done
