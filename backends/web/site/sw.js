// Keeps the site for playing offline. Every file of the site is cached at
// install; the cache's name changes with the site's contents, so a new build
// replaces the old one whole. Pages and files are served from the cache
// first; anything else (a demo's key script) goes to the network.
'use strict';

const kCache = 'minibana-@SITE_VERSION@';
const kFiles = [@SITE_FILES@];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(kCache).then((cache) => cache.addAll(kFiles)).then(() => self.skipWaiting()));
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
  // The page itself matches whatever its query asks (?keys=...).
  event.respondWith(
    caches.open(kCache)
      .then((cache) => cache.match(request, {ignoreSearch: request.mode === 'navigate'}))
      .then((hit) => hit || fetch(request)));
});
