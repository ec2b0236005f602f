# Timing helpers of the whole-run benchmarks (sourced by bench/compare.sh,
# bench/floor.sh and bench/threads.sh).

# Wall time of one run of a shell command, in microseconds. The shell reads the clock
# itself, so no forked `date` is counted in the run: for runs of a few milliseconds that
# fork would be a good part of what is measured.
time_us() {
  local start=$EPOCHREALTIME end
  bash -c "$1" >/dev/null 2>&1 || { echo "command failed: $1" >&2; exit 1; }
  end=$EPOCHREALTIME
  echo $((10#${end/[.,]/} - 10#${start/[.,]/}))
}

# The median of the numbers on standard input, one a line.
median() { sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2}'; }

# The median wall time in milliseconds (to the microsecond) of RUNS runs of a shell
# command, after one warm-up.
median_ms() {
  local i samples=()
  time_us "$1" >/dev/null
  for ((i = 0; i < ${RUNS:-5}; i++)); do samples+=("$(time_us "$1")"); done
  printf '%s\n' "${samples[@]}" | median | awk '{print $1 / 1000}'
}
