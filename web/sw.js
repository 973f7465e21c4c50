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

self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  // The page's address may carry options (?practice); the file is the same.
  event.respondWith(
    caches.open(CACHE)
      .then((cache) => cache.match(event.request, { ignoreSearch: true }))
      .then((cached) => cached || fetch(event.request)));
});
