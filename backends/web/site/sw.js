// Keeps the site for playing offline. Every file of the site is cached at
// install but the course editor's (editor/), which are kept when the editor
// first fetches them, so that a player who never opens it never loads it; the cache's name changes with the site's contents, so a new build
// replaces the old one whole. Pages and files are served from the cache
// first; anything else (a demo's key script) goes to the network.
//
// On a first visit the page has just loaded most of these files, so the
// cache is filled from the browser's own copies where they are the build's
// (each file's SHA-256 checks that: a copy left from an older build is not
// taken), and only the rest comes over the network.
'use strict';

const kCache = 'minibana-@SITE_VERSION@';
// [file, its integrity]; the page itself is kept as "./".
const kFiles = [@SITE_FILES@];
const kPage = new URL('./', location).href;

async function keep(cache, [file, integrity]) {
  let response = null;
  try {
    response = await fetch(file, {cache: 'only-if-cached', mode: 'same-origin', integrity});
  } catch (e) {
    // Not kept by the browser, or kept from another build.
  }
  if (!response || !response.ok) response = await fetch(file, {cache: 'no-cache'});
  if (!response.ok) throw new Error(`${file}: ${response.status} ${response.statusText}`);
  await cache.put(file, response);
}

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(kCache)
    .then((cache) => Promise.all(kFiles.map((entry) => keep(cache, entry))))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names.filter((n) => n.startsWith('minibana-') && n !== kCache).map((n) => caches.delete(n))))
      .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  if (url.origin !== location.origin) return;
  // The page, whatever its query asks (?keys=...) and whether it is named
  // index.html (as the manifest starts it) or not.
  const page = url.pathname === new URL(kPage).pathname || url.pathname === new URL('index.html', kPage).pathname;
  const editor = url.pathname.startsWith(new URL('editor/', kPage).pathname);
  event.respondWith(caches.open(kCache).then(async (cache) => {
    const hit = await (page && (request.mode === 'navigate' || !url.search) ? cache.match(kPage) : cache.match(request));
    if (hit) return hit;
    const response = await fetch(request);
    if (editor && response.ok) cache.put(request, response.clone());
    return response;
  }));
});
