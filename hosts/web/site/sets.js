// Which picture set the page draws, and which listed files that set fetches. The page
// (boot.js, assets.js) and its service worker read the same rule, so the worker keeps just
// what the page fetches. The set is chosen as the engine would choose it, before anything is
// fetched, and handed to the game (--asset-scale) so both agree.
'use strict';
self.SalonSets = (function () {
  const kDesignWidth = 768, kDesignHeight = 1024;
  const kLargerAbove = 1.2;    // the canvas shows the design more enlarged than this
  const kPageSide = 2048;      // the larger set's atlas pages, a side
  const kMinMemoryGB = 2;      // navigator.deviceMemory, where the browser tells it
  // With the larger set, these screens' first-set files still come, and first: the game draws
  // them at once and swaps in their larger twins as those arrive.
  const kEarlyScreens = ['start', 'menu', 'menu-later'];
  // While a file of these is on its way, no other begins: the child waits for them.
  const kFirstScreens = ['start', 'menu'];
  const kReplayPixels = [540, 960];  // a replay's canvas without ?window=, as the runner's

  function early(screen) { return kEarlyScreens.includes(screen); }

  // The canvas in device pixels: the window's, or ?window=WxH's. A phone held on its side
  // waits for upright (the turn picture), so it is measured upright.
  function canvasPixels(query) {
    const fixed = /^(\d{1,5})x(\d{1,5})$/.exec(query.get('window') || '');
    if (fixed) return [Number(fixed[1]), Number(fixed[2])];
    if (query.has('script') || query.has('monkey')) return kReplayPixels;
    const ratio = window.devicePixelRatio || 1;
    const w = Math.round(innerWidth * ratio), h = Math.round(innerHeight * ratio);
    const sideways = window.matchMedia &&
                     matchMedia('(orientation: landscape) and (pointer: coarse)').matches;
    return sideways ? [h, w] : [w, h];
  }

  // A throwaway context: the largest texture the device takes (0 without WebGL).
  function maxTextureSize() {
    const gl = document.createElement('canvas').getContext('webgl');
    if (!gl) return 0;
    const size = gl.getParameter(gl.MAX_TEXTURE_SIZE);
    const lose = gl.getExtension('WEBGL_lose_context');
    if (lose) lose.loseContext();
    return size;
  }

  return {
    // {scale: 1|2, why}: ?asset-scale=1|2 forces it; a build without the larger set has 1.
    // `textureSize`: the largest texture side where the page knows it already, else 0.
    choose: function (query, hasLarger, textureSize) {
      const forced = query.get('asset-scale');
      if (forced === '1' || forced === '2')
        return {scale: Number(forced), why: 'asked for by ?asset-scale=' + forced};
      if (forced !== null) console.error('salon: ?asset-scale=' + forced + ' is not valid; left out');
      if (!hasLarger) return {scale: 1, why: 'this build has no larger set'};
      const [w, h] = canvasPixels(query);
      const shown = Math.min(w, h * kDesignWidth / kDesignHeight) / kDesignWidth;
      const texture = textureSize > 0 ? textureSize : maxTextureSize();
      const memory = navigator.deviceMemory;  // in GB, where the browser tells it
      const scale = shown > kLargerAbove && texture >= kPageSide &&
                    !(memory > 0 && memory < kMinMemoryGB) ? 2 : 1;
      return {scale: scale, why: 'canvas ' + w + 'x' + h + ' px shows the design at ' +
              shown.toFixed(2) + 'x, the GPU takes ' + texture + ' px a side, device memory ' +
              (memory > 0 ? memory + ' GB' : 'not told')};
    },

    early: early,
    first: function (screen) { return kFirstScreens.includes(screen); },

    // Whether the page drawing set `scale` fetches a listed file of that set and screen.
    fetches: function (scale, set, screen) {
      return set === 'shared' || set === scale + 'x' || (scale === 2 && set === '1x' && early(screen));
    },

    // Whether the page of language `tag` fetches a listed file unasked: every file but other
    // languages' lettering (lang/TAG/..., in either set) and the licences' pages (a grown-up
    // reads them now and then), which come only when the game asks; a replay, which waits
    // for every file it may draw, takes the licences too (`licences`).
    forLanguage: function (path, tag, licences) {
      const m = /^(?:2x\/)?lang\/([^/]+)\/(.*)$/.exec(path);
      if (!m) return true;
      return m[1] === 'names' ? licences || !m[2].startsWith('Corner_Licence_') : m[1] === tag;
    },

    // Whether the page of the girl `girl` (1 to 3, the one she played last) fetches a listed
    // file unasked: every file but the other girls' own pictures (an atlas page
    // "atlas-GROUP-girlN-K" or a picture "NAME~girlN", in either set and format), which come
    // only when the game asks for them, as when she picks another girl.
    forGirl: function (path, girl) {
      const m = /(?:^|\/)(?:atlas-[^/]*-girl([1-9])-\d+|[^/]*~girl([1-9]))\.(?:png|webp)$/.exec(path);
      return !m || Number(m[1] || m[2]) === girl;
    },

    // Whether it fetches the file after the early screens' other files: a larger picture the
    // game first draws from its first-set twin, or the larger set's outlines (its pictures
    // draw whole meanwhile).
    later: function (scale, set, screen, path) {
      return scale === 2 && set === '2x' && early(screen) &&
             (/\.png$/i.test(path) || screen !== 'start');
    },
  };
})();
