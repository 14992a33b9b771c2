// What the web host asks of the page around the canvas: its size, a dialog, sharing a
// picture, the browser's back button, saving the writable folder, and the goodbye screen.
mergeInto(LibraryManager.library, {
  $SalonPage: {
    // A dialog in the page (index.html's #dialog): `buttons` are labels, `done` gets the
    // index of the one pressed. The game goes on behind it; the overlay keeps touches off.
    dialog: function (text, buttons, done) {
      const box = document.getElementById('dialog');
      const message = document.getElementById('dialog-text');
      const row = document.getElementById('dialog-buttons');
      message.textContent = text;
      row.replaceChildren();
      buttons.forEach((label, i) => {
        const button = document.createElement('button');
        button.textContent = label;
        button.addEventListener('click', () => {
          box.hidden = true;
          if (done) done(i);
        });
        row.appendChild(button);
      });
      box.hidden = false;
      console.log('dialog: ' + text.replace(/\n/g, ' ') + ' [' + buttons.join('|') + ']');
    },

    persist: function (then) {
      FS.syncfs(false, error => {
        if (error) console.warn('salon: the saved files did not reach the storage: ' + error);
        if (then) then(!error);
      });
    },
  },

  // True while an asset is still on its way (assets.js); asking fetches it first.
  salon_page_asset_on_its_way: function (name) {
    const assets = window['SalonAssets'];
    return assets && assets['onItsWay'](UTF8ToString(name)) ? 1 : 0;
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

  // The canvas's place on the page, for mouse positions outside it.
  salon_page_canvas_origin: function (x, y) {
    const box = Module['canvas'].getBoundingClientRect();
    HEAPF64[x >> 3] = box.left;
    HEAPF64[y >> 3] = box.top;
  },

  salon_page_exit_dialog__deps: ['$SalonPage'],
  salon_page_exit_dialog: function (title) {
    SalonPage.dialog('Do you want to quit the game?', ['Quit', 'Stay'], i => {
      if (i === 0) Module['_salon_quit']();
    });
  },

  salon_page_message__deps: ['$SalonPage'],
  salon_page_message: function (text) {
    SalonPage.dialog(UTF8ToString(text), ['OK']);
  },

  salon_page_persist__deps: ['$SalonPage'],
  salon_page_persist: function () {
    SalonPage.persist();
  },

  // The saved picture to the parent: the share sheet where the browser has one for files,
  // else a download. False (0) when there is no picture to offer.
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
  salon_page_arm_back: function () {
    history.pushState({salon: true}, '');
    window.addEventListener('popstate', () => {
      history.pushState({salon: true}, '');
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
    if (SalonAudio.context) SalonAudio.context.close();
    SalonAudio.context = null;
    console.log('salon: the game has ended');
  },

  salon_page_replay_done: function (failed) {
    console.log(failed ? 'salon: replay failed' : 'salon: replay finished');
    if (Module['onReplayDone']) Module['onReplayDone'](!!failed);
  },
});
