// The game's sound in the page: Web Audio, with the mixer's rules. One looping music track;
// effects by id (looping or once), at most 16 at once: a new one past that cuts the oldest
// one-shot, else the oldest loop. Files are read from the game's file system and decoded
// by the browser, once each. Browsers keep audio silent until a touch: unlock() runs inside
// the touch handler itself (iOS wants exactly that), makes the audio context there and
// starts whatever should be playing. Made at the start, the context was the longest piece of
// it, for a sound no browser plays before a touch anyway.
mergeInto(LibraryManager.library, {
  $SalonAudio: {
    context: null,
    music: {file: '', loop: false, paused: false, source: null, startedAt: 0, offset: 0,
            gain: null, volume: 1},
    // Made in ensure(): a library object's members must be plain values.
    effects: null,  // id -> {file, source, gain, loop, startedAt, offset, paused, order}
    effectsGain: null,
    effectsVolume: 1,
    buffers: null,  // file -> AudioBuffer, or a Promise while it decodes, or null: broken
    order: 0,
    unlocked: false,
    kChannels: 16,
    kLateMs: 1000,

    prepare: function () {
      if (!SalonAudio.effects) {
        SalonAudio.effects = new Map();
        SalonAudio.buffers = new Map();
      }
    },

    // The context, made on the first call (at a touch); what was asked for meanwhile starts.
    ensure: function () {
      SalonAudio.prepare();
      if (SalonAudio.context) return SalonAudio.context;
      const Context = window.AudioContext || window.webkitAudioContext;
      if (!Context) return null;
      const context = new Context();
      SalonAudio.context = context;
      const m = SalonAudio.music;
      m.gain = context.createGain();
      m.gain.gain.value = m.volume;
      m.gain.connect(context.destination);
      SalonAudio.effectsGain = context.createGain();
      SalonAudio.effectsGain.gain.value = SalonAudio.effectsVolume;
      SalonAudio.effectsGain.connect(context.destination);
      SalonAudio.playMusicNow();
      for (const id of [...SalonAudio.effects.keys()]) {
        const e = SalonAudio.effects.get(id);
        e.gain = SalonAudio.newGain();
        if (!e.paused) SalonAudio.startEffect(id, e, e.asked);
      }
      return context;
    },

    newGain: function () {
      const gain = SalonAudio.context.createGain();
      gain.connect(SalonAudio.effectsGain);
      return gain;
    },

    // The decoded file, through `then` (at once when it is known already).
    buffer: function (file, then) {
      let known = SalonAudio.buffers.get(file);
      if (known === null) return;
      if (known instanceof AudioBuffer) return then(known);
      if (!known) {
        known = SalonAudio.load(file);
        if (!known) return;  // the game has said so already
        SalonAudio.buffers.set(file, known);
      }
      known.then(b => b && then(b));
    },

    // A promise of the decoded file (null when it will not decode), or null: no such file. A
    // file still on its way to the page (assets.js) is decoded once it is here.
    load: function (file) {
      const context = SalonAudio.context;
      if (!context) return null;
      let bytes;
      try {
        bytes = FS.readFile(file);
      } catch (e) {
        const assets = window['SalonAssets'];
        const name = file.replace(/^\/assets\//, '');
        if (!assets || !assets['onItsWay'](name)) return null;
        return new Promise(resolve => assets['whenSettled'](name, resolve)).then(() => {
          SalonAudio.buffers.delete(file);
          const here = SalonAudio.load(file);
          SalonAudio.buffers.set(file, here);
          return here;
        });
      }
      const copy = bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength);
      return new Promise(resolve => context.decodeAudioData(copy, resolve, () => resolve(null)))
          .then(decoded => {
            SalonAudio.buffers.set(file, decoded);
            if (!decoded) console.warn('audio: cannot decode ' + file);
            return decoded;
          });
    },

    start: function (buffer, gain, loop, offset) {
      const context = SalonAudio.context;
      const source = context.createBufferSource();
      source.buffer = buffer;
      source.loop = loop;
      source.connect(gain);
      source.start(0, loop ? offset % buffer.duration : Math.min(offset, buffer.duration));
      return source;
    },

    stopSource: function (source) {
      if (!source) return;
      source.onended = null;
      try { source.stop(); } catch (e) {}
      source.disconnect();
    },

    playMusicNow: function () {
      const m = SalonAudio.music;
      SalonAudio.stopSource(m.source);
      m.source = null;
      if (!m.file || m.paused) return;
      const file = m.file;
      SalonAudio.buffer(file, buffer => {
        if (m.file !== file || m.paused || m.source) return;
        m.source = SalonAudio.start(buffer, m.gain, m.loop, m.offset);
        m.startedAt = SalonAudio.context.currentTime - m.offset;
        m.source.onended = () => { if (!m.loop) { m.source = null; m.file = ''; } };
      });
    },

    // `asked`: when the game asked for it (a one-shot that waited for the touch may be late).
    startEffect: function (id, e, asked) {
      if (!SalonAudio.context) return;
      if (asked === undefined) asked = performance.now();
      SalonAudio.buffer(e.file, buffer => {
        if (!SalonAudio.effects.has(id) || e.paused || e.source) return;
        // A sound whose file came late is no answer to the touch any more.
        if (!e.loop && performance.now() - asked > SalonAudio.kLateMs) return SalonAudio.retire(id);
        e.buffer = buffer;
        e.source = SalonAudio.start(buffer, e.gain, e.loop, e.offset);
        e.startedAt = SalonAudio.context.currentTime - e.offset;
        e.source.onended = () => SalonAudio.retire(id);
      });
    },

    retire: function (id) {
      const e = SalonAudio.effects.get(id);
      if (!e) return;
      SalonAudio.stopSource(e.source);
      if (e.gain) e.gain.disconnect();
      SalonAudio.effects.delete(id);
    },

    // Where a source is in its buffer now.
    position: function (item) {
      return item.source ? SalonAudio.context.currentTime - item.startedAt : item.offset;
    },
  },

  salon_audio_unlock__deps: ['$SalonAudio'],
  salon_audio_unlock: function () {
    const context = SalonAudio.ensure();
    if (!context) return;
    if (context.state !== 'running') context.resume();
    if (SalonAudio.unlocked) return;
    // A silent buffer started inside the gesture is what unlocks iOS for good.
    const silent = context.createBuffer(1, 1, 22050);
    const source = context.createBufferSource();
    source.buffer = silent;
    source.connect(context.destination);
    source.start(0);
    SalonAudio.unlocked = true;
  },

  // 1 once the browser lets the page sound (after the first touch), else 0.
  salon_audio_running__deps: ['$SalonAudio'],
  salon_audio_running: function () {
    return SalonAudio.context && SalonAudio.context.state === 'running' ? 1 : 0;
  },

  salon_audio_suspend__deps: ['$SalonAudio'],
  salon_audio_suspend: function (suspend) {
    const context = SalonAudio.context;
    if (!context) return;
    if (suspend) context.suspend();
    else if (SalonAudio.unlocked) context.resume();
  },

  salon_audio_music__deps: ['$SalonAudio'],
  salon_audio_music: function (file, loop) {
    const m = SalonAudio.music;
    SalonAudio.stopSource(m.source);
    Object.assign(m, {file: UTF8ToString(file), loop: !!loop, paused: false, offset: 0,
                      source: null});
    if (SalonAudio.context) SalonAudio.playMusicNow();
  },

  salon_audio_music_stop__deps: ['$SalonAudio'],
  salon_audio_music_stop: function () {
    const m = SalonAudio.music;
    SalonAudio.stopSource(m.source);
    Object.assign(m, {file: '', source: null, paused: false, offset: 0});
  },

  salon_audio_music_pause__deps: ['$SalonAudio'],
  salon_audio_music_pause: function (pause) {
    const m = SalonAudio.music;
    if (!m.file || !!pause === m.paused) return;
    if (pause) {
      m.offset = SalonAudio.position(m);
      SalonAudio.stopSource(m.source);
      m.source = null;
      m.paused = true;
    } else {
      m.paused = false;
      if (SalonAudio.context) SalonAudio.playMusicNow();
    }
  },

  salon_audio_music_volume__deps: ['$SalonAudio'],
  salon_audio_music_volume: function (volume) {
    const m = SalonAudio.music;
    m.volume = volume;
    if (m.gain) m.gain.gain.value = volume;
  },

  // 0: playing (or will, once decoded), 1: paused, 2: nothing.
  salon_audio_music_state__deps: ['$SalonAudio'],
  salon_audio_music_state: function () {
    const m = SalonAudio.music;
    return !m.file ? 2 : m.paused ? 1 : 0;
  },

  salon_audio_effect__deps: ['$SalonAudio'],
  salon_audio_effect: function (id, file, loop) {
    SalonAudio.prepare();
    const effects = SalonAudio.effects;
    if (effects.size >= SalonAudio.kChannels) {
      // Insertion order is age: the first one-shot is the oldest, else the first of all.
      let cut = effects.keys().next().value;
      for (const key of effects.keys()) {
        if (!effects.get(key).loop) {
          cut = key;
          break;
        }
      }
      SalonAudio.retire(cut);
    }
    const e = {file: UTF8ToString(file), loop: !!loop, source: null, offset: 0, startedAt: 0,
               paused: false, order: ++SalonAudio.order, asked: performance.now(),
               gain: SalonAudio.context ? SalonAudio.newGain() : null};
    effects.set(id, e);
    SalonAudio.startEffect(id, e, e.asked);
  },

  salon_audio_effect_stop__deps: ['$SalonAudio'],
  salon_audio_effect_stop: function (id) {
    if (SalonAudio.effects) SalonAudio.retire(id);
  },

  salon_audio_effects_stop_all__deps: ['$SalonAudio'],
  salon_audio_effects_stop_all: function () {
    if (!SalonAudio.effects) return;
    for (const id of [...SalonAudio.effects.keys()]) SalonAudio.retire(id);
  },

  salon_audio_effects_pause__deps: ['$SalonAudio'],
  salon_audio_effects_pause: function (pause) {
    if (!SalonAudio.effects) return;
    // No destructuring in loops: the toolchain's minifier loses it.
    for (const id of SalonAudio.effects.keys()) {
      const e = SalonAudio.effects.get(id);
      if (!!pause === e.paused) continue;
      if (pause) {
        e.offset = SalonAudio.position(e);
        SalonAudio.stopSource(e.source);
        e.source = null;
        e.paused = true;
      } else {
        e.paused = false;
        SalonAudio.startEffect(id, e);
      }
    }
  },

  salon_audio_effects_volume__deps: ['$SalonAudio'],
  salon_audio_effects_volume: function (volume) {
    SalonAudio.effectsVolume = volume;
    if (SalonAudio.effectsGain) SalonAudio.effectsGain.gain.value = volume;
  },

  salon_audio_effects_playing__deps: ['$SalonAudio'],
  salon_audio_effects_playing: function () {
    return SalonAudio.effects ? SalonAudio.effects.size : 0;
  },
});
