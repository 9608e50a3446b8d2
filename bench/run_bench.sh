#!/usr/bin/env bash
# Benchmark of the velk program on synthetic watersheds of 10 to 10,000 HRUs, with daily and
# monthly results: seconds, HRU-days per second and peak memory of each run, and the start-up time
# (a run of one day) of each size.
#
# Peak memory comes from GNU time (/usr/bin/time -v). Without it ("apt-get install time") the runs
# are timed by bash's `time` and the memory is reported as unknown.
#
# Settings (environment): SIZES="10 100 1000 10000", YEARS=5, PER_SUBBASIN=5, LAYOUT=tree|chain,
# PRINT_HRUS=all or a comma-separated list of up to 20 HRU numbers.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
SIZES=${SIZES:-10 100 1000 10000}
YEARS=${YEARS:-5}
PER_SUBBASIN=${PER_SUBBASIN:-5}
LAYOUT=${LAYOUT:-tree}
PRINT_HRUS=${PRINT_HRUS:-all}

[ -f build/release/build.ninja ] || cmake --preset release >/dev/null
cmake --build --preset release --target velk >/dev/null
velk="$root/build/release/velk"

gnu_time=""
if [ -x /usr/bin/time ] && /usr/bin/time -v true >/dev/null 2>&1; then gnu_time=/usr/bin/time; fi
[ -n "$gnu_time" ] || echo "GNU time not found (apt-get install time): peak memory is unknown" >&2

# run_case <case> <generator arguments...>: generates build/bench/<case>, runs velk there and sets
# hrus, days, seconds and rss_mb. Stops the script when the run fails.
run_case() {
  local case=$1
  shift
  local dir="build/bench/$case"
  rm -rf "$dir"
  local summary
  summary=$(python3 bench/make_watershed.py "$dir" --per-subbasin "$PER_SUBBASIN" \
            --layout "$LAYOUT" --print-hrus "$PRINT_HRUS" "$@")
  hrus=$(sed -n 's/.*hrus=\([0-9]*\).*/\1/p' <<<"$summary")
  days=$(sed -n 's/.*days=\([0-9]*\).*/\1/p' <<<"$summary")
  local rc=0
  local TIMEFORMAT=%3R
  if [ -n "$gnu_time" ]; then
    { time (cd "$dir" && "$gnu_time" -v -o time.txt "$velk" >run.log 2>&1) ; } 2>"$dir/wall.txt" || rc=$?
    rss_mb=$(awk -F': ' '/Maximum resident set size/ {printf "%.1f", $2 / 1024}' "$dir/time.txt")
  else
    { time (cd "$dir" && "$velk" >run.log 2>&1) ; } 2>"$dir/wall.txt" || rc=$?
    rss_mb=unknown
  fi
  seconds=$(tail -n 1 "$dir/wall.txt")
  if [ "$rc" -ne 0 ] || [ ! -f "$dir/fin.fin" ]; then
    echo "velk failed in $dir (exit status $rc); the end of its output:" >&2
    tail -n 20 "$dir/run.log" >&2
    exit 1
  fi
}

printf '%6s %5s %11s %9s %12s %12s %11s\n' HRUs years print seconds HRU-days/s "peak RSS MB" "start-up s"
for n in $SIZES; do
  run_case "n${n}_startup" --hrus "$n" --years 1 --last-day 1 --print-code 0
  startup=$seconds
  for code in 1 0; do
    label=$([ "$code" = 1 ] && echo daily || echo monthly)
    run_case "n${n}_$label" --hrus "$n" --years "$YEARS" --print-code "$code"
    rate=$(awk -v h="$hrus" -v d="$days" -v s="$seconds" \
               'BEGIN { if (s > 0) printf "%.0f", h * d / s; else print "-" }')
    printf '%6s %5s %11s %9s %12s %12s %11s\n' "$hrus" "$YEARS" "$code ($label)" "$seconds" \
           "$rate" "$rss_mb" "$startup"
  done
done
