# Timing helpers of the whole-run benchmarks (sourced by bench/compare.sh and
# bench/floor.sh).

# Wall time of one run of a shell command, in milliseconds.
time_ms() {
  local start end
  start=$(date +%s%N)
  bash -c "$1" >/dev/null 2>&1 || { echo "command failed: $1" >&2; exit 1; }
  end=$(date +%s%N)
  echo $(((end - start) / 1000000))
}

# The median of the numbers on standard input, one a line.
median() { sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2}'; }

# The median wall time in milliseconds of RUNS runs of a shell command, after one warm-up.
median_ms() {
  local i samples=()
  time_ms "$1" >/dev/null
  for ((i = 0; i < ${RUNS:-5}; i++)); do samples+=("$(time_ms "$1")"); done
  printf '%s\n' "${samples[@]}" | median
}
