// The stage and the controls around the picture: the canvas fitted to the
// stage, the pointer on it, the line that says what to do now, the big
// button, the Esc button, the name field a touch screen types into, the
// sound and its mute, full screen. The game's own keys go to the module
// directly (host.cpp); what else the player does reaches it from here.
'use strict';

const minibanaStage = (() => {
  // Samples per sound block: about 21 ms at 48 kHz, short enough for the
  // jingle, long enough for a busy main thread.
  const kSoundBlock = 1024;
  // A finger's half-width, in CSS pixels: a finger that moves less than
  // half of it is still a tap (which takes the ring where it lands), further
  // it drags the ring. A finger never strikes; the big button does.
  const kFingerReach = 22;

  // What the game does, as the module tells it (mb_js_phase in library.js),
  // by name. Its moment, by host::Moment's numbers (host/player/moment.h),
  // says what a tap and the big button do now; its phase, by
  // platform::Phase's numbers (platform/phase.h) and one past them once the
  // game is over, says which hint shows.
  const kMoments = ['other', 'aim', 'gauge', 'name', 'board'];
  const kPhases = ['start', 'aim', 'speed', 'spin', 'roll', 'name', 'board', 'closing', 'over'];
  let momentNow = 'other';
  let phaseNow = 'start';

  // The hints, in the page's language (minibanaPage.lang): for each phase,
  // one line, or one for each way of playing; the big button's word for
  // each moment it does something in; the Esc button's word and the hint
  // while it waits for its second press.
  const kWords = {
    en: {
      start: 'Minigolf: nine holes, as few strokes as you can',
      aim: {touch: 'Aim: drag or tap to move the ring, then Strike', mouse: 'Aim: click to set the direction, then click the ring',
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
      esc: 'Esc', escAgain: 'Esc again', escAsks: {aim: 'Esc again abandons the round (scored 100)', board: 'Esc again ends the game'},
    },
    sv: {
      start: 'Minigolf: nio banor, på så få slag som möjligt',
      aim: {touch: 'Sikta: dra eller tryck för att flytta ringen, sedan Slå', mouse: 'Sikta: klicka för att välja riktning, klicka sedan på ringen',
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
      esc: 'Esc', escAgain: 'Esc igen', escAsks: {aim: 'Esc igen avbryter rundan (100 slag)', board: 'Esc igen avslutar spelet'},
    },
  };
  const words = () => kWords[minibanaPage.lang];

  const $ = (id) => document.getElementById(id);
  const canvas = $('screen');
  const hintLine = $('hint');
  const nameField = $('name');
  const escButton = $('esc');
  const actButton = $('act');
  // How the player plays: 'key', 'mouse', 'touch' or 'pad', from the last
  // input; a touch screen's until then.
  let inputKind = window.matchMedia && matchMedia('(pointer: coarse)').matches ? 'touch' : 'key';
  let nameSent = '';  // the field's text as the game has been given it
  let escTimer = 0;
  let escAsking = false;
  let sound = null;  // {context, gain, node}
  let muted = false;
  let soundPeak = 0;  // the loudest sample played so far

  // Sound starts with the first key or touch, as browsers want it.
  function startSound() {
    const module = minibanaPage.module;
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
    // The label says what a press does now (a toggle's "pressed" beside a
    // label that changes would say it twice); the look says the sound is off.
    const mute = $('mute');
    mute.textContent = on ? 'Unmute' : 'Mute';
    mute.classList.toggle('muted', on);
    if (sound) sound.gain.gain.value = on ? 0 : 1;
  }

  // The loudest sample the speaker has played, 0 to 1 (0 before the sound starts).
  function loudest() {
    return soundPeak;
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
      if (minibanaPage.module) minibanaPage.module._mb_resized();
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

  // Full screen holds the whole page: the picture, the hint and the
  // controls, so that Esc and the name field stay within reach.
  function toggleFullscreen() {
    if (document.fullscreenElement) {
      document.exitFullscreen().catch(() => {});
      return;
    }
    const root = document.documentElement;
    if (root.requestFullscreen) root.requestFullscreen({navigationUI: 'hide'}).catch(() => minibanaPage.say('Full screen was refused.'));
  }

  // The line that says what to do now, and the controls' words. The
  // controls keep their places all through a stroke, under a thumb that
  // waits to stop a gauge: one that does nothing now is disabled, never
  // hidden, and the big button keeps its last word while it rests.
  function showHint() {
    const w = words();
    const line = w[phaseNow];
    const escMeans = phaseNow !== 'over' && (momentNow === 'aim' || momentNow === 'board');
    if (escAsking && escMeans) hintLine.textContent = w.escAsks[momentNow];
    else hintLine.textContent = minibanaCard.hint(phaseNow, typeof line === 'string' ? line : line[inputKind]);
    const act = phaseNow === 'over' ? 'over' : momentNow;
    const does = act in w.act;
    actButton.disabled = !does;
    if (does) actButton.textContent = w.act[act];
    escButton.disabled = !escMeans;
    escButton.textContent = escAsking ? w.escAgain : w.esc;
  }

  // The name entry shows a text field outside the picture, so that a touch
  // screen's own keyboard can type into it; a physical keyboard types on
  // the picture, which shows the name itself, and the field stays hidden.
  function showNameField() {
    const want = momentNow === 'name' && (inputKind === 'touch' || inputKind === 'pad');
    if (want && nameField.hidden) {
      nameField.value = '';
      nameSent = '';
    }
    if (!want && !nameField.hidden && document.activeElement === nameField) canvas.focus();
    nameField.hidden = !want;
  }

  // The module's news of the game (mb_js_phase): its moment and phase, by
  // number.
  function phase(moment, p) {
    momentNow = kMoments[moment] || 'other';
    phaseNow = kPhases[p] || 'start';
    minibanaCard.phase(phaseNow);
    if (momentNow === 'name') {
      nameField.value = '';
      nameSent = '';
    }
    showNameField();
    showHint();
    if (momentNow !== 'aim' && momentNow !== 'board') escAsked(false);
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
  function focus() {
    if (momentNow === 'name' && !nameField.hidden) nameField.focus();
    else canvas.focus();
  }

  // The field's text reaches the game as typed keys: what was taken back as
  // Backspaces, what was added as characters, whichever way the touch
  // keyboard changed it.
  function nameEdited() {
    const module = minibanaPage.module;
    const now = nameField.value;
    let same = 0;
    while (same < now.length && same < nameSent.length && now[same] === nameSent[same]) ++same;
    for (let i = nameSent.length; i > same; --i) module._mb_key(8);
    const added = now.slice(same);
    if (added) {
      const ptr = minibanaPage.passString(added);
      module._mb_text(ptr);
      module._free(ptr);
    }
    nameSent = now;
  }

  // Esc abandons a round or ends the game, so the button asks for a second
  // press for as long as the game waits for one (mb_esc_question_ms); the
  // game keeps the time, the label follows. Its short word keeps the
  // button's box; the hint line says what the second press does.
  function escAsked(on) {
    clearTimeout(escTimer);
    escAsking = on;
    escButton.setAttribute('aria-pressed', String(on));
    showHint();
    if (on) escTimer = setTimeout(() => escAsked(false), minibanaPage.module._mb_esc_question_ms());
  }

  // The controls' buttons and input for the game beyond the keys, which the
  // module takes itself; `back` gives the keyboard back to the game.
  function wire(back) {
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

    for (const type of ['keydown', 'pointerdown']) window.addEventListener(type, startSound, {capture: true});
    const stage = $('stage');
    window.addEventListener('keydown', (e) => {
      if (e.target !== nameField && !e.target.closest('dialog')) inputBy('key');
    }, {capture: true});
    // On the stage, only once the pointer's place on the picture is taken:
    // a new hint may take another line and move the picture.
    const kindOf = (e) => (e.pointerType === 'touch' ? 'touch' : 'mouse');
    window.addEventListener('pointerdown', (e) => {
      if (!stage.contains(e.target)) inputBy(kindOf(e));
    }, {capture: true});
    const toast = $('toast');
    const onStage = (e) => !toast.contains(e.target);
    const module = () => minibanaPage.module;
    // Mouse, pen and touch alike, anywhere on the stage around the picture
    // too; a drag stays with the stage. Without the default, no mouse-down
    // follows to take the focus from the name field.
    stage.addEventListener('pointerdown', (e) => {
      const at = canvasPoint(e);
      inputBy(kindOf(e));
      if (e.button !== 0 || !onStage(e)) return;
      e.preventDefault();
      stage.setPointerCapture(e.pointerId);
      if (module()) module()._mb_pointer(0, ...at, reachOf(e));
      focus();
    });
    stage.addEventListener('pointermove', (e) => {
      if (module() && (e.buttons & 1) && stage.hasPointerCapture(e.pointerId)) module()._mb_pointer(1, ...canvasPoint(e), 0);
    });
    for (const type of ['pointerup', 'pointercancel']) {
      stage.addEventListener(type, (e) => {
        if ((e.button !== 0 && type === 'pointerup') || !stage.hasPointerCapture(e.pointerId)) return;
        if (module()) module()._mb_pointer(2, ...canvasPoint(e), 0);
        if (type === 'pointerup') focus();
      });
    }
    nameField.addEventListener('input', () => {
      if (module()) nameEdited();
    });
    nameField.addEventListener('keydown', (e) => {
      if (e.key !== 'Enter' || !module()) return;
      e.preventDefault();
      nameEdited();
      module()._mb_key(13);
    });
    actButton.addEventListener('click', () => {
      if (module()) module()._mb_act();
      focus();
    });
    escButton.addEventListener('click', () => {
      if (!module()) return;
      const answer = module()._mb_esc();
      escAsked(answer === 1);
      focus();
    });
  }

  return {wire, watchSize, showHint, phase, inputBy, escAsked, focus, loudest};
})();
