// Keeps the site on the device, so that after one visit the game starts with no network.
// The build writes this version's name and its files below. A new version is fetched and
// kept beside the old one while the game runs and waits; the page's next start, before it
// loads the game, asks it to take over and loads once more on its files. A running game
// never mixes two versions.
'use strict';
const VERSION = '@VERSION@';
const FILES = @FILES@;
const KEEP = 'tubesort-' + VERSION;

self.addEventListener('install', (event) => {
  // Every file, or none: a half-kept version would not start offline. Past the browser's own
  // cache, which may still hold the old version's files.
  event.waitUntil(caches.open(KEEP).then((cache) =>
    cache.addAll(FILES.map((f) => new Request('./' + f, { cache: 'reload' })))));
});

// Sent by a page that is starting (no game runs in it yet) when this version waits.
self.addEventListener('message', (event) => {
  if (event.data === 'take-over') self.skipWaiting();
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys().then((names) => Promise.all(
      names.filter((n) => n.startsWith('tubesort-') && n !== KEEP).map((n) => caches.delete(n))))
      .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  // The page itself is asked for as the folder or as index.html.
  const url = new URL(request.url);
  const key = url.pathname.endsWith('/') ? url.origin + url.pathname + 'index.html' : request;
  event.respondWith(
    caches.open(KEEP).then((cache) => cache.match(key, { ignoreSearch: true }).then(
      (kept) => kept || fetch(request))));
});
