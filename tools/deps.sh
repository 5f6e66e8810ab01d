#!/usr/bin/env bash
# Installs the Debian/Ubuntu packages the build needs, if any are missing.
# Usage: tools/deps.sh [play|test|web]   (test adds what the test suite uses,
# web is what the browser build needs)
set -euo pipefail

need=(cmake ninja-build g++ pkg-config libsdl2-dev libpng-dev libcli11-dev nlohmann-json3-dev)
case "${1:-play}" in
  test)
    need+=(libgtest-dev libbenchmark-dev xvfb xdotool x11-apps clang libclang-rt-14-dev valgrind)
    # The browser build and its test in Chromium (npm only where no Node
    # installation brought its own).
    need+=(emscripten chromium)
    command -v npm >/dev/null || need+=(npm)
    ;;
  web) need=(cmake ninja-build nlohmann-json3-dev emscripten) ;;
esac

missing=()
for p in "${need[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "minibana: installing ${missing[*]}" >&2
if [[ $(id -u) -eq 0 ]]; then
  sudo=()
elif command -v sudo >/dev/null; then
  sudo=(sudo)
else
  echo "minibana: please install as root: apt-get install ${missing[*]}" >&2
  exit 1
fi
if ! command -v apt-get >/dev/null; then
  echo "minibana: no apt-get here; please install: ${missing[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
