// Plays offline after the first visit: every file of the page is kept, the
// network asked first (so a new build is picked up) and the kept copy
// answered when the network is not there.
var CACHE = 'skyfall';
var FILES = [@SKYFALL_KEPT_FILES@];

// The worker's copies are fetched past the browser's HTTP cache: one that
// stalls would otherwise hold up the page's own request for the same file
// (a browser lets one request at a time fill a cache entry).
self.addEventListener('install', function (event) {
  var requests = FILES.map(function (file) { return new Request(file, { cache: 'no-store' }); });
  event.waitUntil(caches.open(CACHE).then(function (cache) { return cache.addAll(requests); })
    .then(function () { return self.skipWaiting(); }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(self.clients.claim());
});

self.addEventListener('fetch', function (event) {
  if (event.request.method !== 'GET') return;
  event.respondWith(fetch(event.request).then(function (response) {
    if (response.ok) {
      var copy = response.clone();
      caches.open(CACHE).then(function (cache) { cache.put(event.request, copy); });
    }
    return response;
  }, function () {
    return caches.match(event.request, { ignoreSearch: true });
  }));
});
