#!/usr/bin/env bash
# Installs what the game needs, builds the game alone (in build/), and starts
# it. Arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")"
tools/deps.sh play
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DMINIBANA_TESTS=OFF -DMINIBANA_BENCH=OFF >/dev/null
cmake --build build --target minibana -j "$(nproc)"
exec build/app/minibana "$@"
