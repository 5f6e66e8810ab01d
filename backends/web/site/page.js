// The page around the game: its start, the module, the messages over the
// picture, the browser's storage, the panels, a demo's key script, the
// offline cache. Its parts are scripts of their own, loaded before this one:
// the score files (scores.js), the courses (courses.js), the players
// (players.js), the stage and the controls (stage.js), the help (help.js)
// and the gamepads (gamepad.js). The
// game itself (picture, keys, game time) is the WebAssembly module, which
// reaches the page through the functions of library.js and the
// `minibanaPage` object.
'use strict';

const minibanaPage = (() => {
  // How long a message stays, and one that offers something to do.
  const kMessageFor = 6000;
  const kOfferFor = 20000;

  const $ = (id) => document.getElementById(id);
  const canvas = $('screen');
  let module = null;
  let storageRefused = false;

  // The page speaks the browser's language where it knows it: Swedish or
  // English. The game's picture keeps its own words.
  const lang = (navigator.languages || [navigator.language || 'en']).some((l) => /^sv\b/i.test(l)) ? 'sv' : 'en';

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
    keepToastInSight();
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

  // An open panel is modal and covers the stage: a message said while one
  // is open shows at the panel's top, and goes back over the picture when
  // the panel closes.
  function keepToastInSight(closing) {
    const panel = [...document.querySelectorAll('dialog[open]')].find((d) => d !== closing);
    if (panel && toast.parentElement !== panel) panel.prepend(toast);
    if (!panel && toast.parentElement !== $('stage')) $('stage').append(toast);
  }

  function refuseStorage() {
    if (storageRefused) return;
    storageRefused = true;
    say('This browser does not let the page keep data: the game plays on, but the scores will not be kept.');
  }

  // Panels: the help, the scores, the courses and the players. The game's keys wait
  // while one is open.
  function openPanel(panel) {
    if (!panel.open) panel.showModal();
    keepToastInSight();
  }

  function closePanel(panel) {
    if (panel.open) panel.close();
  }

  // A button that opens the file input `inputId` and hands the file chosen
  // to `onFile`, which may fail (its promise rejected) with `trouble` and
  // the reason said on the message line. The input is emptied at once, so
  // that the same file can be chosen again.
  function pickFile(buttonId, inputId, onFile, trouble) {
    const picker = $(inputId);
    $(buttonId).addEventListener('click', () => picker.click());
    picker.addEventListener('change', () => {
      const file = picker.files[0];
      picker.value = '';
      if (file) onFile(file).catch((e) => say(`${trouble}: ${e.message}`));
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

  // A string in the module's memory, for the module to read; null is 0.
  // The caller frees it.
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
    // The buttons give the keyboard back to the game once they have done
    // their work, so that Space and Enter go on reaching it.
    const back = () => minibanaStage.focus();
    minibanaHelp.wire(back);
    minibanaStage.wire(back);
    minibanaScores.wire(back);
    minibanaCourses.wire(back);
    minibanaPlayers.wire(back);
    for (const panel of document.querySelectorAll('dialog')) panel.addEventListener('close', () => keepToastInSight(panel));
    $('toast-close').addEventListener('click', () => {
      dismiss();
      back();
    });
    minibanaStage.showHint();
    const params = new URLSearchParams(location.search);
    const editing = params.has('edit');
    $('app').hidden = editing;
    // While the module compiles: the canvas's size, which lays the page
    // out, and the first look into the browser's storage, where the game
    // reads its scores as it starts.
    const aspect = params.get('aspect') === 'off' ? 0 : 1;
    minibanaStage.watchSize(aspect);
    const helpSeen = minibanaHelp.seen();
    let script;
    try {
      script = await fetchScript(params);
    } catch (e) {
      say(`minibana: ${e.message}`);
      console.error(`minibana: ${e.message}`);
      return;
    }
    module = await Minibana({canvas, instantiateWasm});
    if (editing) {
      await openEditor(params);
      offline();
      return;
    }
    // A course the address asks for; where it cannot be had or is not a
    // course, the page says why and the original holes play.
    try {
      const asked = await minibanaCourses.asked(params);
      const problems = asked ? minibanaCourses.set(asked.bytes, asked.what) : '';
      if (problems) {
        say(`The course cannot be played; the original holes play instead. ${problems}`);
        console.error(`minibana: ${problems}`);
      }
    } catch (e) {
      say(`The course cannot be played (${e.message}); the original holes play instead.`);
      console.error(`minibana: ${e.message}`);
    }
    minibanaCourses.show();
    const fast = params.get('pace') === 'fast' ? 1 : 0;
    const ptr = passString(script);
    const language = passString(lang);
    const players = passString(minibanaPlayers.kept());
    const ok = module._mb_start(ptr, fast, aspect, language, players);
    module._free(language);
    module._free(players);
    if (ptr) module._free(ptr);
    // Whatever can wait comes after the first picture.
    canvas.focus();
    if (!ok) return;
    // The help opens by itself on the first visit, not over a demo, once
    // the first picture is on the screen: laying it out took as long again
    // as drawing that picture, on a slow processor.
    if (!params.has('keys') && !helpSeen && !storageRefused) {
      requestAnimationFrame(() => setTimeout(minibanaHelp.open));
    }
    minibanaScores.offerUndo();
    minibanaGamepad.attach(module, (answer) => minibanaStage.escAsked(answer === 1), () => minibanaStage.inputBy('pad'));
    offline();
  }

  // ?edit: the course editor, loaded only now; the game waits for a hole
  // to play (editor/editor.js).
  function openEditor(params) {
    return new Promise((resolve, reject) => {
      const script = Object.assign(document.createElement('script'), {src: 'editor/editor.js', onload: resolve});
      script.onerror = () => reject(new Error('the editor could not be loaded'));
      document.head.append(script);
    }).then(() => self.minibanaEditor.open(params));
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

  return {
    // For the page's parts.
    lang, get module() { return module; }, stored, store, openPanel, closePanel, pickFile, passString,
    // For library.js, demos and tests.
    say, refuseStorage, start, idle, snap, ended, gameTime,
    readScores: minibanaScores.read, writeScores: minibanaScores.write, course: minibanaCourses.course,
    practiceOver: (result) => self.minibanaEditor && self.minibanaEditor.practiceOver(result),
    phase: minibanaStage.phase, card: minibanaCard.show, inputBy: minibanaStage.inputBy, loudest: minibanaStage.loudest,
  };
})();

minibanaPage.start().catch((e) => {
  minibanaPage.say(`The game could not start: ${e.message}`);
  console.error(e);
});
