// What the parent sees where the game cannot run here: a friendly picture and a sentence or
// two on what is missing and what to try, never a dark or frozen screen. Storage refused is
// only a note for a while: the game plays on and keeps nothing between visits.
'use strict';
window.SalonTrouble = (function () {
  // The words of each trouble, in the family's language (words.js).
  const kSays = {
    webgl: ['webgl1', 'webgl2'],
    wasm: ['wasm1', 'wasm2'],
    network: ['network1', 'network2'],
    crash: ['crash1', 'crash2'],
    storage: ['storage'],
  };
  const say = kind => (kSays[kind] || kSays.crash).map(SalonWords.say);
  const kRetry = {network: true, crash: true};
  const kNoteMs = 9000;
  let shown = null;

  function show(kind) {
    if (shown) return;  // the first trouble is the one to tell
    shown = kind;
    document.getElementById('loading').hidden = true;
    document.getElementById('trouble-text').textContent = say(kind).join('\n');
    document.getElementById('trouble-retry').hidden = !kRetry[kind];
    document.getElementById('trouble').hidden = false;
    console.error('salon: cannot run here: ' + kind);
  }

  function note(kind) {
    const box = document.getElementById('note');
    if (!box.hidden) return;
    box.textContent = say(kind).join(' ');
    box.hidden = false;
    console.warn('salon: ' + kind + ' refused; playing on without it');
    setTimeout(() => { box.hidden = true; }, kNoteMs);
  }

  document.getElementById('trouble-retry').addEventListener('click', () => location.reload());
  // The words again, in the language that has just come.
  function refresh() {
    if (shown) document.getElementById('trouble-text').textContent = say(shown).join('\n');
  }

  return {show: show, note: note, refresh: refresh, shown: () => shown};
})();
