// The game's assets, downloaded into its file system by screen: the files the first frame
// needs before the game starts, the rest while the child plays, in the list's order (by
// screen, as a child meets them); only those of the picture set the page draws (sets.js). A
// file the game asks for while it is still on its way jumps the queue: a picture a screen
// switch waits for is fetched at once, a sound next. A picture comes as its lossless WebP twin
// where the browser decodes that (pictures.js), put in the PNG's place: the game reads either.
'use strict';
window.SalonAssets = (function () {
  const kStartFetches = 6;       // at once, before the game starts
  const kBackgroundFetches = 2;  // at once while the game plays, none while it waits
  const kShowWaitAfterMs = 400;  // a switch waiting longer than this shows the small bar
  const kHungMs = 15000;         // no download moving for this long: the ones on their way hang
  const files = new Map();       // path -> {size, twin, screen, state, waiters}
  let format = 'png';            // of the pictures: 'webp' where the browser decodes it
  let pictureSet = 1;            // 2: the pictures at twice the design's pixels
  let language = 'en';           // whose lettering comes unasked (sets.js)
  let girl = 2;                  // whose own pictures come unasked (sets.js)
  let everything = false;        // a replay's: every file it may draw comes before it starts
  let order = [];                // paths still to fetch, in the list's order
  let write = null;              // puts a file into the game's file system, once there is one
  let held = [];                 // files fetched before that
  let lastMoved = 0;             // when a download last got a byte, or began
  let urgent = 0, background = 0, reading = 0, waitBytes = 0, waitDone = 0, waitSince = 0, waitTimer = 0;
  let firstComing = 0;           // background downloads of the first screens' own files
  let stopped = false;           // the game has ended: nothing more comes
  const inFlight = new Set();    // the downloads on their way
  let allHereResolve = null;
  const allHere = new Promise(resolve => { allHereResolve = resolve; });
  const wait = document.getElementById('fetching');
  const waitFill = document.getElementById('fetching-fill');

  // The files the page of picture set `scale` fetches (sets.js), in the order it fetches them.
  function parse(text, scale) {
    const list = [];
    for (const line of text.split('\n')) {
      if (!line.trim() || line.startsWith('#')) continue;
      // The last column is the size of a picture's WebP twin, where it has one.
      const [size, screen, path, set, webp] = line.split('\t');
      if (!SalonSets.fetches(scale, set, screen)) continue;
      const twin = format === 'webp' && Number(webp) > 0;
      const file = {size: twin ? Number(webp) : Number(size), twin: twin, screen: screen,
                    path: path, later: SalonSets.later(scale, set, screen, path),
                    state: 'queued', waiters: []};
      files.set(path, file);
      // Another language's lettering stays listed (the game may ask for it) but unfetched.
      if (SalonSets.forLanguage(path, language, everything)) list.push(file);
    }
    const now = list.filter(f => !f.later);
    const ordered = now.filter(f => SalonSets.early(f.screen))
        .concat(list.filter(f => f.later), now.filter(f => !SalonSets.early(f.screen)));
    order = ordered.map(f => f.path);
    return ordered;
  }

  function url(path) {
    return 'assets/' + path.split('/').map(encodeURIComponent).join('/');
  }

  // A file's bytes (null where the server has none); rejects on a network error, and on a
  // hang: a phone's connection can stop without ever failing, and a screen would wait for
  // the file for ever. The downloads share the connection, so one is given up only when none
  // has moved for a while: on a slow network the requests the browser queues are not hung
  // ones. An XMLHttpRequest rather than fetch: the next download begins in the event of the
  // one before, which Lighthouse's simulation follows (after a fetch it cannot tell what a
  // task waited for, and simulates every download at once, ahead of the game's code).
  function fetchWatched(path) {
    return new Promise((resolve, reject) => {
      const request = new XMLHttpRequest();
      const moved = () => { lastMoved = performance.now(); };
      const watch = setInterval(() => {
        if (performance.now() - lastMoved > kHungMs) request.abort();
      }, 1000);
      const failed = () => reject(new Error('not fetched'));
      inFlight.add(request);
      request.open('GET', url(path));
      request.responseType = 'arraybuffer';
      request.onprogress = moved;
      request.onload = () => resolve(request.status >= 200 && request.status < 300 ? request.response : null);
      request.onerror = request.onabort = request.ontimeout = failed;
      request.onloadend = () => {
        clearInterval(watch);
        inFlight.delete(request);
      };
      moved();
      request.send();
    });
  }

  // One try more after a network error or a hang: a phone's connection drops for a moment.
  function fetchBytes(path) {
    const once = () => fetchWatched(path);
    const again = () => (stopped ? null : new Promise(r => setTimeout(r, 1000)).then(once));
    return once().catch(again).catch(() => null);
  }

  // A picture's twin once the browser has read it; the PNG where the twin will not do.
  // `downloaded` is called as the bytes are in, before the browser reads them.
  function download(file, downloaded) {
    if (!file.twin) return fetchBytes(file.path).finally(downloaded);
    const twin = file.path.replace(/\.png$/i, '.webp');
    return fetchBytes(twin).then(bytes => {
      downloaded();
      if (!bytes) return Promise.reject(new Error('not fetched'));
      return SalonPictures.keep(new Uint8Array(bytes), file.screen === 'start').then(() => bytes);
    }).catch(error => {
      if (stopped) return null;
      console.warn("salon: '" + twin + "': " + error.message + '; the PNG instead');
      return fetchBytes(file.path);
    });
  }

  function arrived(file, bytes) {
    if (stopped) return;
    file.state = bytes ? 'here' : 'failed';
    if (bytes) {
      const data = new Uint8Array(bytes);
      if (write) write(file.path, data);
      else held.push({path: file.path, bytes: data});
    }
    for (const then of file.waiters) then();
    file.waiters = [];
    if (order.length === 0 && urgent === 0 && background === 0 && reading === 0) allHereResolve();
  }

  // Takes `path` out of the queue; a path listed twice leaves with its first line.
  function unqueue(path) {
    const at = order.indexOf(path);
    if (at >= 0) order.splice(at, 1);
  }

  // Settles once the file is in the game's file system (or failed); `downloaded` is called
  // once its bytes are in: the connection goes to the next download then, while the browser
  // still reads the picture.
  // A file the first screens draw at once (not a larger twin that replaces it later).
  function firstOwn(file) { return SalonSets.first(file.screen) && !file.later; }

  function waitFor(file) {
    file.asked = true;
    if (urgent++ === 0) {
      waitBytes = waitDone = 0;
      waitSince = performance.now();
      if (wait) waitTimer = setInterval(showWait, 100);
    }
    waitBytes += file.size;
  }

  function fetchFile(file, asked, downloaded) {
    unqueue(file.path);
    file.state = 'fetching';
    file.freed = false;
    const first = !asked && firstOwn(file);
    if (asked) waitFor(file);
    else ++background;
    if (first) ++firstComing;
    const free = () => {
      if (file.freed) return;
      file.freed = true;
      if (first) --firstComing;
      if (file.asked) {
        waitDone += file.size;
        --urgent;
      } else {
        --background;
      }
      ++reading;
      if (downloaded) downloaded();
      pump();
    };
    return download(file, free).then(bytes => {
      free();
      --reading;
      arrived(file, bytes);
      showWait();
      pump();
    });
  }

  // Keeps the background fetches going, except while the game waits for a file, and while
  // the first screens' own files come (the menu's, during the splash) none of another screen
  // shares the connection with them. Another girl's pictures leave the queue unfetched (a
  // replay's, which may tap any girl, come).
  function pump() {
    while (write && !stopped && urgent === 0 && background < kBackgroundFetches && order.length > 0) {
      const at = firstComing > 0 ? order.findIndex(p => firstOwn(files.get(p))) : 0;
      if (at < 0) break;
      const file = files.get(order[at]);
      if (everything || SalonSets.forGirl(file.path, girl)) fetchFile(file, false);
      else order.splice(at, 1);
    }
    if (write && !stopped && order.length === 0 && urgent === 0 && background === 0) allHereResolve();
  }

  // The small bar is looked at only while the game waits for a file.
  function showWait() {
    if (!wait || stopped) return;
    const long = urgent > 0 && performance.now() - waitSince > kShowWaitAfterMs;
    wait.hidden = !long;
    if (long) waitFill.style.width = Math.round(100 * waitDone / Math.max(1, waitBytes)) + '%';
    if (urgent === 0 && waitTimer) {
      clearInterval(waitTimer);
      waitTimer = 0;
    }
  }

  // The list, then the files of `screens` (all of them when null) that come first, with
  // progress(done, total).
  function fetchFirst(text, scale, screens, progress) {
    const first = parse(text, scale).filter(f => !screens || (screens.includes(f.screen) && !f.later));
    const total = first.reduce((sum, f) => sum + f.size, 0);
    let done = 0, next = 0, left = first.length;
    progress(0, total);
    return new Promise(resolve => {
      if (left === 0) return resolve();
      // Each download's place goes to the next file as its bytes are in.
      const another = () => {
        if (next >= first.length) return;
        const file = first[next++];
        fetchFile(file, false, another).then(() => {
          done += file.size;
          progress(done, total);
          if (--left === 0) resolve();
        });
      };
      for (let i = 0; i < kStartFetches; ++i) another();
    });
  }

  return {
    // fetchFirst of picture set `scale`, once the pictures' format is chosen.
    start: function (text, scale, screens, progress) {
      pictureSet = scale;
      everything = !screens;
      return SalonPictures.format().then(chosen => {
        format = chosen;
        return fetchFirst(text, scale, screens, progress);
      });
    },

    // From now on files go straight into the game's file system; the rest keeps coming.
    connect: function (writeFile) {
      write = writeFile;
      for (const f of held) write(f.path, f.bytes);
      held = [];
      if (order.length === 0 && urgent === 0 && background === 0 && reading === 0) allHereResolve();
      pump();
    },

    // True while `path` is on its way; asking says the game wants it now.
    onItsWay: function (path) {
      const file = files.get(path);
      if (!file || file.state === 'here' || file.state === 'failed') return false;
      const picture = /\.png$/i.test(path);
      if (file.state === 'queued') {
        if (picture) {
          fetchFile(file, true);
        } else {
          unqueue(path);
          order.unshift(path);
          pump();
        }
      } else if (picture && !file.asked && !file.freed) {
        // Already coming in the background: from now on the game waits for it, and no other
        // download begins to share the connection with it.
        --background;
        waitFor(file);
      }
      return true;
    },

    // True while `path` is queued or being fetched; asking changes nothing.
    coming: function (path) {
      const file = files.get(path);
      return !!file && (file.state === 'queued' || file.state === 'fetching');
    },

    // Calls `then` once `path` is here or will never be.
    whenSettled: function (path, then) {
      const file = files.get(path);
      if (!file || file.state === 'here' || file.state === 'failed') then();
      else file.waiters.push(then);
    },

    // The game has ended: the downloads on their way are given up and no more begin, so
    // nothing runs after the goodbye (and the offline cache, which waits for every file,
    // is not asked for).
    stop: function () {
      stopped = true;
      order = [];
      for (const abort of inFlight) abort.abort();
      inFlight.clear();
      if (waitTimer) clearInterval(waitTimer);
      waitTimer = 0;
      if (wait) wait.hidden = true;
    },

    // Settles once every file is here or has failed.
    allSettled: function () { return allHere; },
    pending: function () { return order.length + urgent + background + reading; },
    setLanguage: function (tag) { language = tag; },
    // The girl she played last (the saved look's), before connect.
    setGirl: function (n) { girl = n; },
    girl: function () { return girl; },
    language: function () { return language; },
    pictureFormat: function () { return format; },
    pictureSet: function () { return pictureSet; },
  };
})();
