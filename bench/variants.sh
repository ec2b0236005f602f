#!/usr/bin/env bash
# Variants side by side: a whole run of `velmora-batch ... 'variants 9 FOLDER'` against
# the same nine pictures made by nine velmora-batch runs one after the other (each from
# its variant's state, saved as PNG as the variants are), and against one such run.
# Medians of RUNS runs a side (default 5) after a warm-up; the load before and after is
# printed with them, because other work on the cores lowers the figures.
#
#   bench/variants.sh                  "Berge und Täler" and "Wolken" at 1920 x 1080
#   SIZE=3840x2160 bench/variants.sh   another size
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/build.sh >/dev/null
# shellcheck source=bench/timing.sh
source bench/timing.sh

RUNS=${RUNS:-5}
SIZE=${SIZE:-1920x1080}
BATCH=$PWD/build/velmora-batch
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

echo "load before: $(cut -d' ' -f1-3 /proc/loadavg), $(nproc) cores"
printf '%-18s %10s %12s %12s %10s %10s\n' type "one run" "nine runs" "variants 9" "/one" "/nine"
for type in "Berge und Täler" Wolken; do
  settings="'type \"$type\"' 'set EditG1M1 ${SIZE%x*}' 'set EditG2M1 ${SIZE#*x}'"
  variants="$BATCH $settings 'variants 9 $WORK/v'"
  bash -c "$variants" >/dev/null
  # The nine states the variants ran from, each replayed by a program of its own.
  mapfile -t states < <(grep -o '"state":"[^"]*"' "$WORK/v/manifest.json" | cut -d'"' -f4)
  one="$BATCH $settings 'generator ${states[0]}' 'click ButtonOK1' 'save $WORK/one.png'"
  nine=""
  for i in "${!states[@]}"; do
    nine+="$BATCH $settings 'generator ${states[$i]}' 'click ButtonOK1' 'save $WORK/n$i.png'; "
  done
  o=$(median_ms "$one")
  n=$(median_ms "$nine")
  v=$(median_ms "rm -rf $WORK/v; $variants")
  awk -v t="$type" -v o="$o" -v n="$n" -v v="$v" \
    'BEGIN { printf "%-18s %8.1f ms %9.1f ms %9.1f ms %9.2f x %9.2f x\n", t, o, n, v, v / o, v / n }'
done
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
