// The page around the game: its bar, the line that says what to do now, the
// help, the controls a thumb uses, the score file in the browser's storage,
// the sound device, a demo's key script, the offline cache. The game itself
// (picture, keys, game time) is the WebAssembly module, which reaches the
// page through the functions of library.js and the `minibanaPage` object.
'use strict';

const minibanaPage = (() => {
  // Each course's scores under its score file's name: "GOLF.QO" for the
  // original holes, "<slug>-<hash>.QO" for any other.
  const kOriginalScores = 'GOLF.QO';
  const scoreKey = (name) => `minibana/${name}`;
  // The board a load replaced ('' when there was none), and the name of the
  // file loaded, which the page tells of once it has started again.
  const undoKey = (name) => `minibana/${name}.before-load`;
  const kLoadedKey = 'minibana/loaded';
  // A course file, or a shared link's, is never longer than this.
  const kMostCourseBytes = 256 * 1024;
  const kHelpSeenKey = 'minibana/help-seen';
  const kScoreBytes = 120;
  // Samples per sound block: about 21 ms at 48 kHz, short enough for the
  // jingle, long enough for a busy main thread.
  const kSoundBlock = 1024;
  // A finger's half-width, in CSS pixels: a tap this near the ring strikes.
  const kFingerReach = 22;
  // How long a message stays, and one that offers something to do.
  const kMessageFor = 6000;
  const kOfferFor = 20000;

  const $ = (id) => document.getElementById(id);
  const canvas = $('screen');
  let module = null;
  let sound = null;  // {context, gain, node}
  let muted = false;
  let soundPeak = 0;  // the loudest sample played so far
  let storageRefused = false;

  // The page speaks the browser's language where it knows it: Swedish or
  // English. The game's picture keeps its own words.
  const lang = (navigator.languages || [navigator.language || 'en']).some((l) => /^sv\b/i.test(l)) ? 'sv' : 'en';

  const kWords = {
    en: {
      start: 'Minigolf: nine holes, as few strokes as you can',
      aim: {touch: 'Aim: drag to move the ring, then tap it or Strike', mouse: 'Aim: click where the ball should go, then click the ring',
            key: 'Aim: arrow keys move the ring, Enter strikes', pad: 'Aim: D-pad moves the ring, A strikes'},
      speed: {touch: 'Speed: tap to stop it', mouse: 'Speed: click to stop it', key: 'Speed: Space to stop it', pad: 'Speed: A to stop it'},
      spin: {touch: 'Spin: tap to stop it (the middle is straight)', mouse: 'Spin: click to stop it (the middle is straight)',
             key: 'Spin: Space to stop it (the middle is straight)', pad: 'Spin: A to stop it (the middle is straight)'},
      roll: 'The ball rolls…',
      name: {touch: 'A round for the board! Type your name, then Done', mouse: 'A round for the board! Type your name, then Enter',
             key: 'A round for the board! Type your name, then Enter', pad: 'A round for the board! A pad types no name: use a keyboard or the name field, or Start to leave it empty'},
      board: {touch: 'Tap to play again (Esc button: quit)', mouse: 'Click to play again (Esc button: quit)',
              key: 'Any key plays again, Esc quits', pad: 'A plays again, B twice quits'},
      closing: 'Thanks for playing',
      over: {touch: 'Tap to play again', mouse: 'Click to play again', key: 'Press a key to play again', pad: 'A plays again'},
      act: {aim: 'Strike', gauge: 'Stop', board: 'Play again', over: 'Play again'},
    },
    sv: {
      start: 'Minigolf: nio banor, på så få slag som möjligt',
      aim: {touch: 'Sikta: dra för att flytta ringen, tryck sedan på den eller på Slå', mouse: 'Sikta: klicka dit bollen ska, klicka sedan på ringen',
            key: 'Sikta: piltangenterna flyttar ringen, Enter slår', pad: 'Sikta: styrkorset flyttar ringen, A slår'},
      speed: {touch: 'Fart: tryck för att stoppa', mouse: 'Fart: klicka för att stoppa', key: 'Fart: mellanslag stoppar', pad: 'Fart: A stoppar'},
      spin: {touch: 'Skruv: tryck för att stoppa (mitten är rakt)', mouse: 'Skruv: klicka för att stoppa (mitten är rakt)',
             key: 'Skruv: mellanslag stoppar (mitten är rakt)', pad: 'Skruv: A stoppar (mitten är rakt)'},
      roll: 'Bollen rullar…',
      name: {touch: 'Ett godkänt resultat! Skriv ditt namn och tryck Klar', mouse: 'Ett godkänt resultat! Skriv ditt namn och tryck Enter',
             key: 'Ett godkänt resultat! Skriv ditt namn och tryck Enter', pad: 'Ett godkänt resultat! En handkontroll skriver inget namn: använd ett tangentbord eller namnfältet, eller Start för att lämna det tomt'},
      board: {touch: 'Tryck för att spela igen (Esc-knappen: sluta)', mouse: 'Klicka för att spela igen (Esc-knappen: sluta)',
              key: 'Alla tangenter spelar igen, Esc slutar', pad: 'A spelar igen, B slutar'},
      closing: 'Tack för spelet',
      over: {touch: 'Tryck för att spela igen', mouse: 'Klicka för att spela igen', key: 'Tryck på en tangent för att spela igen', pad: 'A spelar igen'},
      act: {aim: 'Slå', gauge: 'Stopp', board: 'Spela igen', over: 'Spela igen'},
    },
  }[lang];

  // What the game does, as the module tells it. The pointer's numbers: 1 aim,
  // 2 a gauge, 3 the name entry, 4 the score board, 0 anything else. The
  // game's own: 0 start, 1 aim, 2 speed, 3 spin, 4 roll, 5 name, 6 board,
  // 7 closing, and 8 once the game is over.
  const kPhaseAim = 1;
  const kPhaseName = 3;
  const kPhaseBoard = 4;
  const kTold = ['start', 'aim', 'speed', 'spin', 'roll', 'name', 'board', 'closing', 'over'];
  let phaseNow = 0;
  let toldNow = 'start';
  // How the player plays: 'key', 'mouse', 'touch' or 'pad', from the last
  // input; a touch screen's until then.
  let inputKind = window.matchMedia && matchMedia('(pointer: coarse)').matches ? 'touch' : 'key';

  const hintLine = $('hint');
  const nameField = $('name');
  const escButton = $('esc');
  const actButton = $('act');
  let nameSent = '';  // the field's text as the game has been given it
  let escTimer = 0;

  // Storage that may refuse: a browser may keep nothing for the page.
  function stored(key) {
    try {
      return window.localStorage.getItem(key);
    } catch (e) {
      refuseStorage();
      return null;
    }
  }

  function store(key, value) {
    try {
      if (value === null) window.localStorage.removeItem(key);
      else window.localStorage.setItem(key, value);
      return true;
    } catch (e) {
      refuseStorage();
      return false;
    }
  }

  // Messages: one at a time, over the top of the picture; each fades after
  // a while or goes with its ×. `offer` is a button's {label, run}.
  const toast = $('toast');
  const toastAction = $('toast-action');
  let toastTimers = [];
  function say(text, offer) {
    toastTimers.forEach(clearTimeout);
    toastTimers = [];
    $('message').textContent = text;
    toastAction.hidden = !offer;
    toastAction.onclick = null;
    if (offer) {
      toastAction.textContent = offer.label;
      toastAction.onclick = () => {
        dismiss();
        offer.run();
      };
    }
    toast.hidden = !text;
    toast.classList.remove('fading');
    if (!text) return;
    const lasting = offer ? kOfferFor : kMessageFor;
    toastTimers.push(setTimeout(() => toast.classList.add('fading'), lasting));
    toastTimers.push(setTimeout(dismiss, lasting + 700));
  }

  function dismiss() {
    toastTimers.forEach(clearTimeout);
    toastTimers = [];
    toast.hidden = true;
    $('message').textContent = '';
  }

  function refuseStorage() {
    if (storageRefused) return;
    storageRefused = true;
    say('This browser does not let the page keep data: the game plays on, but the scores will not be kept.');
  }

  const toBase64 = (bytes) => btoa(String.fromCharCode(...bytes));
  function fromBase64(text) {
    try {
      return Uint8Array.from(atob(text), (c) => c.charCodeAt(0));
    } catch (e) {
      return null;
    }
  }

  // The course being played, as the module has it.
  function course() {
    const text = (f) => (module ? module.UTF8ToString(f()) : '');
    return {name: text(module && module._mb_course_name), scores: text(module && module._mb_course_scores) || kOriginalScores,
            get text() { return text(module && module._mb_course_text); }};
  }

  // A score file: 120 bytes, kept whole as base64 text; the course's own
  // unless named.
  function readScores(name = course().scores) {
    const text = stored(scoreKey(name));
    if (text === null) return null;
    const bytes = fromBase64(text);
    return bytes && bytes.length === kScoreBytes ? bytes : null;
  }

  function writeScores(bytes, name = course().scores) {
    if (bytes.length !== kScoreBytes) return false;
    return store(scoreKey(name), toBase64(bytes));
  }

  function downloadScores() {
    const bytes = readScores();
    if (!bytes) {
      say('There is no score file yet: it is made when the game starts.');
      return;
    }
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], {type: 'application/octet-stream'}));
    link.download = course().scores;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
  }

  // A score file from elsewhere: one of the wrong size is refused; one of
  // the right size is shown, with what makes it look like no score board,
  // and replaces ours only when the player says so. The board it replaces
  // is kept for Undo. The game reads the file at its start, which follows
  // at once.
  let pending = null;  // {name, bytes}
  async function pickedScores(file) {
    const bytes = new Uint8Array(await file.arrayBuffer());
    if (bytes.length !== kScoreBytes) {
      say(`"${file.name}" is not a score file: it has ${bytes.length} bytes, a GOLF.QO has exactly ${kScoreBytes}. Nothing was changed.`);
      return;
    }
    if (!module) return;
    const ptr = module._malloc(bytes.length);
    module.HEAPU8.set(bytes, ptr);
    const preview = JSON.parse(module.UTF8ToString(module._mb_score_preview(ptr, bytes.length)));
    module._free(ptr);
    pending = {name: file.name, bytes};
    $('load-what').textContent = `"${file.name}"`;
    const warnings = $('load-warnings');
    warnings.replaceChildren(...preview.warnings.map((w) => Object.assign(document.createElement('li'), {textContent: w})));
    if (preview.warnings.length) {
      warnings.append(Object.assign(document.createElement('li'), {textContent: 'It may not be a score file at all.'}));
    }
    const table = $('load-table');
    table.replaceChildren(...preview.entries.map((e, i) => {
      const row = document.createElement('tr');
      for (const text of [`${i + 1}.`, e.name, String(e.total)]) row.append(Object.assign(document.createElement('td'), {textContent: text}));
      return row;
    }));
    $('load-preview').hidden = false;
    openPanel($('scores-panel'));
    $('load-cancel').focus();
  }

  function endPreview() {
    pending = null;
    $('load-preview').hidden = true;
  }

  function replaceScores() {
    if (!pending) return;
    const {name, bytes} = pending;
    endPreview();
    const before = readScores();
    if (!store(undoKey(course().scores), before ? toBase64(before) : '') || !writeScores(bytes)) {
      say('The score file could not be kept: this browser does not let the page keep data. Nothing was changed.');
      return;
    }
    store(kLoadedKey, name);
    say(`Scores loaded from "${name}"; the game starts again with them.`);
    setTimeout(() => location.reload(), 600);
  }

  // After a load, once the page has started again: the offer to undo it.
  function offerUndo() {
    const name = stored(kLoadedKey);
    if (name === null) return;
    store(kLoadedKey, null);
    say(`Scores loaded from "${name}".`, {label: 'Undo', run: undoLoad});
  }

  function undoLoad() {
    const name = course().scores;
    const before = stored(undoKey(name));
    if (before === null) return;
    const bytes = before === '' ? null : fromBase64(before);
    if (bytes ? !writeScores(bytes) : !store(scoreKey(name), null)) return;
    store(undoKey(name), null);
    say('The earlier scores are back; the game starts again with them.');
    setTimeout(() => location.reload(), 600);
  }

  // Courses. ?course=NAME plays courses/NAME.course of this site; a shared
  // link holds a whole course in its fragment, #course=DATA, DATA being the
  // course file deflated and in base64url, so that it plays offline and
  // from anywhere the link goes.
  function toBase64Url(bytes) {
    let text = '';
    for (const b of bytes) text += String.fromCharCode(b);
    return btoa(text).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
  }

  async function readCapped(stream) {
    const reader = stream.getReader();
    const parts = [];
    let size = 0;
    for (;;) {
      const {done, value} = await reader.read();
      if (done) break;
      size += value.length;
      if (size > kMostCourseBytes) {
        reader.cancel();
        throw new Error(`a course is never longer than ${kMostCourseBytes / 1024} KB`);
      }
      parts.push(value);
    }
    const bytes = new Uint8Array(size);
    let at = 0;
    for (const p of parts) bytes.set(p, (at += p.length) - p.length);
    return bytes;
  }

  async function packCourse(text) {
    const stream = new Blob([text]).stream().pipeThrough(new CompressionStream('deflate-raw'));
    return toBase64Url(new Uint8Array(await new Response(stream).arrayBuffer()));
  }

  async function unpackCourse(data) {
    if (!window.DecompressionStream) throw new Error('this browser cannot open a shared course');
    let packed;
    try {
      packed = Uint8Array.from(atob(data.replace(/-/g, '+').replace(/_/g, '/')), (c) => c.charCodeAt(0));
    } catch (e) {
      throw new Error('the link\'s course is damaged (not base64url)');
    }
    try {
      return await readCapped(new Blob([packed]).stream().pipeThrough(new DecompressionStream('deflate-raw')));
    } catch (e) {
      throw new Error(`the link's course is damaged (${e.message})`);
    }
  }

  // The course asked for by the address, as a file's bytes, or null.
  async function courseAsked(params) {
    const fragment = new URLSearchParams(location.hash.slice(1));
    if (fragment.has('course')) return {what: 'the shared course', bytes: await unpackCourse(fragment.get('course'))};
    if (!params.has('course')) return null;
    const id = params.get('course');
    if (!/^[A-Za-z0-9_-]{1,64}$/.test(id)) throw new Error(`"${id}" is no course of this site`);
    const response = await fetch(`courses/${id}.course`);
    if (!response.ok) throw new Error(`there is no course "${id}" on this site (${response.status})`);
    return {what: `courses/${id}.course`, bytes: await readCapped(response.body)};
  }

  // Hands the module a course file's bytes: "" when it is set, else what is
  // wrong with it, a line per problem.
  function setCourse(bytes, what) {
    const ptr = module._malloc(bytes.length + 1);
    module.HEAPU8.set(bytes, ptr);
    const problems = module.UTF8ToString(module._mb_course(ptr, bytes.length));
    module._free(ptr);
    return problems.replace(/^course:/gm, `${what}:`);
  }

  // The course's name beside the game's, in the heading and the tab.
  function showCourse() {
    const {name, scores} = course();
    const title = scores === kOriginalScores ? 'Qo-MINIBANA' : `Qo-MINIBANA · ${name}`;
    // Unchanged, the heading is left alone: writing it would lay the page
    // out again before the first picture.
    if ($('title').textContent !== title) $('title').textContent = title;
    if (document.title !== title) document.title = title;
  }

  async function openCourses() {
    const panel = $('courses-panel');
    $('course-problems').hidden = true;
    openPanel(panel);
    const here = course();
    packCourse(here.text).then((data) => {
      $('share-link').value = new URL(`index.html#course=${data}`, location.href).href;
    }).catch(() => ($('share-link').value = 'This browser cannot make a link of a course.'));
    let list = [];
    try {
      const response = await fetch('courses/index.json');
      if (response.ok) list = await response.json();
    } catch (e) {
      // offline before the first visit cached it: the list stays empty
    }
    $('course-list').replaceChildren(...list.map((c) => {
      const button = Object.assign(document.createElement('button'), {type: 'button', textContent: c.name});
      button.setAttribute('aria-current', String(c.scores === here.scores));
      button.dataset.id = c.id;
      button.addEventListener('click', () => {
        location.href = c.scores === kOriginalScores ? './' : `./?course=${encodeURIComponent(c.id)}`;
      });
      const item = document.createElement('li');
      item.append(button);
      return item;
    }));
  }

  // A course file of the player's: checked, then played from a link that
  // holds it, so that a reload or a bookmark plays it again.
  async function openCourseFile(file) {
    const problemsLine = $('course-problems');
    if (file.size > kMostCourseBytes) {
      problemsLine.textContent = `${file.name}: a course is never longer than ${kMostCourseBytes / 1024} KB`;
      problemsLine.hidden = false;
      return;
    }
    const problems = setCourse(new Uint8Array(await file.arrayBuffer()), file.name);
    if (problems) {
      problemsLine.textContent = problems;
      problemsLine.hidden = false;
      return;
    }
    const data = await packCourse(course().text);
    location.href = `index.html#course=${data}`;
    location.reload();
  }

  // Sound starts with the first key or touch, as browsers want it.
  function startSound() {
    if (sound || !module) return;
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return;
    const context = new Context({latencyHint: 'interactive'});
    const gain = context.createGain();
    gain.gain.value = muted ? 0 : 1;
    const node = context.createScriptProcessor(kSoundBlock, 0, 1);
    const samples = module._mb_sound_open(context.sampleRate, kSoundBlock);
    node.onaudioprocess = (event) => {
      const out = event.outputBuffer.getChannelData(0);
      module._mb_sound_render(out.length);
      out.set(module.HEAPF32.subarray(samples >> 2, (samples >> 2) + out.length));
      for (const v of out) soundPeak = Math.max(soundPeak, Math.abs(v));
    };
    node.connect(gain);
    gain.connect(context.destination);
    context.resume();
    sound = {context, gain, node};
  }

  function setMuted(on) {
    muted = on;
    $('mute').setAttribute('aria-pressed', String(on));
    if (sound) sound.gain.gain.value = on ? 0 : 1;
  }

  // The canvas takes the picture's shape, as large as the stage allows, in
  // whole device pixels and on them (a canvas a fraction of a device pixel
  // off would be blurred again by the browser), with one backing pixel per
  // device pixel. The game lays its picture out in it on every change.
  function watchSize(aspect) {
    const stage = $('stage');
    const shape = aspect ? 480 / 640 : 350 / 640;
    const fit = () => {
      const ratio = window.devicePixelRatio || 1;
      // At a whole pixel ratio, whole CSS pixels are whole device pixels.
      const step = Number.isInteger(ratio) ? ratio : 1;
      const box = stage.getBoundingClientRect();
      const W = Math.floor(box.width * ratio);
      const H = Math.floor(box.height * ratio);
      let w = Math.min(W, Math.floor(H / shape));
      w -= w % step;
      let h = Math.min(H, Math.round(w * shape));
      h -= h % step;
      if (w <= 0 || h <= 0) return;
      const atTop = getComputedStyle(stage).getPropertyValue('--picture-at').trim() === 'top';
      const x = Math.round(box.left * ratio / step) * step + Math.floor((W - w) / 2 / step) * step;
      const y = Math.round(box.top * ratio / step) * step + (atTop ? 0 : Math.floor((H - h) / 2 / step) * step);
      Object.assign(canvas.style, {left: `${x / ratio - box.left}px`, top: `${y / ratio - box.top}px`,
                                   width: `${w / ratio}px`, height: `${h / ratio}px`});
      if (canvas.width === w && canvas.height === h) return;
      canvas.width = w;
      canvas.height = h;
      if (module) module._mb_resized();
    };
    new ResizeObserver(fit).observe(stage);
    // A new pixel ratio (zoom, another screen) changes nothing of the stage's size.
    const watchRatio = () => {
      matchMedia(`(resolution: ${window.devicePixelRatio || 1}dppx)`).addEventListener('change', () => {
        fit();
        watchRatio();
      }, {once: true});
    };
    watchRatio();
    fit();
  }

  // Panels: the help and the scores. The game's keys wait while one is open.
  function openPanel(panel) {
    if (!panel.open) panel.showModal();
  }

  function closePanel(panel) {
    if (panel.open) panel.close();
  }

  function openHelp() {
    const panel = $('help-panel');
    openPanel(panel);
    $('help-play').focus({preventScroll: true});
    panel.scrollTop = 0;
  }

  // Full screen holds the whole page: the picture, the hint and the
  // controls, so that Esc and the name field stay within reach.
  function toggleFullscreen() {
    if (document.fullscreenElement) {
      document.exitFullscreen().catch(() => {});
      return;
    }
    const root = document.documentElement;
    if (root.requestFullscreen) root.requestFullscreen({navigationUI: 'hide'}).catch(() => say('Full screen was refused.'));
  }

  // The buttons give the keyboard back to the game once they have done
  // their work, so that Space and Enter go on reaching it.
  function wireButtons() {
    const back = () => focusForPhase();
    $('help').addEventListener('click', openHelp);
    for (const id of ['help-close', 'help-play']) $(id).addEventListener('click', () => closePanel($('help-panel')));
    $('help-panel').addEventListener('close', () => {
      store(kHelpSeenKey, '1');
      back();
    });
    $('mute').addEventListener('click', () => {
      setMuted(!muted);
      back();
    });
    const full = $('fullscreen');
    full.hidden = !document.fullscreenEnabled;
    full.addEventListener('click', () => {
      toggleFullscreen();
      back();
    });
    document.addEventListener('fullscreenchange', () => {
      full.textContent = document.fullscreenElement ? 'Leave full screen' : 'Full screen';
    });
    $('scores').addEventListener('click', () => {
      endPreview();
      openPanel($('scores-panel'));
    });
    $('scores-close').addEventListener('click', () => closePanel($('scores-panel')));
    $('scores-panel').addEventListener('close', () => {
      endPreview();
      back();
    });
    $('download').addEventListener('click', downloadScores);
    const picker = $('load-file');
    $('load').addEventListener('click', () => picker.click());
    picker.addEventListener('change', () => {
      const file = picker.files[0];
      picker.value = '';
      if (file) pickedScores(file).catch((e) => say(`The file could not be read: ${e.message}`));
    });
    $('load-cancel').addEventListener('click', () => {
      endPreview();
      closePanel($('scores-panel'));
    });
    $('load-confirm').addEventListener('click', () => {
      closePanel($('scores-panel'));
      replaceScores();
    });
    $('courses').addEventListener('click', () => openCourses().catch((e) => say(`The courses could not be listed: ${e.message}`)));
    $('courses-close').addEventListener('click', () => closePanel($('courses-panel')));
    $('courses-panel').addEventListener('close', back);
    const coursePicker = $('course-file');
    $('course-open').addEventListener('click', () => coursePicker.click());
    coursePicker.addEventListener('change', () => {
      const file = coursePicker.files[0];
      coursePicker.value = '';
      if (file) openCourseFile(file).catch((e) => say(`The course could not be read: ${e.message}`));
    });
    $('share-copy').addEventListener('click', () => {
      const field = $('share-link');
      field.select();
      if (navigator.clipboard) navigator.clipboard.writeText(field.value).then(() => say('The link is copied.'), () => {});
    });
    // Another shared course pasted into the address bar.
    window.addEventListener('hashchange', () => {
      if (new URLSearchParams(location.hash.slice(1)).has('course')) location.reload();
    });
    $('toast-close').addEventListener('click', () => {
      dismiss();
      back();
    });
  }

  // The line that says what to do now, and the big button's word.
  function showHint() {
    const words = kWords[toldNow];
    hintLine.textContent = typeof words === 'string' ? words : words[inputKind];
    const act = {aim: 'aim', speed: 'gauge', spin: 'gauge', board: 'board', over: 'over'}[toldNow];
    actButton.hidden = !act;
    if (act) actButton.textContent = kWords.act[act];
  }

  // The name entry shows a text field outside the picture, so that a touch
  // screen's own keyboard can type into it; a physical keyboard types on
  // the picture, which shows the name itself, and the field stays hidden.
  function showNameField() {
    const want = phaseNow === kPhaseName && (inputKind === 'touch' || inputKind === 'pad');
    if (want && nameField.hidden) {
      nameField.value = '';
      nameSent = '';
    }
    if (!want && !nameField.hidden && document.activeElement === nameField) canvas.focus();
    nameField.hidden = !want;
  }

  function phase(p, told) {
    phaseNow = p;
    toldNow = kTold[told] || 'start';
    if (p === kPhaseName) {
      nameField.value = '';
      nameSent = '';
    }
    showNameField();
    showHint();
    if (p !== kPhaseAim && p !== kPhaseBoard) escAsked(false);
  }

  function inputBy(kind) {
    if (kind === inputKind) return;
    inputKind = kind;
    showNameField();
    showHint();
  }

  // Where a pointer is on the canvas, in the canvas's own pixels (the game
  // lays its picture out in those).
  function canvasPoint(event) {
    const rect = canvas.getBoundingClientRect();
    return [(event.clientX - rect.left) * canvas.width / rect.width, (event.clientY - rect.top) * canvas.height / rect.height];
  }

  // A finger's reach in canvas pixels; 0 for a mouse or a pen.
  function reachOf(event) {
    if (event.pointerType !== 'touch') return 0;
    return kFingerReach * canvas.width / canvas.getBoundingClientRect().width;
  }

  // A tap goes to the name field while a name is asked for, which opens a
  // touch screen's keyboard; the game's keys stay with the canvas otherwise.
  function focusForPhase() {
    if (phaseNow === kPhaseName && !nameField.hidden) nameField.focus();
    else canvas.focus();
  }

  // The field's text reaches the game as typed keys: what was taken back as
  // Backspaces, what was added as characters, whichever way the touch
  // keyboard changed it.
  function nameEdited() {
    const now = nameField.value;
    let same = 0;
    while (same < now.length && same < nameSent.length && now[same] === nameSent[same]) ++same;
    for (let i = nameSent.length; i > same; --i) module._mb_key(8);
    const added = now.slice(same);
    if (added) {
      const ptr = passString(added);
      module._mb_text(ptr);
      module._free(ptr);
    }
    nameSent = now;
  }

  // Esc abandons a round or ends the game, so the button asks for a second
  // press within two seconds; the game keeps the time, the label follows.
  function escAsked(on) {
    clearTimeout(escTimer);
    escButton.setAttribute('aria-pressed', String(on));
    escButton.textContent = !on ? 'Esc' : phaseNow === kPhaseBoard ? 'Esc again: end the game' : 'Esc again: abandon the round';
    if (on) escTimer = setTimeout(() => escAsked(false), 2000);
  }

  // Input for the game beyond the keys, which the module takes itself.
  function wireInput() {
    for (const type of ['keydown', 'pointerdown']) window.addEventListener(type, startSound, {capture: true});
    window.addEventListener('keydown', (e) => {
      if (e.target !== nameField && !e.target.closest('dialog')) inputBy('key');
    }, {capture: true});
    window.addEventListener('pointerdown', (e) => inputBy(e.pointerType === 'touch' ? 'touch' : 'mouse'), {capture: true});
    // Mouse, pen and touch alike, anywhere on the stage around the picture
    // too; a drag stays with the stage. Without the default, no mouse-down
    // follows to take the focus from the name field.
    const stage = $('stage');
    const onStage = (e) => !toast.contains(e.target);
    stage.addEventListener('pointerdown', (e) => {
      if (e.button !== 0 || !onStage(e)) return;
      e.preventDefault();
      stage.setPointerCapture(e.pointerId);
      if (module) module._mb_pointer(0, ...canvasPoint(e), reachOf(e));
      focusForPhase();
    });
    stage.addEventListener('pointermove', (e) => {
      if (module && (e.buttons & 1) && stage.hasPointerCapture(e.pointerId)) module._mb_pointer(1, ...canvasPoint(e), 0);
    });
    for (const type of ['pointerup', 'pointercancel']) {
      stage.addEventListener(type, (e) => {
        if ((e.button !== 0 && type === 'pointerup') || !stage.hasPointerCapture(e.pointerId)) return;
        if (module) module._mb_pointer(2, ...canvasPoint(e), 0);
        if (type === 'pointerup') focusForPhase();
      });
    }
    nameField.addEventListener('input', () => {
      if (module) nameEdited();
    });
    nameField.addEventListener('keydown', (e) => {
      if (e.key !== 'Enter' || !module) return;
      e.preventDefault();
      nameEdited();
      module._mb_key(13);
    });
    actButton.addEventListener('click', () => {
      if (module) module._mb_act();
      focusForPhase();
    });
    escButton.addEventListener('click', () => {
      if (!module) return;
      const answer = module._mb_esc();
      escAsked(answer === 1);
      focusForPhase();
    });
  }

  function offline() {
    if ('serviceWorker' in navigator && location.protocol !== 'file:') {
      navigator.serviceWorker.register('sw.js').catch(() => {});
    }
  }

  // ?keys=NAME plays the key script at NAME (on this site), at real pace or,
  // with &pace=fast, on game time; ?aspect=off shows square pixels.
  async function fetchScript(params) {
    if (!params.has('keys')) return null;
    const url = new URL(params.get('keys'), location.href);
    if (url.origin !== location.origin) throw new Error(`the key script ${url} is not on this site`);
    const response = await fetch(url);
    if (!response.ok) throw new Error(`cannot read the key script ${url.pathname}: ${response.status} ${response.statusText}`);
    return response.text();
  }

  function passString(text) {
    if (text === null) return 0;
    const size = module.lengthBytesUTF8(text) + 1;
    const ptr = module._malloc(size);
    module.stringToUTF8(text, ptr, size);
    return ptr;
  }

  // The module index.html began to compile, made ready for the game.
  function instantiateWasm(imports, ready) {
    window.minibanaWasm
      .then((compiled) => WebAssembly.instantiate(compiled, imports).then((instance) => ready(instance, compiled)))
      .catch((e) => {
        say(`The game could not start: ${e.message}`);
        console.error(e);
      });
    return {};  // the exports come later, through ready
  }

  async function start() {
    document.documentElement.lang = lang;
    for (const part of document.querySelectorAll('#help-panel [data-lang]')) part.hidden = part.dataset.lang !== lang;
    wireButtons();
    wireInput();
    showHint();
    const params = new URLSearchParams(location.search);
    // While the module compiles: the canvas's size, which lays the page
    // out, and the first look into the browser's storage, where the game
    // reads its scores as it starts.
    const aspect = params.get('aspect') === 'off' ? 0 : 1;
    watchSize(aspect);
    const helpSeen = stored(kHelpSeenKey) !== null;
    let script;
    try {
      script = await fetchScript(params);
    } catch (e) {
      say(`minibana: ${e.message}`);
      console.error(`minibana: ${e.message}`);
      return;
    }
    module = await Minibana({canvas, instantiateWasm});
    // A course the address asks for; where it cannot be had or is not a
    // course, the page says why and the original holes play.
    try {
      const asked = await courseAsked(params);
      const problems = asked ? setCourse(asked.bytes, asked.what) : '';
      if (problems) {
        say(`The course cannot be played; the original holes play instead. ${problems}`);
        console.error(`minibana: ${problems}`);
      }
    } catch (e) {
      say(`The course cannot be played (${e.message}); the original holes play instead.`);
      console.error(`minibana: ${e.message}`);
    }
    showCourse();
    const fast = params.get('pace') === 'fast' ? 1 : 0;
    const ptr = passString(script);
    const ok = module._mb_start(ptr, fast, aspect);
    if (ptr) module._free(ptr);
    // Whatever can wait comes after the first picture.
    canvas.focus();
    if (!ok) return;
    // The help opens by itself on the first visit, not over a demo, once
    // the first picture is on the screen: laying it out took as long again
    // as drawing that picture, on a slow processor.
    if (!params.has('keys') && !helpSeen && !storageRefused) {
      requestAnimationFrame(() => setTimeout(openHelp));
    }
    offerUndo();
    minibanaGamepad.attach(module, (answer) => escAsked(answer === 1), () => inputBy('pad'));
    offline();
  }

  // For demos and tests: is the game waiting for a key with none to read,
  // and a snapshot of the screen as it stands, logged like a script's snap:.
  function idle() {
    return module ? module._mb_idle() === 1 : false;
  }

  function snap(name) {
    if (!module) return;
    const ptr = passString(name);
    module._mb_snap(ptr);
    module._free(ptr);
  }

  // The game has ended; its closing picture stays until a key or a tap.
  function ended() {
    return module ? module._mb_ended() === 1 : false;
  }

  // Game time in milliseconds.
  function gameTime() {
    return module ? module._mb_game_time() : 0;
  }

  // The loudest sample the speaker has played, 0 to 1 (0 before the sound starts).
  function loudest() {
    return soundPeak;
  }

  return {say, readScores, writeScores, refuseStorage, start, idle, snap, ended, gameTime, loudest, phase, inputBy, course};
})();

minibanaPage.start().catch((e) => {
  minibanaPage.say(`The game could not start: ${e.message}`);
  console.error(e);
});
