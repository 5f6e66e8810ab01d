#!/usr/bin/env bash
# The game for the browser: builds the static site with Debian's emscripten
# into build-web/site/, or serves that folder.
#
#   tools/web.sh              build (installs emscripten first where missing)
#   tools/web.sh serve [PORT] build, then serve build-web/site/ at
#                             http://localhost:PORT/ (8000 by default)
set -euo pipefail
cd "$(dirname "$0")/.."

what=${1:-build}
case $what in
  build | serve) ;;
  *)
    echo "usage: tools/web.sh [build | serve [PORT]]" >&2
    exit 2
    ;;
esac
port=${2:-8000}
if [[ $what == serve && ! $port =~ ^[0-9]+$ ]]; then
  echo "minibana: the port must be a number, not '$port'" >&2
  exit 2
fi

tools/deps.sh web

# Debian's emcc runs its JavaScript optimiser with Node, which finds the
# packages it needs (acorn) only through NODE_PATH; so does terser.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

build=build-web
site=$build/site
emcmake cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target minibana_web minibana_editor

# The site: our page and its files, the module, the icons drawn by the
# module itself, and the courses (courses/, listed in courses/index.json).
# The service worker caches exactly these files, under a name that changes
# with their contents.
rm -rf "$site"
mkdir -p "$site"
# The page's own scripts, one a concern, in the order index.html loads them
# (page.js, which starts the page, last), go out joined as one page.js: with
# them apart a first visit asks for four more files, and its first frame
# came later on a slowed processor (tools/bench.sh web).
parts=$(sed -nE 's|^<script src="([a-z_]+\.js)" defer></script>$|\1|p' backends/web/site/index.html | grep -vx minibana.js)
if [[ $(echo $parts | awk '{print $NF}') != page.js ]]; then
  echo "minibana: index.html must load page.js last, after the page's other scripts" >&2
  exit 1
fi
(cd backends/web/site && cat $parts) >"$site/page.js"
# The page goes out without its indentation and its CSS and HTML comments
# (index.html has no <pre> that keeps any indentation, and no /* in its
# script): a twentieth of its size.
sed -E -e '/^<script src="[a-z_]+\.js" defer><\/script>$/{/"(minibana|page)\.js"/!d}' -e 's/^ +//' \
  backends/web/site/index.html | perl -0pe 's{/\*.*?\*/\n?}{}gs; s{<!--.*?-->\n?}{}gs' >"$site/index.html"
cp backends/web/site/manifest.webmanifest "$site/"
cp "$build/backends/web/minibana.js" "$build/backends/web/minibana.wasm" "$site/"
# The course editor, in a folder of its own: its scripts and styles, and its
# module beside them. The page fetches them only when the editor opens.
mkdir -p "$site/editor"
if compgen -G 'backends/web/site/editor/*' >/dev/null; then cp backends/web/site/editor/* "$site/editor/"; fi
cp "$build/backends/web/minibana-editor.js" "$build/backends/web/minibana-editor.wasm" "$site/editor/"
node backends/web/make_icons.mjs "$site" 64 192 512
node backends/web/make_courses.mjs "$site" courses
# The scripts go out minified (Debian's terser): a third of their size.
minify() { terser "$1" --compress --mangle --output "$1.min" && mv "$1.min" "$1"; }
for script in page.js minibana.js $(cd "$site" && echo editor/*.js); do minify "$site/$script"; done
files=$(cd "$site" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
version=$( (cd "$site" && cat $files) | cat - backends/web/site/sw.js | sha256sum | cut -c1-16)
# The service worker keeps the editor's files once they are fetched, not at
# install: a first visit never pays for the editor.
files=$(echo "$files" | grep -v '^editor/')
# Each file with its SHA-256 as a fetch's integrity; the page as "./".
list=$(cd "$site" && node -e '
  const {createHash} = require("crypto");
  const {readFileSync} = require("fs");
  const entry = (f) => [f === "index.html" ? "./" : f, "sha256-" + createHash("sha256").update(readFileSync(f)).digest("base64")];
  console.log(process.argv.slice(1).map((f) => JSON.stringify(entry(f))).join(", "));' $files)
sed -e "s/@SITE_VERSION@/$version/" -e "s|@SITE_FILES@|$list|" backends/web/site/sw.js >"$site/sw.js"
minify "$site/sw.js"
echo "minibana: the site is in $site/"

if [[ $what == serve ]]; then
  echo "minibana: serving http://localhost:$port/ (Ctrl+C stops)"
  exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$site"
fi
