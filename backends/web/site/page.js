// The page around the game: its buttons, the score file in the browser's
// storage, the sound device, a demo's key script, the offline cache. The game
// itself (picture, keys, game time) is the WebAssembly module, which reaches
// the page through the functions of library.js and the `minibanaPage` object.
'use strict';

const minibanaPage = (() => {
  const kScoreKey = 'minibana/GOLF.QO';
  const kScoreBytes = 120;
  // Samples per sound block: about 21 ms at 48 kHz, short enough for the
  // jingle, long enough for a busy main thread.
  const kSoundBlock = 1024;

  const canvas = document.getElementById('screen');
  const messageLine = document.getElementById('message');
  let module = null;
  let sound = null;  // {context, gain, node}
  let muted = false;
  let soundPeak = 0;  // the loudest sample played so far
  let storageRefused = false;

  function say(text) {
    messageLine.textContent = text;
  }

  function refuseStorage() {
    if (storageRefused) return;
    storageRefused = true;
    say('This browser does not let the page keep data: the game plays on, but the scores will not be kept.');
  }

  // The score file: 120 bytes, kept whole as base64 text.
  function readScores() {
    let text;
    try {
      text = window.localStorage.getItem(kScoreKey);
    } catch (e) {
      refuseStorage();
      return null;
    }
    if (text === null) return null;
    try {
      const bytes = Uint8Array.from(atob(text), (c) => c.charCodeAt(0));
      return bytes.length === kScoreBytes ? bytes : null;
    } catch (e) {
      return null;
    }
  }

  function writeScores(bytes) {
    if (bytes.length !== kScoreBytes) return false;
    try {
      window.localStorage.setItem(kScoreKey, btoa(String.fromCharCode(...bytes)));
      return true;
    } catch (e) {
      refuseStorage();
      return false;
    }
  }

  function downloadScores() {
    const bytes = readScores();
    if (!bytes) {
      say('There is no score file yet: it is made when the game starts.');
      return;
    }
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], {type: 'application/octet-stream'}));
    link.download = 'GOLF.QO';
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
  }

  // A score file from elsewhere replaces ours only when it has the file's
  // exact size; the game reads it at its next start, which follows at once.
  async function loadScores(file) {
    const bytes = new Uint8Array(await file.arrayBuffer());
    if (bytes.length !== kScoreBytes) {
      say(`"${file.name}" is not a score file: it has ${bytes.length} bytes, a GOLF.QO has exactly ${kScoreBytes}. Nothing was changed.`);
      return;
    }
    if (!writeScores(bytes)) {
      say('The score file could not be kept: this browser does not let the page keep data. Nothing was changed.');
      return;
    }
    say(`Scores loaded from "${file.name}"; the game starts again with them.`);
    setTimeout(() => location.reload(), 600);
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
    const button = document.getElementById('mute');
    button.setAttribute('aria-pressed', String(on));
    if (sound) sound.gain.gain.value = on ? 0 : 1;
  }

  // The canvas keeps one backing pixel per device pixel; the game lays its
  // picture out in it on every change of size.
  function watchSize() {
    const resize = (width, height) => {
      if (width <= 0 || height <= 0) return;
      if (canvas.width === width && canvas.height === height) return;
      canvas.width = width;
      canvas.height = height;
      if (module) module._mb_resized();
    };
    const observer = new ResizeObserver((entries) => {
      const entry = entries[entries.length - 1];
      const box = entry.devicePixelContentBoxSize && entry.devicePixelContentBoxSize[0];
      if (box) {
        resize(box.inlineSize, box.blockSize);
      } else {
        const ratio = window.devicePixelRatio || 1;
        resize(Math.round(entry.contentRect.width * ratio), Math.round(entry.contentRect.height * ratio));
      }
    });
    try {
      observer.observe(canvas, {box: 'device-pixel-content-box'});
    } catch (e) {
      observer.observe(canvas);
    }
    // The first picture is laid out for the canvas as it stands now.
    const box = canvas.getBoundingClientRect();
    const ratio = window.devicePixelRatio || 1;
    resize(Math.round(box.width * ratio), Math.round(box.height * ratio));
  }

  // The buttons give the keyboard back to the game once they have done
  // their work, so that Space and Enter go on reaching it.
  function wireButtons() {
    const back = () => canvas.focus();
    document.getElementById('mute').addEventListener('click', () => {
      setMuted(!muted);
      back();
    });
    document.getElementById('fullscreen').addEventListener('click', () => {
      if (canvas.requestFullscreen) canvas.requestFullscreen().catch(() => say('Full screen was refused.'));
      back();
    });
    document.getElementById('download').addEventListener('click', () => {
      downloadScores();
      back();
    });
    const picker = document.getElementById('load-file');
    document.getElementById('load').addEventListener('click', () => picker.click());
    picker.addEventListener('change', () => {
      const file = picker.files[0];
      picker.value = '';
      if (file) loadScores(file).catch((e) => say(`The file could not be read: ${e.message}`));
      back();
    });
  }

  // What the game does, as the module tells it: 3 is the name entry, 4 the
  // score board (0 other, 1 aim, 2 gauge).
  const kPhaseName = 3;
  const kPhaseBoard = 4;
  let phaseNow = 0;
  const nameField = document.getElementById('name');
  const escButton = document.getElementById('esc');
  let nameSent = '';  // the field's text as the game has been given it
  let escTimer = 0;

  // The name entry shows a text field outside the picture, so that a touch
  // screen's own keyboard can type into it; elsewhere it is hidden.
  function phase(p) {
    phaseNow = p;
    if (p === kPhaseName) {
      nameField.value = '';
      nameSent = '';
      nameField.hidden = false;
    } else if (!nameField.hidden) {
      const hadFocus = document.activeElement === nameField;
      nameField.hidden = true;
      if (hadFocus) canvas.focus();
    }
    if (p !== 1 && p !== kPhaseBoard) escAsked(false);
  }

  // Where a pointer is on the canvas, in the canvas's own pixels (the game
  // lays its picture out in those).
  function canvasPoint(event) {
    const rect = canvas.getBoundingClientRect();
    return [(event.clientX - rect.left) * canvas.width / rect.width, (event.clientY - rect.top) * canvas.height / rect.height];
  }

  // A tap goes to the name field while a name is asked for, which opens a
  // touch screen's keyboard; the game's keys stay with the canvas otherwise.
  function focusForPhase() {
    if (phaseNow === kPhaseName) nameField.focus();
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
    // Mouse, pen and touch alike; a drag stays with the canvas. Without the
    // default, no mouse-down follows to take the focus from the name field.
    canvas.addEventListener('pointerdown', (e) => {
      if (e.button !== 0) return;
      e.preventDefault();
      canvas.setPointerCapture(e.pointerId);
      if (module) module._mb_pointer(0, ...canvasPoint(e));
      focusForPhase();
    });
    canvas.addEventListener('pointermove', (e) => {
      if (module && (e.buttons & 1)) module._mb_pointer(1, ...canvasPoint(e));
    });
    for (const type of ['pointerup', 'pointercancel']) {
      canvas.addEventListener(type, (e) => {
        if (e.button !== 0 && type === 'pointerup') return;
        if (module) module._mb_pointer(2, ...canvasPoint(e));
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
    escButton.addEventListener('click', () => {
      if (!module) return;
      const answer = module._mb_esc();
      escAsked(answer === 1);
      if (phaseNow !== kPhaseName) canvas.focus();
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

  async function start() {
    wireButtons();
    wireInput();
    canvas.focus();
    const params = new URLSearchParams(location.search);
    let script;
    try {
      script = await fetchScript(params);
    } catch (e) {
      say(`minibana: ${e.message}`);
      console.error(`minibana: ${e.message}`);
      return;
    }
    module = await Minibana({canvas});
    watchSize();
    const fast = params.get('pace') === 'fast' ? 1 : 0;
    const aspect = params.get('aspect') === 'off' ? 0 : 1;
    const ptr = passString(script);
    const ok = module._mb_start(ptr, fast, aspect);
    if (ptr) module._free(ptr);
    if (!ok) return;
    minibanaGamepad.attach(module, (answer) => escAsked(answer === 1));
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

  return {say, readScores, writeScores, refuseStorage, start, idle, snap, ended, gameTime, loudest, phase};
})();

minibanaPage.start().catch((e) => {
  minibanaPage.say(`The game could not start: ${e.message}`);
  console.error(e);
});
