// The page's offline copy: every file of this build is kept on install, answered from the
// copy first and from the network when it is missing. A new build brings a new worker (its
// version below differs), which keeps the new files, takes over and drops the old copy; the
// next start runs the new build. The build writes the version and the file list.
'use strict';
const VERSION = '@VERSION@';
const FILES = [@FILES@];
const CACHE = 'zembra-' + VERSION;

self.addEventListener('install', (event) => {
  event.waitUntil(
    caches.open(CACHE)
      .then((cache) => cache.addAll(FILES.map((f) => new Request(f, { cache: 'no-cache' }))))
      .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names.filter((n) => n.startsWith('zembra-') && n !== CACHE).map((n) => caches.delete(n))))
      .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  if (url.origin !== self.location.origin) return;
  // The page's address carries the game's options; its file is index.html whatever they are.
  const navigation = request.mode === 'navigate';
  const key = navigation ? new URL('index.html', self.registration.scope).href : request.url;
  event.respondWith(
    caches.open(CACHE)
      .then((cache) => cache.match(key, { ignoreSearch: true }))
      .then((kept) => kept || fetch(request)));
});
