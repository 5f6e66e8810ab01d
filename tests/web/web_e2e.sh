#!/usr/bin/env bash
# The web host, end to end: builds the site (tools/web.sh), installs the
# test's Node packages from package-lock.json where they are missing or out
# of date, runs courses_e2e.mjs (the module's courses, in Node), then
# round_e2e.mjs, taps_e2e.mjs, party_e2e.mjs, editor_e2e.mjs and web_e2e.mjs in Debian's
# Chromium against the headless runner.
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

"$here/node_packages.sh"
case $? in
  0) ;;
  77) echo "SKIP: the npm registry cannot be reached from here, so the browser test's packages cannot be installed"; exit 77 ;;
  *) exit 1 ;;
esac

node --test-reporter=spec "$here/courses_e2e.mjs" "$source_dir/build-web/site" "$minibana" "$source_dir/courses" || exit 1
node --test-reporter=spec "$here/round_e2e.mjs" "$source_dir/build-web/site" "$minibana" "$source_dir/tests/scripts" || exit 1
node --test-reporter=spec "$here/taps_e2e.mjs" "$source_dir/build-web/site" || exit 1
node --test-reporter=spec "$here/party_e2e.mjs" "$source_dir/build-web/site" "$minibana" "$source_dir/tests/scripts" || exit 1
node --test-reporter=spec "$here/editor_e2e.mjs" "$source_dir/build-web/site" "$minibana" "$source_dir/courses" || exit 1
exec node --test-reporter=spec "$here/web_e2e.mjs" "$source_dir/build-web/site" "$minibana" "$source_dir/tests/scripts"
