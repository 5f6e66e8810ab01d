// Gamepads in the page: the browser's Gamepad API, read at animation frames
// while a pad is connected, and not at all while none is. Each change of a
// button or of the left stick goes to the module (mb_pad_*), which makes the
// game's keys of them as the window does: the D-pad and the stick step the
// ring, A confirms, stops a gauge and goes on from the board, B is Esc
// asked twice, Start is Enter. A pad types no name.
'use strict';

const minibanaGamepad = (() => {
  // The standard layout's buttons, by the module's numbers: A (bottom),
  // B (right), Start, then the D-pad up, down, left, right.
  const kButtons = [0, 1, 9, 12, 13, 14, 15];
  const kB = 1;

  let module = null;
  let escAnswered = null;  // told what B did: 0 nothing, 1 asking, 2 Esc sent
  let played = null;  // told when a pad is played (the page's hints name its buttons)
  let frame = 0;  // the animation frame asked for, while polling
  const seen = new Map();  // pad index -> {buttons, x, y} as the module was last told

  function connected() {
    const pads = navigator.getGamepads ? Array.from(navigator.getGamepads()) : [];
    return pads.filter((p) => p && p.connected);
  }

  function poll() {
    frame = 0;
    const pads = connected();
    for (const index of [...seen.keys()]) {
      if (!pads.some((p) => p.index === index)) gone(index);
    }
    if (pads.length === 0) return;  // no pad: no polling
    for (const pad of pads) {
      const last = seen.get(pad.index) || {buttons: kButtons.map(() => false), x: 0, y: 0};
      seen.set(pad.index, last);
      kButtons.forEach((from, to) => {
        const down = Boolean(pad.buttons[from] && pad.buttons[from].pressed);
        if (down === last.buttons[to]) return;
        last.buttons[to] = down;
        if (down && played) played();
        const answer = module._mb_pad_button(to, down ? 1 : 0);
        if (to === kB && down && escAnswered) escAnswered(answer);
      });
      const x = pad.axes[0] || 0;
      const y = pad.axes[1] || 0;
      if (x !== last.x || y !== last.y) {
        last.x = x;
        last.y = y;
        if (Math.hypot(x, y) > 0.5 && played) played();
        module._mb_pad_stick(x, y);
      }
    }
    frame = requestAnimationFrame(poll);
  }

  function gone(index) {
    if (!seen.delete(index)) return;
    module._mb_pad_gone();
  }

  function start() {
    if (module && !frame) frame = requestAnimationFrame(poll);
  }

  // `m` is the started module; `onEsc` hears what each B did, `onPlay`
  // each press or push.
  function attach(m, onEsc, onPlay) {
    module = m;
    escAnswered = onEsc;
    played = onPlay;
    window.addEventListener('gamepadconnected', start);
    // A pad that goes is let go at once; the frames stop with the last.
    window.addEventListener('gamepaddisconnected', (e) => {
      if (e.gamepad) gone(e.gamepad.index);
    });
    if (connected().length > 0) start();
  }

  // Whether the page reads the pads now (for tests).
  function polling() {
    return frame !== 0;
  }

  return {attach, polling};
})();
