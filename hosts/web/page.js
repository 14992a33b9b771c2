// What the web host asks of the page around the canvas: its size, a dialog, sharing a
// picture, the browser's back button, saving the writable folder, and the goodbye screen.
mergeInto(LibraryManager.library, {
  $SalonPage: {
    // A dialog in the page (index.html's #dialog). Each button is a label or
    // {label, picture, kind}; `done` gets the index of the one pressed, and the back key
    // answers `safe`. The game goes on behind it; the overlay keeps touches off.
    open: null,
    dialog: function (text, buttons, done, safe) {
      const box = document.getElementById('dialog');
      const message = document.getElementById('dialog-text');
      const row = document.getElementById('dialog-buttons');
      message.textContent = text;
      row.replaceChildren();
      const answer = i => {
        box.hidden = true;
        SalonPage.open = null;
        if (done) done(i);
      };
      const labels = buttons.map(b => typeof b === 'string' ? {label: b} : b);
      labels.forEach((b, i) => {
        const button = document.createElement('button');
        if (b.kind) button.className = b.kind;
        if (b.picture) button.appendChild(SalonPage.picture(b.picture));
        const label = document.createElement('span');
        label.textContent = b.label;
        button.appendChild(label);
        button.addEventListener('click', () => answer(i));
        row.appendChild(button);
      });
      box.hidden = false;
      SalonPage.open = {answer: answer, safe: safe || 0};
      console.log('dialog: ' + text.replace(/\n/g, ' ') + ' [' +
                  labels.map(b => b.label).join('|') + ']');
    },

    // The back key while a dialog is open closes it with its safe answer, and goes no further.
    back: function () {
      const open = SalonPage.open;
      if (!open) return false;
      console.log('dialog: closed by the back key');
      open.answer(open.safe);
      return true;
    },

    // Small pictures for a child who cannot read yet, drawn in a 24-unit box.
    pictures: {
      heart: 'M12 21.5C6 17 2 13.4 2 8.9 2 5.9 4.4 3.5 7.3 3.5c1.9 0 3.6 1 4.7 2.6 ' +
             '1.1-1.6 2.8-2.6 4.7-2.6 2.9 0 5.3 2.4 5.3 5.4 0 4.5-4 8.1-10 12.6z',
      door: 'M5 2h12v20H5zM7.5 4.5v15h7v-15zM12.4 11.2a1.1 1.1 0 1 0 0.01 0zM17 11h4v2h-4z',
    },
    picture: function (name) {
      const svg = document.createElementNS('http://www.w3.org/2000/svg', 'svg');
      svg.setAttribute('viewBox', '0 0 24 24');
      svg.setAttribute('aria-hidden', 'true');
      const path = document.createElementNS('http://www.w3.org/2000/svg', 'path');
      path.setAttribute('d', SalonPage.pictures[name]);
      path.setAttribute('fill-rule', 'evenodd');
      svg.appendChild(path);
      return svg;
    },

    // Saves to the page's storage one at a time: one asked for while another runs waits for
    // it and then goes as one more save, which takes in every file written meanwhile.
    syncing: false,
    waiting: [],
    persist: function (then) {
      SalonPage.waiting.push(then || null);
      if (!SalonPage.syncing) SalonPage.nextSave();
    },
    nextSave: function () {
      const callers = SalonPage.waiting;
      if (!callers.length) return;
      SalonPage.waiting = [];
      SalonPage.syncing = true;
      FS.syncfs(false, error => {
        SalonPage.syncing = false;
        if (error) console.warn('salon: the saved files did not reach the storage: ' + error);
        callers.forEach(then => then && then(!error));
        SalonPage.nextSave();
      });
    },
  },

  // True while an asset is still on its way (assets.js); asking fetches it first.
  salon_page_asset_on_its_way: function (name) {
    const assets = window['SalonAssets'];
    return assets && assets['onItsWay'](UTF8ToString(name)) ? 1 : 0;
  },

  // True while an asset is queued or being fetched; asking changes nothing.
  salon_page_asset_coming: function (name) {
    const assets = window['SalonAssets'];
    return assets && assets['coming'](UTF8ToString(name)) ? 1 : 0;
  },

  // The newest WebGL the game may try: 2, or 1 where the page's query forces it.
  salon_page_newest_webgl: function () {
    return Module['newestWebGL'] || 2;
  },

  // The game cannot run here (trouble.js says why to the parent).
  salon_page_cannot_run: function (reason) {
    const trouble = window['SalonTrouble'];
    if (trouble) trouble['show'](UTF8ToString(reason));
  },

  salon_page_size__deps: ['$SalonPage'],
  // The window's CSS size and its device pixel ratio.
  salon_page_size: function (width, height, ratio) {
    HEAPF64[width >> 3] = window.innerWidth;
    HEAPF64[height >> 3] = window.innerHeight;
    HEAPF64[ratio >> 3] = window.devicePixelRatio || 1;
  },

  // The safe area's insets in CSS pixels (a notch, rounded corners, a home bar), as the
  // page's probe element measures env(safe-area-inset-*).
  salon_page_safe_insets: function (top, right, bottom, left) {
    const probe = document.getElementById('safe-area');
    const style = probe ? getComputedStyle(probe) : null;
    const inset = side => (style ? parseFloat(style['padding' + side]) || 0 : 0);
    HEAPF64[top >> 3] = inset('Top');
    HEAPF64[right >> 3] = inset('Right');
    HEAPF64[bottom >> 3] = inset('Bottom');
    HEAPF64[left >> 3] = inset('Left');
  },

  // True while a touch device is held on its side: the page shows the turn picture.
  salon_page_turned: function () {
    return window.matchMedia && matchMedia('(orientation: landscape) and (pointer: coarse)').matches
      ? 1 : 0;
  },

  // The canvas's place on the page, for mouse positions outside it.
  salon_page_canvas_origin: function (x, y) {
    const box = Module['canvas'].getBoundingClientRect();
    HEAPF64[x >> 3] = box.left;
    HEAPF64[y >> 3] = box.top;
  },

  salon_page_exit_dialog__deps: ['$SalonPage'],
  // "Stay" big and green with a heart, "Quit" small and apart with a door: a child who cannot
  // read picks the heart; the words are for the parent.
  salon_page_exit_dialog: function (title) {
    SalonPage.dialog('Do you want to quit the game?',
                     [{label: 'Stay', picture: 'heart', kind: 'stay'},
                      {label: 'Quit', picture: 'door', kind: 'quit'}], i => {
      if (i === 1) Module['_salon_quit']();
    }, 0);
  },

  salon_page_dialog_back__deps: ['$SalonPage'],
  salon_page_dialog_back: function () {
    return SalonPage.back() ? 1 : 0;
  },

  salon_page_message__deps: ['$SalonPage'],
  salon_page_message: function (text) {
    SalonPage.dialog(UTF8ToString(text), ['OK']);
  },

  // Her first photo: the browser is asked to keep the site's storage instead of clearing it
  // when space runs short (it may say no; WebKit still clears a site unused for seven days
  // unless the game is on the home screen).
  salon_page_keep_storage: function () {
    if (!navigator.storage || !navigator.storage.persist) {
      console.log('storage: this browser cannot be asked to keep the storage');
      return;
    }
    navigator.storage.persist().then(kept => console.log('storage: asked to keep it: ' +
                                                         (kept ? 'kept' : 'refused')),
                                     () => console.log('storage: asked to keep it: refused'));
  },

  salon_page_persist__deps: ['$SalonPage'],
  salon_page_persist: function () {
    SalonPage.persist();
  },

  // A photo of her album to the parent (the game has asked its grown-ups' question): the share
  // sheet where the browser has one for files, else a download. False (0) when there is no
  // picture to offer.
  salon_page_share__deps: ['$SalonPage'],
  salon_page_share: function (path, name) {
    path = UTF8ToString(path);
    name = UTF8ToString(name);
    let bytes;
    try {
      bytes = FS.readFile(path);
    } catch (e) {
      return 0;
    }
    SalonPage.persist();
    const file = new File([bytes], name, {type: 'image/png'});
    const download = () => {
      const link = document.createElement('a');
      link.href = URL.createObjectURL(file);
      link.download = name;
      document.body.appendChild(link);
      link.click();
      link.remove();
      setTimeout(() => URL.revokeObjectURL(link.href), 10000);
      console.log('share: offered ' + name + ' as a download');
    };
    if (navigator.canShare && navigator.canShare({files: [file]})) {
      navigator.share({files: [file], title: name})
          .then(() => console.log('share: shared ' + name))
          .catch(e => {
            // The parent closing the sheet is no failure; anything else falls back.
            if (e && e.name === 'AbortError') return;
            download();
          });
    } else {
      download();
    }
    return 1;
  },

  // The browser's back button as the game's back key: one history entry of our own, put
  // back each time it is used, so a child's back gesture stays in the game.
  salon_page_arm_back__deps: ['$SalonPage'],
  salon_page_arm_back: function () {
    history.pushState({salon: true}, '');
    window.addEventListener('popstate', () => {
      history.pushState({salon: true}, '');
      if (SalonPage.back()) return;
      if (Module['_salon_back']) Module['_salon_back']();
    });
  },

  // Inside the first touch (browsers allow it only there): fullscreen, and portrait where
  // the browser can lock it. Refused, the game plays on as it is.
  salon_page_first_gesture: function () {
    const root = document.documentElement;
    const lock = () => {
      if (screen.orientation && screen.orientation.lock)
        screen.orientation.lock('portrait').catch(() => {});
    };
    if (document.fullscreenElement || !root.requestFullscreen) return lock();
    try {
      root.requestFullscreen({navigationUI: 'hide'}).then(lock, () => {});
    } catch (e) {
      lock();
    }
  },

  salon_page_goodbye__deps: ['$SalonAudio'],
  salon_page_goodbye: function () {
    const goodbye = document.getElementById('goodbye');
    if (goodbye) goodbye.hidden = false;
    if (window.SalonAssets) SalonAssets.stop();
    if (window.SalonDecoder) SalonDecoder.end();
    if (SalonAudio.context) SalonAudio.context.close();
    SalonAudio.context = null;
    console.log('salon: the game has ended');
  },

  salon_page_replay_done: function (failed) {
    console.log(failed ? 'salon: replay failed' : 'salon: replay finished');
    if (Module['onReplayDone']) Module['onReplayDone'](!!failed);
  },
});
