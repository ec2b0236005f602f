#!/usr/bin/env bash
# How much faster a whole run of velmora-batch is on all cores than on one: the same
# command with VELMORA_THREADS=1 and with the default, in turn (one warm-up each), and
# the ratio of the medians. The machine's load before and after is printed with it,
# because other work on the cores lowers the figure.
#
#   bench/threads.sh                   Julia at 3840 x 2160, without and with a save
#   bench/threads.sh 'COMMANDS ...'    the velmora-batch commands given (one word each,
#                                      quoted for the shell), e.g. "'type Birnen-Menge'
#                                      'click ButtonOK1'"
#   RUNS=15 bench/threads.sh           more runs a side (default 9)
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/build.sh >/dev/null
# shellcheck source=bench/timing.sh
source bench/timing.sh

RUNS=${RUNS:-9}
BATCH=$PWD/build/velmora-batch
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

JULIA="'set EditG1M1 3840' 'set EditG2M1 2160' 'click ButtonOK1'"
if (($# > 0)); then
  commands=("$*")
else
  commands=("$JULIA" "$JULIA 'save $WORK/julia.bmp'")
fi

echo "load before: $(cut -d' ' -f1-3 /proc/loadavg), $(nproc) cores"
for command in "${commands[@]}"; do
  run="$BATCH $command"
  one=() all=()
  time_us "VELMORA_THREADS=1 $run" >/dev/null
  time_us "$run" >/dev/null
  for ((i = 0; i < RUNS; i++)); do
    one+=("$(time_us "VELMORA_THREADS=1 $run")")
    all+=("$(time_us "$run")")
  done
  awk -v c="$command" -v o="$(printf '%s\n' "${one[@]}" | median)" -v a="$(printf '%s\n' "${all[@]}" | median)" \
    'BEGIN { printf "%s\n  one thread %8.1f ms   all cores %8.1f ms   speed-up %5.2f\n", c, o / 1000, a / 1000, o / a }'
done
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
