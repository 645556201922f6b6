#!/usr/bin/env bash
# Runs every fuzz harness (or those in FUZZ_HARNESSES) for FUZZ_SECONDS each, default 60,
# FUZZ_PARALLEL at a time (default 1), starting from the seeds in fuzz/corpus/<name>.
# What the fuzzer finds on the way is kept in build/asan/corpus/<name>, a crash's input in
# build/asan/crashes/, each run's output in build/asan/logs/<name>.log. Prints each
# harness's runs and runs per second; fails when any harness found a crash.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${FUZZ_SECONDS:-60}
parallel=${FUZZ_PARALLEL:-1}
build=${FUZZ_BUILD:-build/asan}
read -r -a harnesses <<< "${FUZZ_HARNESSES:-level preferences script scene atlas png}"
mkdir -p "$build/crashes" "$build/logs"

run() {
  local h=$1
  mkdir -p "$build/corpus/$h"
  "$build/fuzz/fuzz_$h" "$build/corpus/$h" "fuzz/corpus/$h" \
    -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$build/crashes/$h-" >"$build/logs/$h.log" 2>&1
}

report() {
  local h=$1 status=$2 log="$build/logs/$1.log"
  local runs rate
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
  if [ "$status" -eq 0 ]; then
    printf '%-12s ok     %10s runs %8s exec/s\n' "$h" "${runs:-?}" "${rate:-?}"
  else
    printf '%-12s FAILED (exit %s), see %s\n' "$h" "$status" "$log"
    grep -m1 -E 'ERROR: |runtime error|SUMMARY' "$log" || true
  fi
}

failed=0
pids=() names=()
flush() {
  for i in "${!pids[@]}"; do
    local status=0
    wait "${pids[$i]}" || status=$?
    report "${names[$i]}" "$status"
    [ "$status" -eq 0 ] || failed=1
  done
  pids=() names=()
}
for h in "${harnesses[@]}"; do
  run "$h" &
  pids+=($!) names+=("$h")
  [ "${#pids[@]}" -lt "$parallel" ] || flush
done
flush
exit "$failed"
