#!/usr/bin/env bash
# Runs each program in programs/ with tvlua and with the stock `lua5.1' interpreter (Debian's
# lua5.1 package, a reference for this comparison only), checks that both print the same, and
# prints per program the median CPU time (user + system) of each over interleaved rounds (the
# order alternating each round, so that neither always runs second on a warm machine), their
# ratio tvlua / lua5.1, and the ratios' geometric mean and worst.
#   bench/script/compare.sh [path/to/tvlua] [rounds]
# Build tvlua as players get it first: ./build.sh bench (then build/bench/tools/tvlua/tvlua).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
tvlua=${1:-"$here/../../build/bench/tools/tvlua/tvlua"}
rounds=${2:-5}
command -v lua5.1 >/dev/null || { echo "needs lua5.1 (apt-get install lua5.1)" >&2; exit 2; }
[ -x "$tvlua" ] || { echo "no tvlua at $tvlua (run ./build.sh bench)" >&2; exit 2; }

# CPU seconds of one run; the program's output goes to $2.
cpu_time() { # command-and-program output
  local TIMEFORMAT='%U %S' times
  times=$({ time "$1" "$2" >"$3"; } 2>&1)
  echo "$times" | awk '{ print $1 + $2 }'
}

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

out=$(mktemp)
ref=$(mktemp)
trap 'rm -f "$out" "$ref"' EXIT
printf "%-16s %10s %10s %7s\n" program tvlua lua5.1 ratio
status=0
ratios=()
for prog in "$here"/programs/*.lua; do
  name=$(basename "$prog" .lua)
  tv_times=()
  ref_times=()
  for round in $(seq "$rounds"); do
    if [ $((round % 2)) = 1 ]; then
      tv_times+=("$(cpu_time "$tvlua" "$prog" "$out")")
      ref_times+=("$(cpu_time lua5.1 "$prog" "$ref")")
    else
      ref_times+=("$(cpu_time lua5.1 "$prog" "$ref")")
      tv_times+=("$(cpu_time "$tvlua" "$prog" "$out")")
    fi
  done
  if ! cmp -s "$out" "$ref"; then
    echo "$name: outputs differ" >&2
    status=1
  fi
  tl=$(printf "%s\n" "${tv_times[@]}" | median)
  tr=$(printf "%s\n" "${ref_times[@]}" | median)
  ratio=$(awk -v a="$tl" -v b="$tr" 'BEGIN { print (b > 0) ? a / b : 0 }')
  ratios+=("$ratio")
  printf "%-16s %9.3fs %9.3fs %7.2f\n" "$name" "$tl" "$tr" "$ratio"
done
printf "%s\n" "${ratios[@]}" | awk '
  { s += log($1); if ($1 > w) w = $1 }
  END { printf "geometric mean %.2f, worst %.2f (goal: mean <= 0.95, none above 1.15)\n", exp(s / NR), w }'
exit $status
