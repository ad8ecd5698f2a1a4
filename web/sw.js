// Keeps this build of the game on the device, so it starts with no network. Each build caches
// under its own name; the old ones go once the new worker takes over.
const CACHE = 'mergefight-@BUILD@';
const FILES = ['./', 'index.html', 'manifest.webmanifest', 'mergefight.js', 'mergefight.wasm', 'mergefight.data',
               'recast-navigation.wasm.js', 'recast-navigation.wasm.wasm', 'icon-192.png', 'icon-512.png'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith('mergefight-') && n !== CACHE)
                                       .map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

// The build's own files from the cache first; anything else from the network.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  event.respondWith(caches.open(CACHE).then((cache) =>
    cache.match(request, { ignoreSearch: true }).then((hit) => hit || fetch(request))));
});
