// Keeps every file of the site on the device from the first visit on, so that the trainer starts
// with the server gone or the device offline. The build writes in the list of files and a version
// made from their contents: a changed site is a new version, fetched whole, and the old one goes.
'use strict';

const VERSION = '@VERSION@';
const FILES = @FILES@;
const CACHE = `voltmeter-trainer-${VERSION}`;

self.addEventListener('install', (event) => {
  // Asked to revalidate, the server answers "not modified" for what this visit has just
  // downloaded, so the first visit does not download the program twice.
  event.waitUntil(
    caches.open(CACHE)
      .then((cache) => cache.addAll(FILES.map((file) => new Request(file, { cache: 'no-cache' }))))
      .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys()
      .then((keys) => Promise.all(keys
        .filter((key) => key.startsWith('voltmeter-trainer-') && key !== CACHE)
        .map((key) => caches.delete(key))))
      .then(() => self.clients.claim()));
});

// The pages this worker has had to answer from the cache: their files come from there too, so
// that a page and its program are of one version.
const offlinePages = new Set();

function fromCache(request) {
  // The page's address may carry options (?practice); the file is the same.
  return caches.open(CACHE)
    .then((cache) => cache.match(request, { ignoreSearch: true }))
    .then((cached) => cached || Promise.reject(new Error(`${request.url}: not kept`)));
}

self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  const navigation = event.request.mode === 'navigate';
  if (!navigation && offlinePages.has(event.clientId)) {
    event.respondWith(fromCache(event.request).catch(() => fetch(event.request)));
    return;
  }
  // The server first, which answers "not modified" for what is kept: a site rebuilt or put back
  // since the last visit is what this visit shows, not the next. The cache only where the server
  // cannot be reached.
  event.respondWith(
    fetch(event.request).catch((error) => fromCache(event.request)
      .then((cached) => {
        if (navigation && event.resultingClientId) offlinePages.add(event.resultingClientId);
        return cached;
      })
      .catch(() => Promise.reject(error))));
});
