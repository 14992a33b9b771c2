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
// Only the girl she played last's own pictures; another girl's, fetched when she picks her,
// are kept as they come (below). The same cache: what one girl brought stays for her.
const GIRL = /^[1-9]$/.test(query.get('girl') || '') ? Number(query.get('girl')) : 2;
const CACHE = 'salon-' + BUILD + '-' + PICTURES + '-' + SET + 'x-' + LANGUAGE;
const TWINS = new Set(__SALON_TWINS__);
const ASSETS = __SALON_ASSETS__;  // [url, set, screen]
const FILES = __SALON_FILES__.concat(ASSETS.filter(([url, set, screen]) => SalonSets.fetches(SET, set, screen) &&
                                                      SalonSets.forLanguage(url.replace(/^assets\//, ''), LANGUAGE) &&
                                                      SalonSets.forGirl(url, GIRL))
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

// Any girl's own pictures of this set, by URL (a twin and the PNG the page falls back on):
// kept when the page fetches them.
const GIRLS_OWN = new Set(ASSETS.filter(([url, set, screen]) => SalonSets.fetches(SET, set, screen) &&
                                                               !SalonSets.forGirl(url, 0))
    .flatMap(([url]) => (TWINS.has(url) ? [url, url.replace(/\.png$/, '.webp')] : [url])));

self.addEventListener('fetch', event => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== self.location.origin) return;
  // The page's query (seed, script, ...) does not make it another page.
  const keep = GIRLS_OWN.has(url.pathname.replace(new URL(self.registration.scope).pathname, ''));
  // Offline, a girl's picture not yet kept is a failed download the page gets over, as any
  // (she comes once online), not a rejected answer (which Firefox reports as a page error).
  const offline = () => new Response(null, {status: 503, statusText: 'Offline'});
  event.respondWith(caches.open(CACHE).then(cache => cache.match(request, {ignoreSearch: true})
      .then(hit => hit || (keep ? fetch(request).then(response => {
        if (response.ok) cache.put(request, response.clone());
        return response;
      }, offline) : fetch(request)))));
});
