// The game's service worker: after the first visit the whole game is in a cache of its own
// build, so it starts with the network off and from a home screen like an app. A new build
// is fetched whole into a new cache while the old one serves; the next start runs the new
// build, never a mix of the two.
'use strict';
const BUILD = '__SALON_BUILD__';
importScripts('sets.js');
// What the page that registered it fetches (its registration says): the pictures in one
// format (a PNG with a WebP twin is kept as the one or the other, never both), and the files
// of one picture set. Either changed is another cache.
const query = new URL(self.location).searchParams;
const PICTURES = query.get('pictures') === 'webp' ? 'webp' : 'png';
const SET = query.get('set') === '2' ? 2 : 1;
// Only its language's lettering (another language's is fetched when asked, as before).
const LANGUAGE = /^[A-Za-z-]{2,12}$/.test(query.get('lang') || '') ? query.get('lang') : 'en';
const CACHE = 'salon-' + BUILD + '-' + PICTURES + '-' + SET + 'x-' + LANGUAGE;
const TWINS = new Set(__SALON_TWINS__);
const ASSETS = __SALON_ASSETS__;  // [url, set, screen]
const FILES = __SALON_FILES__.concat(ASSETS.filter(([url, set, screen]) => SalonSets.fetches(SET, set, screen) &&
                                                      SalonSets.forLanguage(url.replace(/^assets\//, ''), LANGUAGE))
    .map(([url]) => url))
    .map(f => (PICTURES === 'webp' && TWINS.has(f) ? f.replace(/\.png$/, '.webp') : f));

self.addEventListener('install', event => {
  // addAll is all or nothing: a build half in the cache is never used.
  event.waitUntil(caches.open(CACHE).then(cache => cache.addAll(FILES)));
});

// A new build waits while a game of the old one runs (it may still fetch files), and takes
// over when a page starts and asks it to.
self.addEventListener('message', event => {
  if (event.data === 'activate') self.skipWaiting();
});

self.addEventListener('activate', event => {
  event.waitUntil(caches.keys()
      .then(keys => Promise.all(keys.filter(k => k.startsWith('salon-') && k !== CACHE).map(k => caches.delete(k))))
      .then(() => self.clients.claim()));
});

self.addEventListener('fetch', event => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  // The page's query (seed, script, ...) does not make it another page.
  event.respondWith(caches.open(CACHE)
      .then(cache => cache.match(request, {ignoreSearch: true}))
      .then(hit => hit || fetch(request)));
});
