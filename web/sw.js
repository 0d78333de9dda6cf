// The offline copy: every file of the game is kept at install, and served from the copy first, so the game
// starts without a network once it has been opened. A new build has a new version and replaces the copy.
const version = '@VERSION@';
const files = ['./', 'index.html', 'lumatile.js', 'lumatile.wasm', 'lumatile.worker.js', 'lumatile.data',
               'manifest.webmanifest', 'icon.svg', 'icon-192.png', 'icon-512.png'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(version).then((cache) => cache.addAll(files)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name !== version).map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  // The page's query (?lang=zh) is for the game, not another file.
  event.respondWith(caches.open(version)
    .then((cache) => cache.match(request, { ignoreSearch: true }))
    .then((kept) => kept || fetch(request)));
});
