// The page's own words in the family's language: the device's (navigator.languages), a
// grown-up's choice kept by the game, or ?lang= for the tests; English where none matches.
// Each language's words come from words/TAG.json, made from the translations at build time;
// English is here, so the page has words before anything is fetched. The <html> element
// carries the language and its direction.
'use strict';
window.SalonWords = (function () {
  // The game's ten (GameLanguages() in the game); en-XA is the tests' pseudo-language.
  const kLanguages = {'en': 'ltr', 'zh-Hans': 'ltr', 'hi': 'ltr', 'es': 'ltr', 'ar': 'rtl',
                      'bn': 'ltr', 'pt': 'ltr', 'ur': 'rtl', 'id': 'ltr', 'fr': 'ltr'};
  const kPseudo = 'en-XA';
  const kEnglish = {
    title: 'Beauty Salon',
    description: 'A beauty salon for children: spa, makeup and dress-up, all by touch.',
    canvas: 'Beauty Salon: the game, played by touch',
    loading: 'Loading…', ready: 'Ready!', goodbye: 'Bye bye! See you soon.',
    playAgain: 'Play again', tryAgain: 'Try again',
    webgl1: 'This browser cannot draw the game: its graphics (WebGL) are switched off or missing.',
    webgl2: 'Please try another browser, or turn on hardware acceleration in this one.',
    wasm1: 'This browser is too old for the game (it has no WebAssembly).',
    wasm2: 'Please update it, or try another browser.',
    network1: 'The game could not be downloaded.',
    network2: 'Please check the internet connection, then try again.',
    crash1: 'Oops, the game stopped.', crash2: 'Please try again.',
    storage: 'This browser keeps nothing for this page (a private window?), so the game will ' +
             'not remember its pictures next time. It plays on all the same.',
  };
  let words = kEnglish;
  let current = 'en';

  function say(key) {
    return key in words ? words[key] : kEnglish[key] || key;
  }

  // The known tag a language tag stands for, or null (as MatchLanguage() in the game).
  function match(wanted, pseudo) {
    if (typeof wanted !== 'string' || wanted.length > 35) return null;
    const w = wanted.toLowerCase().replace(/_/g, '-');
    if (pseudo && w === kPseudo.toLowerCase()) return kPseudo;
    const [primary, ...rest] = w.split('-');
    if (primary === 'zh') return ['hant', 'tw', 'hk', 'mo'].includes(rest[0]) ? null : 'zh-Hans';
    return Object.keys(kLanguages).find(tag => tag === primary) || null;
  }

  // ?lang= first (checked against the list), then the device's languages.
  function choose(query, device) {
    if (query.has('lang')) {
      const forced = match(query.get('lang'), true);
      if (forced) return forced;
      console.error('salon: ?lang=' + query.get('lang') + ' is not one of the game\'s; left out');
    }
    for (const wanted of device || []) {
      const tag = match(wanted, false);
      if (tag) return tag;
    }
    return 'en';
  }

  function show() {
    const html = document.documentElement;
    html.lang = current;
    html.dir = kLanguages[current] || 'ltr';
    document.title = say('title');
    const description = document.querySelector('meta[name="description"]');
    if (description) description.content = say('description');
    const manifest = document.querySelector('link[rel="manifest"]');
    if (manifest) manifest.href = 'manifest-' + current + '.webmanifest';
    const text = {'canvas': null, 'loading-title': 'title', 'goodbye-text': 'goodbye',
                  'play-again': 'playAgain', 'trouble-retry': 'tryAgain'};
    for (const [id, key] of Object.entries(text)) {
      const node = document.getElementById(id);
      if (!node) continue;
      if (key) node.textContent = say(key);
      else node.setAttribute('aria-label', say('canvas'));
    }
    if (window.SalonTrouble) SalonTrouble.refresh();
  }

  function use(tag) {
    current = tag;
    if (tag === 'en') {
      words = kEnglish;
      show();
      return Promise.resolve(tag);
    }
    return fetch('words/' + tag + '.json').then(r => {
      if (!r.ok) throw new Error('HTTP ' + r.status);
      return r.json();
    }).then(found => {
      if (current === tag) words = found;
      show();
      return tag;
    }, error => {
      console.warn('salon: the words of ' + tag + ' could not be loaded (' + error.message +
                   '); English instead');
      show();
      return tag;
    });
  }

  return {
    match: match,
    choose: choose,
    use: use,
    say: say,
    language: () => current,
    rightToLeft: () => kLanguages[current] === 'rtl',
    languages: () => Object.keys(kLanguages),
  };
})();
