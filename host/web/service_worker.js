// Keeps every file of the page, so that after one visit it opens and runs with no network. The
// build writes the version (a digest of the files) and each file with the SHA-256 of its bytes.
// A page published with other files has another version, which the browser finds when it
// checks this file; the new copy is taken only when every file it fetched has the bytes the
// build wrote down, and until then the old copy stays whole. A publish caught halfway (a file
// cut short, one not yet replaced) is fetched again a few times and otherwise left for the
// next visit. Each copy of the page on a site keeps its own copy, named by the worker's scope.
// Addresses are relative to this file, so the page works in any folder of any static host.

'use strict';

const VERSION = '@PAGE_VERSION@';
// Address and SHA-256 (hexadecimal) of each file.
const FILES = [@PAGE_FILES@];
const PREFIX = 'plamen2 ';
const SCOPE = self.registration.scope;
const CACHE = `${PREFIX}${VERSION} ${SCOPE}`;
// Pauses before the second and later fetch of a file whose bytes were not the build's.
const RETRY_MS = [500, 2000, 5000];

const isOwnCache = (name) => name.startsWith(PREFIX) && name.endsWith(` ${SCOPE}`);

async function sha256(bytes) {
  const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', bytes));
  return Array.from(digest, (b) => b.toString(16).padStart(2, '0')).join('');
}

// The file from the server itself, past the browser's HTTP cache, with the bytes the build
// wrote down; a few more tries when they differ or the fetch fails.
async function fetchChecked(file, digest) {
  let reason = '';
  for (let attempt = 0; attempt <= RETRY_MS.length; ++attempt) {
    if (attempt > 0) await new Promise((resolve) => setTimeout(resolve, RETRY_MS[attempt - 1]));
    try {
      const response = await fetch(new Request(file, {cache: 'reload'}));
      if (!response.ok) {
        reason = `HTTP ${response.status}`;
        continue;
      }
      const bytes = await response.arrayBuffer();
      if (await sha256(bytes) === digest) {
        return new Response(bytes, {status: response.status, statusText: response.statusText,
                                    headers: response.headers});
      }
      reason = `${bytes.byteLength} bytes that are not this version's`;
    } catch (error) {
      reason = String(error);
    }
  }
  throw new Error(`${file}: ${reason}`);
}

// All or nothing: the files are checked first and put into the new copy only when every one
// is right; a failed install leaves the worker of the old version, and its copy, in charge.
self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const responses = await Promise.all(FILES.map(([file, digest]) => fetchChecked(file, digest)));
    await caches.delete(CACHE);
    const cache = await caches.open(CACHE);
    await Promise.all(FILES.map(([file], i) => cache.put(file, responses[i])));
    await self.skipWaiting();
  })());
});

// The copies of this scope's older versions go once the new one is in charge; the copies of
// other scopes on the site are theirs.
self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys().then((names) => Promise.all(
      names.filter((name) => isOwnCache(name) && name !== CACHE)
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
