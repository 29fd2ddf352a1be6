#!/usr/bin/env bash
# The network arena: seeded games between two computer players over the loopback address, each
# side through its own network session, then the same games through a proxy of faults (drops at
# a byte, delays, single bytes, a changed byte, a stall). Each side runs in its own thread, so
# one computer player's planning never delays the other side's reading (see net_arena/main.cpp
# for how an action's time is measured). Its last two lines can be read by a script:
#   network: 120 games, 0 desyncs, 0 lost; action ms p99 ...; resume s max ...; traffic KB max ...
#   through the proxy: 120 games, 0 desyncs, 0 lost; N corrupted bytes caught of N; ...
#
#   bash scripts/net_arena.sh [net_arena options: --seeds N --turns N --level easy|normal|hard]
#   bash scripts/net_arena.sh --broker HOST[:PORT]   (the same games through an MQTT broker)
set -euo pipefail
cd "$(dirname "$0")/.."
export CCACHE_DIR=${CCACHE_DIR:-$HOME/.ccache}
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target net_arena -j "$(nproc)" >/dev/null
exec build/net_arena "$@"
