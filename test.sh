#!/usr/bin/env bash
# Installs what is missing, builds everything (in build-test/; the benchmarks
# too, so that they keep building; they are not run) and runs the whole test
# suite. A part of it: `ctest --test-dir build-test -L unit` (see the README).
set -euo pipefail
cd "$(dirname "$0")"
jobs=$(nproc)
tools/deps.sh test
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DMINIBANA_TESTS=ON -DMINIBANA_BENCH=ON >/dev/null
cmake --build build-test -j "$jobs"
ctest --test-dir build-test --output-on-failure -j "$jobs"

# Reliability: the whole suite again under AddressSanitizer and UBSan, then
# every fuzz target for a bounded time (tools/fuzz.sh, MINIBANA_FUZZ_SECONDS
# each, 60 by default); any finding fails. docs/reliability.md tells more.
# -O1 and line tables only: half the compile time of an optimised build, and
# every report still names its file and line.
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" \
  -DCMAKE_C_FLAGS_DEBUG="-O1 -g1" -DMINIBANA_SANITIZE=ON -DMINIBANA_WINDOW=OFF \
  -DMINIBANA_TESTS=ON >/dev/null
cmake --build build-asan -j "$jobs"
UBSAN_OPTIONS=print_stacktrace=1 ctest --test-dir build-asan --output-on-failure -j "$jobs" \
  -LE quickstart
tools/fuzz.sh
