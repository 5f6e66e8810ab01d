#!/usr/bin/env bash
# Rewrites the expected files of the golden runs (tests/scripts/NAME.log.jsonl
# and NAME.snaps) from fresh headless runs. Run it only on purpose, when a
# change of behaviour is intended, and read the diff before committing it.
# Usage: tools/regen-golden.sh [NAME...]   (every script when no name is given)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${MINIBANA_BUILD:-build-test}
cmake -S . -B "$build" -G Ninja -DMINIBANA_TESTS=ON >/dev/null
cmake --build "$build" --target golden_runner
scripts=()
if [[ $# -eq 0 ]]; then
  scripts=(tests/scripts/*.keys)
else
  for name in "$@"; do
    name=$(basename "$name" .keys)
    [[ -f tests/scripts/$name.keys ]] || { echo "regen-golden: no tests/scripts/$name.keys" >&2; exit 2; }
    scripts+=("tests/scripts/$name.keys")
  done
fi
"$build"/tests/app/golden_runner --regen --work "$build"/tests/app/golden --courses courses "${scripts[@]}"
git --no-pager diff --stat -- tests/scripts || true
