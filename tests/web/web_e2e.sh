#!/usr/bin/env bash
# The browser build, end to end: builds the site (tools/web.sh), installs the
# test's Node packages from package-lock.json where they are missing or out
# of date, runs courses_e2e.mjs (the module's courses, in Node) and
# web_e2e.mjs in Debian's Chromium against the headless runner.
#
# Usage: web_e2e.sh MINIBANA
# Exit status 77 (skipped) when emscripten, Chromium, Node or npm is missing,
# or when the npm registry cannot be reached (no network, or a network whose
# certificates this machine does not trust); any other npm failure fails.
set -uo pipefail

minibana=$1
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../.." && pwd)
for tool in em++ chromium node npm; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIP: $tool is not installed (tools/deps.sh test installs it)"
    exit 77
  fi
done

"$source_dir/tools/web.sh" build || exit 1

# npm ci starts from nothing every time; a stamp keeps its work for as long
# as the lock file stays the same.
stamp=$here/node_modules/.minibana-lock
if ! cmp -s "$here/package-lock.json" "$stamp"; then
  if ! out=$(cd "$here" && npm ci --no-audit --no-fund --loglevel=error 2>&1); then
    echo "$out"
    if grep -qE 'ENOTFOUND|EAI_AGAIN|ECONNREFUSED|ECONNRESET|ETIMEDOUT|ENETUNREACH|CERT|certificate' <<<"$out"; then
      echo "SKIP: the npm registry cannot be reached from here, so the browser test's packages cannot be installed"
      exit 77
    fi
    exit 1
  fi
  cp "$here/package-lock.json" "$stamp"
fi

node --test-reporter=spec "$here/courses_e2e.mjs" "$source_dir/build-web/site" "$minibana" "$source_dir/courses" || exit 1
exec node --test-reporter=spec "$here/web_e2e.mjs" "$source_dir/build-web/site" "$minibana" "$source_dir/tests/scripts"
