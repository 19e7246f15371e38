#!/usr/bin/env bash
# Runs every fuzz target of a built fuzz folder for a set time each:
#   fuzz/run.sh BUILD SECONDS [TARGET...]
# Seeds are assembled into BUILD/seeds, the growing corpus is kept in
# BUILD/corpus/<target> (so a later run continues from it), and what a target
# finds is written to BUILD/findings/<target>-*. Prints executions and time
# per target; fails when any target found something.
set -uo pipefail
cd "$(dirname "$0")/.."
build=$1 seconds=$2
shift 2
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(documents step_request market_records indicators)
python=${PYTHON:-/usr/bin/python3}

"$python" fuzz/seed_corpora.py "$build/seeds" >/dev/null || exit 1
mkdir -p "$build/seeds/indicators" "$build/findings"
"$build/indicator_seeds" "$build/seeds/indicators" || exit 1

declare -A max_len=([documents]=16384 [step_request]=16384 [market_records]=4096 [indicators]=8192)
summary=() failed=0
for t in "${targets[@]}"; do
  mkdir -p "$build/corpus/$t"
  dict=()
  [ "$t" != indicators ] && dict=(-dict="$build/seeds/json.dict")
  log="$build/findings/$t.log"
  echo "fuzz_$t: ${seconds}s"
  start=$(date +%s)
  "$build/fuzz_$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -max_len="${max_len[$t]}" -print_final_stats=1 "${dict[@]}" \
    -artifact_prefix="$build/findings/$t-" "$build/corpus/$t" "$build/seeds/$t" >"$log" 2>&1
  rc=$?
  took=$(($(date +%s) - start))
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  result=ok
  if [ $rc -ne 0 ]; then
    result="FOUND (exit $rc): see $log and $build/findings/$t-*"
    failed=1
  fi
  summary+=("$(printf '%-15s %12s executions %6ss  corpus %5s  %s' "$t" "${runs:-?}" \
    "${took:-?}" "$(ls "$build/corpus/$t" | wc -l)" "$result")")
done
printf '%s\n' "${summary[@]}"
exit $failed
