// Starts the game in the page: reads the page's options from its query, fetches the files of
// the first frame into the game's file system (with a progress bar; assets.js brings the rest
// while the game plays), opens the saved files' storage, then runs the game. The query takes the runners' options:
//   ?seed=N        the random source fixed, so a replay is exact
//   ?trace=1       every trace event to the console, one line each: trace {json}
//   ?script=FILE   replays FILE (served beside the page) frame-exact
//   ?monkey=N      a monkey sends N events
//   ?window=WxH    the canvas keeps that pixel size (scaled to fit)
//   ?until=S       a replay ends after S seconds of game time
//   ?frames=1      a replay prints each screen's median and worst frame time
//   ?realtime=1    a replay plays at its own speed, a frame each animation frame
//   ?webgl=1       WebGL 1 even where the browser has WebGL 2 (an old device's way)
//   ?asset-scale=N the pictures at the design's pixels (1) or twice them (2), else as sets.js picks
//   ?lang=TAG      the words in this language (one of the ten, or en-XA), else the device's
'use strict';
function salonBoot() {
  const query = new URLSearchParams(location.search);
  const device = navigator.languages && navigator.languages.length ? navigator.languages
                                                                   : [navigator.language];
  SalonWords.use(SalonWords.choose(query, device));
  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function')
    return SalonTrouble.show('wasm');
  // Stamped by tools/web/site.py: the build this page belongs to.
  const kBuild = '__SALON_BUILD__';
  const kAssets = '/assets';
  const kSaved = '/save';
  const fill = document.getElementById('loading-fill');
  const label = document.getElementById('loading-text');

  // Only well-formed values reach the game's options; anything else is said and left out.
  const patterns = {seed: /^\d{1,19}$/, monkey: /^\d{1,9}$/, until: /^\d{1,7}(\.\d+)?$/,
                    window: /^\d{1,5}x\d{1,5}$/};
  const args = ['--assets', kAssets, '--writable', kSaved];
  for (const name of Object.keys(patterns)) {
    if (!query.has(name)) continue;
    const value = query.get(name);
    if (patterns[name].test(value)) args.push('--' + name, value);
    else console.error('salon: ?' + name + '=' + value + ' is not valid; left out');
  }
  // The device's languages as the game reads them; only well-formed tags go.
  const tags = Array.from(device).filter(t => typeof t === 'string' && /^[A-Za-z]{1,8}(-[A-Za-z0-9]{1,8}){0,4}$/.test(t));
  if (tags.length > 0) args.push('--device-languages', tags.slice(0, 10).join(','));
  if (query.has('lang') && SalonWords.match(query.get('lang'), true))
    args.push('--lang', SalonWords.match(query.get('lang'), true));
  if (query.get('trace') === '1') args.push('--trace', '-');
  if (query.get('frames') === '1') args.push('--frame-stats');
  if (query.get('realtime') === '1') args.push('--realtime');

  // A script is a plain file name beside the page: no folders, nothing from elsewhere.
  function fetchScript() {
    if (!query.has('script')) return Promise.resolve(null);
    const name = query.get('script');
    if (!/^[A-Za-z0-9_-][A-Za-z0-9._-]*$/.test(name)) {
      console.error("salon: script '" + name + "' is not a plain file name beside the page; no replay");
      return Promise.resolve(null);
    }
    return fetch(name, {cache: 'no-store'}).then(response => {
      if (!response.ok) throw new Error('HTTP ' + response.status);
      return response.text();
    }).then(text => ({name: name, text: text}), error => {
      console.error("salon: script '" + name + "' could not be loaded (" + error.message + '); no replay');
      return null;
    });
  }

  function progress(done, total) {
    const share = total > 0 ? done / total : 1;
    fill.style.width = Math.round(share * 100) + '%';
    label.textContent = share < 1 ? SalonWords.say('loading') + ' ' + Math.round(share * 100) + '%'
                                  : SalonWords.say('ready');
  }

  // The game starts once its first frame's files are here; the rest come while it plays. A
  // replay or a monkey waits for every file, so it runs frame for frame as in the headless
  // runner. A file the server does not have is left out: the game says so once when it needs
  // it, and goes on.
  const replaying = query.has('script') || query.has('monkey');
  function fetchList() {
    return fetch('assets/files.txt', {cache: 'no-store'}).then(response => {
      if (!response.ok) throw new Error('the asset list is missing (HTTP ' + response.status + ')');
      return response.text();
    });
  }
  function fetchAssets() {
    // One try more, as for every file: a phone's connection drops for a moment.
    return fetchList().catch(() => new Promise(r => setTimeout(r, 1000)).then(fetchList)).then(text => {
      // The list names its build: one other than the page's would be a mix of two builds.
      const listed = (/^# build (\S+)/.exec(text) || [])[1];
      console.log('salon: build ' + kBuild + (listed === kBuild ? '' : ', asset list of build ' + listed));
      if (!replaying) args.push('--streaming');
      return SalonDecoder.settled().then(() => text);
    }).then(text => {
      const hasLarger = /^[^#].*\t2x(\t|$)/m.test(text);
      const set = SalonSets.choose(query, hasLarger, SalonDecoder.maxTextureSize());
      console.log('salon: picture set ' + set.scale + 'x (' + set.why + ')');
      args.push('--asset-scale', String(set.scale));
      SalonAssets.setLanguage(SalonWords.language());
      return SalonAssets.start(text, set.scale, replaying ? null : ['start'], progress);
    });
  }

  // The code downloads and compiles from the page's start, beside salon.js (which would ask
  // for it only once it has come and run itself). Where the server sends another type than
  // application/wasm it compiles once downloaded. One try more, as for every file.
  function compileCode() {
    const once = () => fetch('salon.wasm', {credentials: 'same-origin'}).then(response => {
      if (!response.ok) throw new Error('HTTP ' + response.status);
      const whole = () => response.arrayBuffer().then(bytes => WebAssembly.compile(bytes));
      if (typeof WebAssembly.compileStreaming !== 'function') return whole();
      const streamed = response.clone();
      return WebAssembly.compileStreaming(streamed).catch(whole);
    });
    return once().catch(() => new Promise(r => setTimeout(r, 1000)).then(once));
  }

  const code = compileCode();
  const assets = fetchAssets();
  const script = fetchScript();

  function writeFile(path, bytes) {
    const slash = path.lastIndexOf('/');
    if (slash > 0) FS.mkdirTree(path.substring(0, slash));
    FS.writeFile(path, bytes);
  }

  // Without the storage nothing is kept between visits; the game plays on all the same.
  function openSaved() {
    const refused = error => {
      console.warn('salon: the saved files cannot be read: ' + error);
      SalonTrouble.note('storage');
    };
    try {
      FS.mount(IDBFS, {}, kSaved);
    } catch (e) {
      refused(e);
      return Promise.resolve();
    }
    return new Promise(resolve => FS.syncfs(true, error => {
      if (error) refused(error);
      resolve();
    }));
  }

  // A grown-up's choice in the game's corner, kept in the saved files, is the page's too.
  function keptLanguage() {
    if (query.has('lang')) return;
    try {
      const kept = /^language (\S+)/.exec(new TextDecoder().decode(FS.readFile(kSaved + '/language.txt')));
      const tag = kept && SalonWords.match(kept[1], false);
      if (tag && tag !== SalonWords.language()) SalonWords.use(tag);
    } catch (e) {
      // Nothing kept: the device's language stays.
    }
  }

  // The girl she played last, from her kept look: only her pictures come unasked.
  function keptGirl() {
    try {
      const kept = /^Girl ([1-9])$/m.exec(new TextDecoder().decode(FS.readFile(kSaved + '/look.txt')));
      if (kept) SalonAssets.setGirl(Number(kept[1]));
    } catch (e) {
      // Nothing kept: the girl of a fresh look.
    }
  }

  let started = false;
  window.Module = {
    canvas: document.getElementById('canvas'),
    instantiateWasm: (imports, receive) => {
      code.then(module => WebAssembly.instantiate(module, imports).then(instance => [instance, module]))
          .then(([instance, module]) => receive(instance, module),
                error => Module.onAbort('the code did not come (' + error.message + ')'));
      return {};
    },
    newestWebGL: query.get('webgl') === '1' ? 1 : 2,
    print: line => console.log(line),
    printErr: line => console.warn(line),
    preRun: [() => {
      Module.addRunDependency('salon-files');
      FS.mkdir(kAssets);
      FS.mkdir(kSaved);
      // A replay or a monkey starts as a new player does, with nothing kept (the switches in
      // particular), and leaves the player's storage alone.
      const saved = replaying ? Promise.resolve() : openSaved();
      Promise.all([assets, script, saved]).then(([, replay]) => {
        keptLanguage();
        keptGirl();
        SalonAssets.connect((path, bytes) => writeFile(kAssets + '/' + path, bytes));
        if (replay) {
          writeFile('/replay.txt', new TextEncoder().encode(replay.text));
          args.push('--script', '/replay.txt');
        }
        Module.removeRunDependency('salon-files');
      }, error => {
        console.error('salon: ' + error.message);
        SalonTrouble.show('network');
      });
    }],
    // Before the start, the code did not come whole; after it, the game broke.
    onAbort: what => {
      console.error('salon: aborted: ' + what);
      SalonTrouble.show(started ? 'crash' : 'network');
    },
    onRuntimeInitialized: () => {
      started = true;
      document.getElementById('loading').hidden = true;
      Module.callMain(args);
    },
  };

  document.getElementById('play-again').addEventListener('click', () => location.reload());
  window.addEventListener('error', e => {
    console.error('salon: page error: ' + e.message);
    if (e.error instanceof WebAssembly.RuntimeError) SalonTrouble.show('crash');
  });
  // A long press shows no menu over the game.
  Module.canvas.addEventListener('contextmenu', e => e.preventDefault());

  // After the first visit the game is cached whole and plays with the network off. The
  // worker comes once every file is here, so the first visit downloads nothing twice.
  const hadWorker = 'serviceWorker' in navigator && !!navigator.serviceWorker.controller;
  SalonAssets.allSettled().then(() => {
    if (!('serviceWorker' in navigator)) return;
    // The worker keeps the pictures of the set and in the format this page fetches, and only
    // those.
    const kept = 'sw.js?pictures=' + SalonAssets.pictureFormat() + '&set=' + SalonAssets.pictureSet() +
                 '&lang=' + encodeURIComponent(SalonAssets.language()) + '&girl=' + SalonAssets.girl();
    // A first visit's worker is found as an update too: only one beside a working build
    // brings a new one. The browser may have found it before the registration is here.
    navigator.serviceWorker.register(kept).then(r => {
      const coming = () => {
        if (r.active && (r.installing || r.waiting)) console.log('salon: a new build is on its way');
      };
      coming();
      r.addEventListener('updatefound', coming);
    }, e => console.warn('salon: no offline play: ' + e.message));
  });
  // Another tab started a new build: this one still fetching would mix the two, so it
  // starts again as the new build.
  if (hadWorker) {
    navigator.serviceWorker.addEventListener('controllerchange', () => {
      if (SalonAssets.pending() > 0) location.reload();
    });
  }

  function loadCode(triesLeft) {
    const code = document.createElement('script');
    code.src = 'salon.js';
    code.onerror = () => {
      code.remove();
      if (triesLeft > 0) return setTimeout(() => loadCode(triesLeft - 1), 1000);
      console.error('salon: salon.js could not be loaded');
      SalonTrouble.show('network');
    };
    document.body.appendChild(code);
  }
  loadCode(1);
}

// A new build that came in on an earlier visit takes over now, at a start, before anything
// of the old one runs: a game never mixes the two. Where the browser is slow to hand over
// (chromium can wait until the old worker idles out, half a minute), the old build plays
// meanwhile, whole, and the new one runs from the next start.
let salonBooted = false;
function salonStartNewBuild() {
  if (!('serviceWorker' in navigator)) return Promise.resolve(false);
  return navigator.serviceWorker.getRegistration().then(r => {
    if (!r || !r.waiting || !navigator.serviceWorker.controller) return false;
    return new Promise(resolve => {
      navigator.serviceWorker.addEventListener('controllerchange', () => {
        if (salonBooted) return;  // the running game's own handler decides
        location.reload();
        resolve(true);
      });
      console.log('salon: the new build takes over');
      r.waiting.postMessage('activate');
      setTimeout(() => resolve(false), 3000);
    });
  }, () => false);
}

salonStartNewBuild().then(reloading => {
  if (reloading) return;
  salonBooted = true;
  salonBoot();
});
