#!/usr/bin/env bash
# Seeded games between players without a window, in a Release build: every map of the default
# game, seeds 1..N; each map and seed is a deal, played twice: each player in both seats, or, for
# a level against itself, as dealt and mirrored (the seats swap their starting resources and later
# draws). A player is easy, normal or hard (the computer player at a level), random, greedy or
# beginner.
#   bash scripts/arena.sh                  every match below
#   bash scripts/arena.sh normal greedy    one match
# Further arguments go to the arena program, for example --seeds 5, --turns 200, --jobs 2 or
# --game DIR. Each match ends with two lines that a script can read:
#   normal vs greedy: 118 won, 2 lost, 0 unfinished; turn ms mean 1.5 p95 3.8 max 9.4
#   normal vs greedy balance: nothing to buy 31% of turns; first player won 52% +- 4 (95%, 300 deals); turns mean 48; start gap mean 1.2
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DQM_GUI=OFF
cmake --build build-release --target arena -j2

if (($# >= 2)) && [[ $1 != -* && $2 != -* ]]; then
  build-release/arena "$@"
  exit
fi
# The matches that measure the computer player, then the default game's balance between equal
# players, then two for information only.
matches=("normal random" "normal greedy" "hard normal" "easy random" "easy normal"
         "beginner easy" "normal normal" "easy greedy" "hard greedy")
for match in "${matches[@]}"; do
  echo
  # shellcheck disable=SC2086  # the match is two words on purpose
  build-release/arena $match "$@"
done
