#!/usr/bin/env bash
# Installs the browser test's Node packages (playwright-core, pngjs) from
# package-lock.json into tests/web/node_modules where they are missing or out
# of date; tests/web/web_e2e.sh and tools/bench.sh web use them.
# Exit status 77 when the npm registry cannot be reached (no network, or a
# network whose certificates this machine does not trust), 1 for any other
# npm failure.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)

# npm ci starts from nothing every time; a stamp keeps its work for as long
# as the lock file stays the same.
stamp=$here/node_modules/.minibana-lock
cmp -s "$here/package-lock.json" "$stamp" && exit 0
if ! out=$(cd "$here" && npm ci --no-audit --no-fund --loglevel=error 2>&1); then
  echo "$out"
  if grep -qE 'ENOTFOUND|EAI_AGAIN|ECONNREFUSED|ECONNRESET|ETIMEDOUT|ENETUNREACH|CERT|certificate' <<<"$out"; then
    exit 77
  fi
  exit 1
fi
cp "$here/package-lock.json" "$stamp"
