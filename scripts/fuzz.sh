#!/usr/bin/env bash
# Fuzzes every reader of the game's files, the picture loader and network play (its message reader and a
# match fed a peer's bytes) with libFuzzer (clang, with AddressSanitizer and UndefinedBehaviorSanitizer),
# each for the given seconds (60 unless told), so many targets at once as the second argument says
# (1 unless told).
#
#   bash scripts/fuzz.sh [seconds per target] [targets at once]
#
# Seeds come from fuzz/corpus/<target>/ and stay as they are; what the fuzzer finds new goes to
# build-fuzz/fuzz-work/<target>/. An input that breaks a target is kept in
# build-fuzz/fuzz-findings/: mend the fault, then copy the input into fuzz/corpus/<target>/ so
# that the tests replay it from then on.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
parallel=${2:-1}
bash scripts/setup.sh

build=build-fuzz
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DQM_FUZZ=ON >/dev/null
cmake --build "$build" --target fuzzers -j "$(nproc)"

declare -A dictionary=([text_lines]=text [parameters]=parameters [map]=map [monster_catalogue]=catalogue
                       [book_table]=catalogue [spell_casting]=catalogue [style_file]=style [picture]=bmp [save]=save
                       [net_frame]=net [net_match]=net)
targets=(text_lines parameters map monster_catalogue book_table spell_casting style_file picture save net_frame
         net_match)
mkdir -p "$build/fuzz-findings" "$build/fuzz-logs"

run() {
  local target=$1
  mkdir -p "$build/fuzz-work/$target"
  "$build/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=25 -rss_limit_mb=2048 -print_final_stats=1 \
    -dict="fuzz/${dictionary[$target]}.dict" -artifact_prefix="$build/fuzz-findings/$target-" \
    "$build/fuzz-work/$target" "fuzz/corpus/$target" >"$build/fuzz-logs/$target.log" 2>&1
}

declare -A status
for target in "${targets[@]}"; do
  while (($(jobs -rp | wc -l) >= parallel)); do wait -n || true; done
  echo "fuzzing $target for $seconds s"
  (run "$target" && echo ok >"$build/fuzz-logs/$target.status" || echo FOUND >"$build/fuzz-logs/$target.status") &
done
wait

failed=0
printf '\n%-18s %14s %10s %8s  %s\n' target executions "per second" inputs result
for target in "${targets[@]}"; do
  log="$build/fuzz-logs/$target.log"
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
  inputs=$(find "$build/fuzz-work/$target" "fuzz/corpus/$target" -type f | wc -l)
  result=$(cat "$build/fuzz-logs/$target.status")
  printf '%-18s %14s %10s %8s  %s\n' "$target" "${runs:-?}" "${rate:-?}" "$inputs" "$result"
  [ "$result" = ok ] || failed=1
done
# The rates depend on what else the machine runs: the load says how much.
echo "load average (1, 5, 15 minutes): $(cut -d' ' -f1-3 /proc/loadavg), on $(nproc) cores"
if ((failed)); then
  echo "Findings are in $build/fuzz-findings/, the runs' logs in $build/fuzz-logs/." >&2
  exit 1
fi
