// What the web host asks of the page: the canvas, the console, the score
// file's storage and the page's message line. Linked into minibana.js with
// --js-library; the C++ side declares these functions extern "C". What the
// page calls in the module is in exports.cpp.
mergeInto(LibraryManager.library, {
  $mbScreen: {source: null, magnified: null},

  // Shows a frame: the 640x350 RGBA picture at `rgba` (0: the last one
  // again) in the destination rectangle of the canvas, black around it. The
  // canvas has a backing pixel per device pixel. Where those are fine (a
  // pixel ratio of 2 or more, as on phones) the picture goes there in one
  // nearest-neighbour step: every pixel of the game a sharp block of whole
  // device pixels, with no colour between two of them, and blocks that
  // differ by one device pixel at most, which the eye cannot see. Where
  // device pixels are coarse, one pixel more would show as uneven rows, and
  // the window's way keeps them even: blown up by whole numbers (magW x
  // magH) without smoothing, then scaled smoothly by less than two.
  mb_js_present__deps: ['$mbScreen'],
  mb_js_present: function(rgba, destX, destY, destW, destH, magW, magH) {
    const canvas = Module['canvas'];
    const s = mbScreen;
    if (!s.source) {
      s.source = document.createElement('canvas');
      s.source.width = 640;
      s.source.height = 350;
      s.magnified = document.createElement('canvas');
    }
    if (rgba) {
      // Put up straight from the module's memory: a view made for each
      // frame, as the memory may have grown since the last.
      const bytes = new Uint8ClampedArray(HEAPU8.buffer, rgba, 640 * 350 * 4);
      s.source.getContext('2d').putImageData(new ImageData(bytes, 640, 350), 0, 0);
    }
    let picture = s.source;
    const sharp = (window.devicePixelRatio || 1) >= 2 || (destW === magW && destH === magH);
    // A blow-up by one each way is the picture itself.
    if (!sharp && (magW !== 640 || magH !== 350)) {
      if (s.magnified.width !== magW || s.magnified.height !== magH) {
        s.magnified.width = magW;
        s.magnified.height = magH;
      }
      const mag = s.magnified.getContext('2d');
      mag.imageSmoothingEnabled = false;
      mag.drawImage(s.source, 0, 0, magW, magH);
      picture = s.magnified;
    }
    const ctx = canvas.getContext('2d', {alpha: false});
    ctx.fillStyle = '#000';
    ctx.fillRect(0, 0, canvas.width, canvas.height);
    ctx.imageSmoothingEnabled = !sharp;
    ctx.imageSmoothingQuality = 'high';
    ctx.drawImage(picture, destX, destY, destW, destH);
    if (!window.minibanaFirstFrame) window.minibanaFirstFrame = performance.now();
  },

  mb_js_canvas_size: function(width, height) {
    const canvas = Module['canvas'];
    HEAP32[width >> 2] = canvas.width;
    HEAP32[height >> 2] = canvas.height;
  },

  // One event line of the log, as the headless runner writes it.
  mb_js_log: function(line) {
    console.log(UTF8ToString(line));
  },

  // A snapshot: the RGBA picture as a PNG, in an event line of its own.
  mb_js_snap: function(name, rgba) {
    const canvas = document.createElement('canvas');
    canvas.width = 640;
    canvas.height = 350;
    const image = new ImageData(640, 350);
    image.data.set(HEAPU8.subarray(rgba, rgba + 640 * 350 * 4));
    canvas.getContext('2d').putImageData(image, 0, 0);
    console.log(JSON.stringify({event: 'snap', name: UTF8ToString(name), png: canvas.toDataURL('image/png')}));
  },

  mb_js_message: function(text) {
    minibanaPage.say(UTF8ToString(text));
  },

  mb_js_error: function(text) {
    console.error(UTF8ToString(text));
  },

  // What the game does now: its moment (host::Moment) and its phase
  // (platform::Phase, or one past the last once the game is over), as
  // minibanaPage.phase reads them. The page offers its name field and says
  // what to do now.
  mb_js_phase: function(moment, phase) {
    if (typeof minibanaPage !== 'undefined') minibanaPage.phase(moment, phase);
  },

  // The round's card changed (host::ScorecardJson): the strokes per hole,
  // the hole being played, the total and the card's word; `fresh` when that
  // word is new (a ball holed, the round's end), for the page to show it.
  mb_js_card: function(json, fresh) {
    if (typeof minibanaPage !== 'undefined' && minibanaPage.card) minibanaPage.card(JSON.parse(UTF8ToString(json)), fresh !== 0);
  },

  // A hole played alone (mb_practice) is over: the ball dropped (`holed`)
  // or Esc gave it up, after `strokes` strokes.
  mb_js_practice_over: function(holed, strokes) {
    if (typeof minibanaPage !== 'undefined' && minibanaPage.practiceOver) minibanaPage.practiceOver({holed: holed !== 0, strokes});
  },

  // The score file named `name` ("GOLF.QO", or a course's own
  // "<slug>-<hash>.QO"): the number of bytes read (the whole record or
  // nothing), 0 when there is none.
  mb_js_scores_read: function(out, size, name) {
    const bytes = minibanaPage.readScores(UTF8ToString(name));
    if (!bytes || bytes.length !== size) return 0;
    HEAPU8.set(bytes, out);
    return size;
  },

  // Keeps the whole record or nothing; false when the browser refused.
  mb_js_scores_write: function(data, size, name) {
    return minibanaPage.writeScores(HEAPU8.slice(data, data + size), UTF8ToString(name)) ? 1 : 0;
  },
});
