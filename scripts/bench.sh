#!/usr/bin/env bash
# Builds the benchmarks in Release and runs them (not part of the tests): each figure and its
# floor are measured by the same program in the same run, and the table at the end gives the
# ratio of each against its target. Arguments go to the benchmark program, for example
# --benchmark_filter=Click to run only the clicks against their floor.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DQM_BENCH=ON
cmake --build build-bench --target qm_bench -j "$(nproc)"
echo "Machine: $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ *//'), $(nproc) cores, $(free -g | awk '/Mem:/ {print $2}') GB"
build-bench/qm_bench "$@"
