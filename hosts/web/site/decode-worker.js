// Decodes the page's WebP pictures away from the main thread, where a child's touch is
// answered: the browser decodes the bytes into a bitmap, a WebGL context of this worker's own
// unpacks its straight pixels (a 2D canvas would premultiply them first, and round), and they
// are premultiplied here exactly as the game keeps them. Each bitmap is closed as soon as its
// pixels are read, so nothing decoded stays here.
'use strict';
let gl = null, texture = null, framebuffer = null;

function context() {
  if (gl && !gl.isContextLost()) return gl;
  gl = new OffscreenCanvas(1, 1).getContext('webgl', {antialias: false, depth: false});
  if (!gl) throw new Error('a worker has no 3D canvas here');
  texture = gl.createTexture();
  framebuffer = gl.createFramebuffer();
  gl.bindTexture(gl.TEXTURE_2D, texture);
  gl.bindFramebuffer(gl.FRAMEBUFFER, framebuffer);
  gl.pixelStorei(gl.PACK_ALIGNMENT, 1);
  return gl;
}

// The bitmap's straight RGBA, rows top-down.
function straightPixels(bitmap) {
  const g = context(), width = bitmap.width, height = bitmap.height;
  const most = g.getParameter(g.MAX_TEXTURE_SIZE);
  if (width > most || height > most) throw new Error('larger than the 3D canvas takes');
  g.texImage2D(g.TEXTURE_2D, 0, g.RGBA, g.RGBA, g.UNSIGNED_BYTE, bitmap);
  g.framebufferTexture2D(g.FRAMEBUFFER, g.COLOR_ATTACHMENT0, g.TEXTURE_2D, texture, 0);
  if (g.checkFramebufferStatus(g.FRAMEBUFFER) !== g.FRAMEBUFFER_COMPLETE)
    throw new Error('cannot read the picture back');
  const out = new Uint8Array(width * height * 4);
  g.readPixels(0, 0, width, height, g.RGBA, g.UNSIGNED_BYTE, out);
  g.texImage2D(g.TEXTURE_2D, 0, g.RGBA, 1, 1, 0, g.RGBA, g.UNSIGNED_BYTE, null);
  if (g.getError() !== g.NO_ERROR) throw new Error('the 3D canvas refused the picture');
  return out;
}

// As the engine does it: the exact rounding of c * a / 255.
function premultiply(p) {
  for (let i = 0; i < p.length; i += 4) {
    const a = p[i + 3];
    if (a === 255) continue;
    for (let c = i; c < i + 3; ++c) {
      const t = p[c] * a + 128;
      p[c] = (t + (t >> 8)) >> 8;
    }
  }
}

function decode(bytes) {
  const options = {premultiplyAlpha: 'none', colorSpaceConversion: 'none'};
  return createImageBitmap(new Blob([bytes], {type: 'image/webp'}), options).then(bitmap => {
    try {
      return {width: bitmap.width, height: bitmap.height, pixels: straightPixels(bitmap)};
    } finally {
      bitmap.close();
    }
  });
}

// {job, bytes, straight}: answers {job, width, height, pixels} or {job, error}. `straight`
// leaves the pixels as decoded (the page's probe of this worker compares those), and job 0,
// the probe, also says the largest texture WebGL takes here.
onmessage = e => {
  const {job, bytes, straight} = e.data;
  const failed = error => postMessage({job: job, error: String((error && error.message) || error)});
  Promise.resolve().then(() => decode(bytes)).then(picture => {
    if (!straight) premultiply(picture.pixels);
    const answer = {job: job, width: picture.width, height: picture.height, pixels: picture.pixels};
    if (job === 0) answer.maxTextureSize = context().getParameter(gl.MAX_TEXTURE_SIZE);
    postMessage(answer, [picture.pixels.buffer]);
  }, failed);
};
