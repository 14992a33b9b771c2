// The page's pictures as lossless WebP where the browser decodes it: half the bytes of the
// PNGs and the same pixels. Which format is chosen once, at start, by decoding a tiny WebP
// with alpha the way every picture is decoded and comparing its pixels. A picture arrives as
// its file's bytes and an <img> of them: the browser keeps the file and decodes it whenever
// the game asks (WebGL unpacks it without premultiplying or converting colours, and the pixels
// are read back exactly), so nothing decoded is held between uploads.
'use strict';
window.SalonPictures = (function () {
  // 2 x 2, straight alpha: (200,100,50,128) (10,20,30,255) / (1,2,3,4) (250,5,128,64).
  const kProbe = 'data:image/webp;base64,UklGRjgAAABXRUJQVlA4TCwAAAAvAUAAEIVCthHg0L0Gh3hCAuKs/' +
                 '41KTEPMq7KOMikIQABRw0zzXJy3vCa1Ag==';
  const kProbePixels = [200, 100, 50, 128, 10, 20, 30, 255, 1, 2, 3, 4, 250, 5, 128, 64];
  const kProbeWaitMs = 3000;
  const kSmallBytes = 16 * 1024;        // a file this small is decoded at once,
  const kSmallPixelBytes = 64 * 1024;   // and kept decoded when no larger than this
  const held = new Map();  // key of the bytes -> [{bytes, image}]
  let gl = null, texture = null, framebuffer = null;

  function key(bytes) {
    let hash = 2166136261;
    for (let i = 0; i < bytes.length; ++i) hash = Math.imul(hash ^ bytes[i], 16777619);
    return bytes.length + ':' + (hash >>> 0);
  }

  function sameBytes(a, b) {
    if (a.length !== b.length) return false;
    for (let i = 0; i < a.length; ++i) if (a[i] !== b[i]) return false;
    return true;
  }

  function loaded(url) {
    return new Promise((resolve, reject) => {
      const image = new Image();
      image.onload = () => resolve(image);
      image.onerror = () => reject(new Error('the browser cannot decode it'));
      image.src = url;
    });
  }

  // A small WebGL context of our own: unpacking there is the one way to a picture's straight
  // pixels (a 2D canvas premultiplies them).
  function context() {
    if (gl && !gl.isContextLost()) return gl;
    gl = document.createElement('canvas').getContext('webgl', {antialias: false, depth: false});
    if (!gl) return null;
    texture = gl.createTexture();
    framebuffer = gl.createFramebuffer();
    gl.bindTexture(gl.TEXTURE_2D, texture);
    gl.bindFramebuffer(gl.FRAMEBUFFER, framebuffer);
    gl.pixelStorei(gl.UNPACK_PREMULTIPLY_ALPHA_WEBGL, false);
    gl.pixelStorei(gl.UNPACK_COLORSPACE_CONVERSION_WEBGL, gl.NONE);
    gl.pixelStorei(gl.UNPACK_FLIP_Y_WEBGL, false);
    gl.pixelStorei(gl.PACK_ALIGNMENT, 1);
    return gl;
  }

  // The image's straight RGBA, rows top-down, into `out`; false where WebGL cannot.
  function readImage(image, width, height, out) {
    const g = context();
    if (!g || width > g.getParameter(g.MAX_TEXTURE_SIZE) || height > g.getParameter(g.MAX_TEXTURE_SIZE))
      return false;
    g.texImage2D(g.TEXTURE_2D, 0, g.RGBA, g.RGBA, g.UNSIGNED_BYTE, image);
    g.framebufferTexture2D(g.FRAMEBUFFER, g.COLOR_ATTACHMENT0, g.TEXTURE_2D, texture, 0);
    if (g.checkFramebufferStatus(g.FRAMEBUFFER) !== g.FRAMEBUFFER_COMPLETE) return false;
    g.readPixels(0, 0, width, height, g.RGBA, g.UNSIGNED_BYTE, out);
    // Its storage goes back: the game's own texture holds the picture from here on.
    g.texImage2D(g.TEXTURE_2D, 0, g.RGBA, 1, 1, 0, g.RGBA, g.UNSIGNED_BYTE, null);
    return g.getError() === g.NO_ERROR;
  }

  function probe() {
    const timeout = new Promise(resolve => setTimeout(() => resolve(null), kProbeWaitMs));
    return Promise.race([loaded(kProbe), timeout]).then(image => {
      const out = new Uint8Array(16);
      return !!image && readImage(image, 2, 2, out) && kProbePixels.every((v, i) => out[i] === v);
    }, () => false).then(decodes => (decodes ? 'webp' : 'png'));
  }

  // Where the page's decoding worker decodes exactly (decoder.js), its probe decides, and the
  // main thread needs no WebGL context of its own.
  let chosen = null;
  function choose() {
    const worker = typeof SalonDecoder === 'undefined' ? Promise.resolve(false)
                                                       : SalonDecoder.settled();
    const format = worker.then(exact => (exact ? 'webp' : probe()));
    format.then(f => console.log('salon: pictures as ' + f.toUpperCase() +
                                 (SalonDecoder.ready() ? ', decoded on a worker' : '')));
    return format;
  }

  return {
    // A picture whose straight pixels a decoder must give exactly.
    probe: {url: kProbe, pixels: kProbePixels},

    // 'webp' where the browser decodes lossless WebP with alpha to the exact pixels, else 'png'.
    format: function () { return chosen || (chosen = choose()); },

    // Keeps a WebP file's bytes once the browser has read them; rejects where it cannot.
    // `soon`: the game reads it on the main thread at its start, so the page's decoding
    // worker decodes it meanwhile, and the start only copies its pixels. A small picture (a
    // particle's, read on the main thread at a child's tap) keeps its decoded pixels: a few
    // kilobytes spare the tap a WebGL context of the main thread's own.
    keep: function (bytes, soon) {
      const small = bytes.length <= kSmallBytes;
      const url = URL.createObjectURL(new Blob([bytes], {type: 'image/webp'}));
      return loaded(url).then(image => {
        const entry = {bytes: bytes, image: image, decoded: null};
        const k = key(bytes);
        if (!held.has(k)) held.set(k, []);
        held.get(k).push(entry);
        if (!(soon || small) || typeof SalonDecoder === 'undefined' || !SalonDecoder.ready())
          return;
        const decoding = SalonDecoder.decode(bytes, true).then(answer => {
          if (answer.error) return;
          const keep = answer.pixels.length <= kSmallPixelBytes;
          if (soon || keep) entry.decoded = Object.assign(answer, {keep: keep});
        });
        // The start waits for its pictures; the rest keep coming meanwhile.
        if (soon) return decoding;
      }).finally(() => URL.revokeObjectURL(url));
    },

    // The straight pixels of the kept picture with these bytes, into `out`; false if none.
    pixels: function (bytes, width, height, out) {
      const kept = (held.get(key(bytes)) || []).find(entry => sameBytes(entry.bytes, bytes));
      if (!kept || kept.image.naturalWidth !== width || kept.image.naturalHeight !== height)
        return false;
      const decoded = kept.decoded;
      if (decoded && !decoded.keep) kept.decoded = null;  // once: a later reload decodes it afresh
      if (decoded && decoded.width === width && decoded.height === height) {
        out.set(decoded.pixels);
        return true;
      }
      return readImage(kept.image, width, height, out);
    },
  };
})();
