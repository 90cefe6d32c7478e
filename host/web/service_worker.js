// Keeps every file of the page, so that after one visit it opens and runs with no network. The
// build writes the version (a digest of the files) and the list of files; a page published
// with other files has another version, which the browser finds when it checks this file, and
// which replaces the kept copy. Addresses are relative to this file, so the page works in any
// folder of any static host.

'use strict';

const VERSION = '@PAGE_VERSION@';
const FILES = [@PAGE_FILES@];
const CACHE = `plamen2-${VERSION}`;

// Every file from the server itself, past the browser's HTTP cache, so that a new version never
// keeps an old file.
self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE)
      .then((cache) => cache.addAll(FILES.map((file) => new Request(file, {cache: 'reload'}))))
      .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys().then((names) => Promise.all(
      names.filter((name) => name.startsWith('plamen2-') && name !== CACHE)
          .map((name) => caches.delete(name)))));
});

// The kept copy first (the page's own query, such as ?trace, does not change its files), the
// network for anything else.
self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith(caches.open(CACHE)
      .then((cache) => cache.match(event.request, {ignoreSearch: true}))
      .then((kept) => kept || fetch(event.request)));
});
