#!/usr/bin/env bash
# Installs the Debian/Ubuntu packages the build needs, if any are missing.
# Usage: tools/deps.sh [play|test|web|package|package-check]
#   play: what the game needs (the README's first command)
#   test: that and what the test suite uses (the README's second command)
#   web:  what the browser build needs (tools/web.sh)
#   package: what tools/package.sh needs to build the .deb
#   package-check: that and the tools that check the .deb
set -euo pipefail

mode=${1:-play}
case $mode in
  play | test | web | package | package-check) ;;
  *) echo "usage: tools/deps.sh [play|test|web|package|package-check]" >&2; exit 2 ;;
esac

need=(cmake ninja-build g++ pkg-config libsdl2-dev libpng-dev libcli11-dev libxxhash-dev)
if [[ $mode == test ]]; then
  need+=(libgtest-dev libbenchmark-dev nlohmann-json3-dev xvfb xfonts-base xdotool x11-apps x11-utils clang valgrind)
  # The web build and its test in Chromium (npm only where no Node
  # installation brought its own).
  need+=(emscripten terser chromium)
  command -v npm >/dev/null || need+=(npm)
fi
if [[ $mode == web ]]; then
  need=(cmake ninja-build libxxhash-dev emscripten terser)
fi
if [[ $mode == package* ]]; then
  need+=(dpkg-dev file)
fi
if [[ $mode == package-check ]]; then
  need+=(lintian desktop-file-utils appstream)
fi

installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }

sudo_cmd=()
apt_updated=0
install() {
  local missing=() p
  for p in "$@"; do installed "$p" || missing+=("$p"); done
  [[ ${#missing[@]} -eq 0 ]] && return 0
  echo "minibana: installing ${missing[*]}" >&2
  if [[ $(id -u) -ne 0 ]]; then
    if command -v sudo >/dev/null; then
      sudo_cmd=(sudo)
    else
      echo "minibana: please install as root: apt-get install ${missing[*]}" >&2
      exit 1
    fi
  fi
  if ! command -v apt-get >/dev/null; then
    echo "minibana: no apt-get here; please install: ${missing[*]}" >&2
    exit 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  if [[ $apt_updated == 0 ]]; then
    "${sudo_cmd[@]}" apt-get update -qq
    apt_updated=1
  fi
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

install "${need[@]}"

if [[ $mode == test ]]; then
  # The fuzzers and sanitizer runtime of the clang that is installed: the
  # package is named after its major version (libclang-rt-N-dev from LLVM 14
  # on Debian, libclang-common-N-dev where the runtime was not split off).
  clang_major=$(clang -dumpversion | cut -d. -f1)
  rt=
  for p in "libclang-rt-$clang_major-dev" "libclang-common-$clang_major-dev"; do
    if installed "$p" || apt-cache show "$p" >/dev/null 2>&1; then rt=$p; break; fi
  done
  if [[ -z $rt ]]; then
    echo "minibana: no clang $clang_major runtime package found (libclang-rt-$clang_major-dev)" >&2
    exit 1
  fi
  install "$rt"
fi
