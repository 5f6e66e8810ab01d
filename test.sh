#!/usr/bin/env bash
# Installs what is missing, builds everything (the benchmarks too, so that they
# keep building; they are not run) and runs the whole test suite.
set -euo pipefail
cd "$(dirname "$0")"
tools/deps.sh test
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMINIBANA_BENCH=ON >/dev/null
cmake --build build
ctest --test-dir build --output-on-failure -j2
