#!/usr/bin/env bash
# The README's first command on a machine without the test packages: the game
# alone configures and builds in a fresh folder with the tests off and with
# GoogleTest and Google Benchmark out of reach, then tells its version; the
# course makers' tools (docs/courses.md) build in that same folder.
# Usage: quickstart_check.sh SOURCE_DIR WORK_DIR CMAKE
set -uo pipefail
src=$1 work=$2 cmake=$3
rm -rf "$work"
mkdir -p "$work"
fail() { echo "FAIL: $*"; exit 1; }
# -O0: only the configure step and a working program matter here.
"$cmake" -S "$src" -B "$work" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-O0 \
  -DMINIBANA_TESTS=OFF -DMINIBANA_BENCH=OFF \
  -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON \
  -DCMAKE_PROJECT_INCLUDE_BEFORE="$src/tests/quickstart/no_test_packages.cmake" \
  >"$work/configure.log" 2>&1 || { cat "$work/configure.log"; fail "the game alone does not configure"; }
"$cmake" --build "$work" --target minibana >"$work/build.log" 2>&1 ||
  { tail -40 "$work/build.log"; fail "the game alone does not build"; }
"$cmake" --build "$work" --target draw_course find_shots >"$work/build-tools.log" 2>&1 ||
  { tail -40 "$work/build-tools.log"; fail "the course makers' tools do not build with the game alone"; }
version=$("$work/app/minibana" --version) || fail "minibana --version ended with status $?"
echo "$version"
[[ $version == *minibana* ]] || fail "minibana --version printed '$version'"
rm -rf "$work"
