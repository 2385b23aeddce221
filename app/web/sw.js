// Keeps the site on the device, so that after one visit the game starts with no network.
// The build writes this version's name and its files below. A new version is fetched whole
// while a game runs and takes over at once, without waiting for the old game's page to close:
// the next start of the page (a reload, a new tab) runs it. The running game has loaded every
// file it needs at its start (its threads are made before main), so it plays on with what it
// has and is never reloaded.
'use strict';
const VERSION = '@VERSION@';
const FILES = @FILES@;
const KEEP = 'tubesort-' + VERSION;

self.addEventListener('install', (event) => {
  // Every file, or none: a half-kept version would not start offline. Past the browser's own
  // cache, which may still hold the old version's files.
  event.waitUntil(caches.open(KEEP).then((cache) =>
    cache.addAll(FILES.map((f) => new Request('./' + f, { cache: 'reload' }))))
    .then(() => self.skipWaiting()));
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
