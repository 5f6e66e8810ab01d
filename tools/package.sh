#!/usr/bin/env bash
# Builds the Debian package: minibana_VERSION_ARCH.deb in the checkout's top
# folder, with the program and the course makers' tools stripped in
# /usr/games, its dependencies from dpkg-shlibdeps, the desktop entry, the
# icons, the AppStream metainfo, the manual pages and the documents.
# Usage: tools/package.sh [--check]
#   --check also runs desktop-file-validate, appstreamcli validate and lintian
#   on what was built (lintian's errors fail it; its warnings are shown).
set -euo pipefail
cd "$(dirname "$0")/.."

check=0
case "${1:-}" in
  "") ;;
  --check) check=1 ;;
  *) echo "usage: tools/package.sh [--check]" >&2; exit 2 ;;
esac

tools/deps.sh "$([[ $check == 1 ]] && echo package-check || echo package)"
build=build-package
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMINIBANA_TESTS=OFF \
      -DCMAKE_INSTALL_PREFIX=/usr -DMINIBANA_INSTALL_BINDIR=games "${launcher[@]}" >/dev/null
cmake --build "$build" --target minibana draw_course find_shots minibana_extras
rm -f "$build"/minibana_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/minibana_*.deb)
mv -f "$deb" .
deb=$(basename "$deb")
echo "minibana: built $deb ($(du -k "$deb" | cut -f1) kB)"

if [[ $check == 1 ]]; then
  stage=$(mktemp -d)
  trap 'rm -rf "$stage"' EXIT
  dpkg-deb -x "$deb" "$stage"
  desktop-file-validate "$stage"/usr/share/applications/*.desktop
  appstreamcli validate --no-net "$stage"/usr/share/metainfo/*.metainfo.xml
  # Root may build but lintian would rather not run as root; it says so.
  lintian --fail-on error --allow-root --info "$deb"
  echo "minibana: $deb passes desktop-file-validate, appstreamcli validate and lintian"
fi
