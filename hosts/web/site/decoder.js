// The WebP pictures decoded on a worker (decode-worker.js), so that a screen's pictures never
// hold up a child's touch: the game hands in a picture's bytes and takes its pixels a frame
// or more later. Used only once the worker has decoded the page's probe picture to its exact
// pixels; where a browser lacks what the worker needs, or it decodes otherwise, the pictures
// are read on the main thread as before (pictures.js). The worker's probe also spares the
// page a WebGL context of its own on the main thread: it tells the largest texture.
'use strict';
window.SalonDecoder = (function () {
  const kProbeWaitMs = 3000;
  const done = new Map();    // job -> {width, height, pixels} or {error}
  const asked = new Set();   // the game's jobs with the worker
  const calls = new Map();   // job -> resolve, for decode()
  let worker = null, ready = false, maxTextureSize = 0, nextCall = -1, decoded = 0, probeTimer = 0;
  let settle = null;
  const settled = new Promise(resolve => { settle = resolve; });

  function stop(why) {
    clearTimeout(probeTimer);
    if (worker) worker.terminate();
    worker = null;
    if (ready) console.warn('salon: pictures decoded on the main thread from now on: ' + why);
    else console.log('salon: no decoding worker (' + why + ')');
    ready = false;
    settle(false);
    // The game decodes these itself.
    for (const job of asked) done.set(job, {error: why});
    asked.clear();
    for (const resolve of calls.values()) resolve({error: why});
    calls.clear();
  }

  function answered(message) {
    if (message.job === 0) {
      const want = SalonPictures.probe.pixels;
      if (message.error || !want.every((v, i) => message.pixels[i] === v))
        return stop(message.error || 'the worker decodes other pixels');
      ready = true;
      clearTimeout(probeTimer);
      maxTextureSize = message.maxTextureSize || 0;
      return settle(true);
    }
    if (calls.has(message.job)) {
      calls.get(message.job)(message);
      calls.delete(message.job);
    } else if (asked.delete(message.job)) {
      done.set(message.job, message);
      if (!message.error) ++decoded;
    }
  }

  function start() {
    if (typeof Worker !== 'function' || typeof OffscreenCanvas !== 'function' ||
        typeof createImageBitmap !== 'function')
      return stop('the browser has no OffscreenCanvas or createImageBitmap');
    try {
      worker = new Worker('decode-worker.js');
    } catch (e) {
      return stop(String(e));
    }
    worker.onmessage = e => answered(e.data);
    worker.onerror = e => {
      e.preventDefault();
      stop('the worker failed (' + (e.message || 'no reason given') + ')');
    };
    const url = SalonPictures.probe.url, text = atob(url.substring(url.indexOf(',') + 1));
    const bytes = Uint8Array.from(text, c => c.charCodeAt(0));
    worker.postMessage({job: 0, bytes: bytes, straight: true}, [bytes.buffer]);
    probeTimer = setTimeout(() => stop('the worker did not answer'), kProbeWaitMs);
  }

  function call(message) {
    if (!ready) return Promise.resolve({error: 'no worker'});
    message.job = nextCall--;
    return new Promise(resolve => {
      calls.set(message.job, resolve);
      worker.postMessage(message);
    });
  }

  start();

  return {
    // Resolves true once the worker decodes exactly, false where it will not be used.
    settled: function () { return settled; },
    ready: function () { return ready; },
    // The largest texture side WebGL takes, as the worker's context says; 0 if unknown.
    maxTextureSize: function () { return maxTextureSize; },
    // How many of the game's pictures the worker has decoded.
    decoded: function () { return decoded; },

    // The game has ended: the worker goes, and with it what it held.
    end: function () {
      clearTimeout(probeTimer);
      ready = false;
      if (worker) worker.terminate();
      worker = null;
      asked.clear();
      done.clear();
      for (const resolve of calls.values()) resolve({error: 'the game has ended'});
      calls.clear();
    },

    // Hands `bytes` (given away) to the worker as job `job` (> 0); false where it is not there.
    submit: function (job, bytes) {
      if (!ready) return false;
      asked.add(job);
      worker.postMessage({job: job, bytes: bytes}, [bytes.buffer]);
      return true;
    },

    // The job's answer once it is here ({width, height, pixels} or {error}), else null.
    peek: function (job) { return done.get(job) || null; },
    forget: function (job) {
      done.delete(job);
      asked.delete(job);
    },

    // The pixels the worker makes of a copy of `bytes`: premultiplied as the game takes them,
    // or `straight`. Resolves {width, height, pixels} or {error}.
    decode: function (bytes, straight) {
      return call({bytes: bytes.slice(), straight: !!straight});
    },
  };
})();
