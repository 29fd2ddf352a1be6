#!/usr/bin/env bash
# Random play through the real window on the offscreen platform, and through the game's actions
# alone (spells cast on both sides), under AddressSanitizer and UndefinedBehaviorSanitizer:
# scripts/soak.sh [events] (100000 unless told: events at the window, actions without it).
# QM_SOAK_SEED picks the seed (1 unless told); a failure names the event and the seed that repeat
# it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
events=${1:-100000}
cmake -S . -B build-soak-asan -DCMAKE_BUILD_TYPE=Debug -DQM_SANITIZE=ON
cmake --build build-soak-asan --target soak_tests -j "$(nproc)"
time QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 QM_SOAK_EVENTS="$events" \
  QM_SOAK_SEED="${QM_SOAK_SEED:-1}" build-soak-asan/soak_tests --gtest_filter='Soak.*:GameSoak.*'
