'use strict';
// Keeps the page's files in the browser's cache, so that the page opens without a network
// after its first visit. build-web.sh puts the version of the build into the cache's name:
// a new build fills a cache of its own and the old one goes.
const kCache = 'wimpelparade-@VERSION@';
const kFiles = ['./', 'index.html', 'page.css', 'page.js', 'archive.js', 'speech.js',
  'modules.js', 'class_sync.js', 'fflate.js', 'keystrip.js', 'layout.js', 'storage.js',
  'report.js', 'parade.js', 'parade.wasm', 'classreport.js', 'classreport.wasm', 'classsync.js',
  'classsync.wasm', 'manifest.webmanifest',
  'icons/wimpelparade.svg', 'icons/wimpelparade-32.png', 'icons/wimpelparade-180.png',
  'icons/wimpelparade-192.png', 'icons/wimpelparade-512.png'];
for (let number = 1; number <= 24; ++number) kFiles.push(`pictures/WDPLB${number}.pcx`);

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(kCache).then((cache) => cache.addAll(kFiles))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys().then((names) => Promise.all(
    names.filter((name) => name.startsWith('wimpelparade-') && name !== kCache)
      .map((name) => caches.delete(name)))).then(() => self.clients.claim()));
});

// The cache first: a file of this build never changes.
self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  const url = new URL(event.request.url);
  // The class server's data is never kept.
  if (url.origin !== self.location.origin || url.pathname.includes('/api/')) return;
  event.respondWith(caches.open(kCache).then((cache) =>
    cache.match(event.request, { ignoreSearch: true }).then((hit) => hit || fetch(event.request))));
});
