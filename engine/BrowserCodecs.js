// What the browser build of the engine takes from the browser: its XML parser, its PNG
// encoder and its WebP decoder (through the page's pictures.js). Linked with --js-library; the C++ side declares these as extern "C".
mergeInto(LibraryManager.library, {
  // The elements of an XML document in document order, a record each: depth, name and first
  // text split by U+0001, records ended by U+0002 (neither may stand in an XML 1.0 document).
  // A leading '!' means the document was refused; the rest is the browser's reason.
  salon_parse_xml: function (bytes, size) {
    let out;
    try {
      const text = new TextDecoder().decode(HEAPU8.subarray(bytes, bytes + size));
      const doc = new DOMParser().parseFromString(text, 'application/xml');
      const refused = doc.getElementsByTagName('parsererror');
      if (refused.length > 0 || !doc.documentElement) {
        const why = refused.length > 0 ? refused[0].textContent : 'no document element';
        out = '!' + why.replace(/\s+/g, ' ').trim();
      } else {
        const records = [];
        const visit = (element, depth) => {
          let first = '';
          for (let n = element.firstChild; n; n = n.nextSibling) {
            const isText = n.nodeType === Node.TEXT_NODE || n.nodeType === Node.CDATA_SECTION_NODE;
            // Whitespace between elements is no text, as the native parser sees it.
            if (isText && n.nodeValue.trim() !== '') {
              first = n.nodeValue;
              break;
            }
          }
          records.push(depth + '\u0001' + element.nodeName + '\u0001' + first + '\u0002');
          for (let c = element.firstElementChild; c; c = c.nextElementSibling) visit(c, depth + 1);
        };
        visit(doc.documentElement, 0);
        out = records.join('');
      }
    } catch (e) {
      out = '!' + e;
    }
    const length = lengthBytesUTF8(out) + 1;
    const copy = _malloc(length);
    stringToUTF8(out, copy, length);
    return copy;
  },

  // Straight-alpha RGBA in, PNG bytes out (malloc'd, for the caller to free), their count in
  // *size; null when the browser cannot encode. toDataURL is the one synchronous encoder.
  salon_encode_png: function (rgba, width, height, size) {
    try {
      const canvas = document.createElement('canvas');
      canvas.width = width;
      canvas.height = height;
      const pixels = new ImageData(
          new Uint8ClampedArray(HEAPU8.subarray(rgba, rgba + width * height * 4)), width, height);
      canvas.getContext('2d').putImageData(pixels, 0, 0);
      const url = canvas.toDataURL('image/png');
      const text = atob(url.substring(url.indexOf(',') + 1));
      const out = _malloc(text.length);
      for (let i = 0; i < text.length; ++i) HEAPU8[out + i] = text.charCodeAt(i);
      HEAP32[size >> 2] = text.length;
      return out;
    } catch (e) {
      console.warn('png: the browser cannot encode a picture: ' + e);
      return 0;
    }
  },

  // A WebP picture's file handed to the page's decoding worker as job `job`; 0 where there
  // is no such worker or the file is no WebP picture: the caller decodes it itself.
  salon_decoder_submit__deps: ['$FS'],
  salon_decoder_submit: function (job, path) {
    if (typeof SalonDecoder === 'undefined' || !SalonDecoder.ready()) return 0;
    let bytes;
    try {
      bytes = FS.readFile(UTF8ToString(path));
    } catch (e) {
      return 0;
    }
    const webp = bytes.length >= 12 && String.fromCharCode(...bytes.subarray(0, 4)) === 'RIFF' &&
                 String.fromCharCode(...bytes.subarray(8, 12)) === 'WEBP';
    return webp && SalonDecoder.submit(job, bytes) ? 1 : 0;
  },

  // The job's state: 0 still with the worker, 1 decoded (its size in size[0], size[1]), -1
  // failed (the caller decodes it itself).
  salon_decoder_state: function (job, size) {
    const answer = SalonDecoder.peek(job);
    if (!answer) return 0;
    if (answer.error) return -1;
    HEAP32[size >> 2] = answer.width;
    HEAP32[(size >> 2) + 1] = answer.height;
    return 1;
  },

  // A decoded job's premultiplied RGBA into rgba (its size as salon_decoder_state said); the
  // page forgets it.
  salon_decoder_take: function (job, rgba) {
    const answer = SalonDecoder.peek(job);
    if (answer && answer.pixels) HEAPU8.set(answer.pixels, rgba);
    SalonDecoder.forget(job);
  },

  // A job whose answer nobody takes.
  salon_decoder_forget: function (job) {
    if (typeof SalonDecoder !== 'undefined') SalonDecoder.forget(job);
  },

  // The straight-alpha pixels of a WebP twin the page holds decoded by the browser (it knows
  // them by their bytes), into rgba; 0 where it holds none of that size.
  salon_webp_pixels: function (data, size, width, height, rgba) {
    if (typeof SalonPictures === 'undefined') return 0;
    return SalonPictures.pixels(HEAPU8.subarray(data, data + size), width, height,
                                HEAPU8.subarray(rgba, rgba + width * height * 4)) ? 1 : 0;
  },
});
