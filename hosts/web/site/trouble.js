// What the parent sees where the game cannot run here: a friendly picture and a sentence or
// two on what is missing and what to try, never a dark or frozen screen. Storage refused is
// only a note for a while: the game plays on and keeps nothing between visits.
'use strict';
window.SalonTrouble = (function () {
  const kSays = {
    webgl: ['This browser cannot draw the game: its graphics (WebGL) are switched off or missing.',
            'Please try another browser, or turn on hardware acceleration in this one.'],
    wasm: ['This browser is too old for the game (it has no WebAssembly).',
           'Please update it, or try another browser.'],
    network: ['The game could not be downloaded.',
              'Please check the internet connection, then try again.'],
    crash: ['Oops, the game stopped.', 'Please try again.'],
    storage: ['This browser keeps nothing for this page (a private window?), so the game ' +
              'will not remember its pictures next time. It plays on all the same.'],
  };
  const kRetry = {network: true, crash: true};
  const kNoteMs = 9000;
  let shown = null;

  function show(kind) {
    if (shown) return;  // the first trouble is the one to tell
    shown = kind;
    const says = kSays[kind] || kSays.crash;
    document.getElementById('loading').hidden = true;
    document.getElementById('trouble-text').textContent = says.join('\n');
    document.getElementById('trouble-retry').hidden = !kRetry[kind];
    document.getElementById('trouble').hidden = false;
    console.error('salon: cannot run here: ' + kind);
  }

  function note(kind) {
    const box = document.getElementById('note');
    if (!box.hidden) return;
    box.textContent = kSays[kind].join(' ');
    box.hidden = false;
    console.warn('salon: ' + kind + ' refused; playing on without it');
    setTimeout(() => { box.hidden = true; }, kNoteMs);
  }

  document.getElementById('trouble-retry').addEventListener('click', () => location.reload());
  return {show: show, note: note, shown: () => shown};
})();
