// The course editor (index.html?edit): nine holes drawn on the game's own
// grid. The editor module (editor/minibana-editor.js) draws each hole with
// the game's drawing code, turns the shapes drawn here into wall commands,
// reads course files and checks each hole as the game would; the shot
// finder runs in a worker (shots-worker.js). The game's module plays a hole
// on the page's stage. Everything drawn here is kept as a draft in the
// browser's storage at every change (drafts.js).
'use strict';

self.minibanaEditor = (() => {
  const kW = 640;
  const kH = 350;
  // The game's picture is 640 x 350 pixels shown at 4:3.
  const kShape = 3 / 4;
  // The playing area's walls stay within this (the checker's rule), and the
  // ball is 11 pixels square.
  const kArea = {x0: 24, y0: 10, x1: 612, y1: 341};
  const kBall = 11;
  const kThick = 12;
  const kZooms = [1, 1.5, 2, 3, 4, 6];
  // How long the editor waits after a change before it checks the hole.
  const kCheckAfter = 150;
  // A finger's half-width in CSS pixels, and a mouse's.
  const kFingerReach = 22;
  const kMouseReach = 4;
  const kMostUndo = 300;

  const $ = (id) => document.getElementById(id);
  let ed = null;  // the editor module's calls
  let lut = null;  // the palette as canvas pixels

  // --- the draft: {v, id, name, current, holes: [{walls: [{shape, paths}], fill, cup, start}]}
  let draft = null;
  let undos = [];
  let future = [];
  let selected = null;  // {kind: 'wall', i} | {kind: 'cup' | 'start' | 'fill'}
  let clipboard = null;
  let tool = 'select';
  let grid = 4;
  let zoom = 1;
  let fitWidth = 640;
  let reachKind = 'mouse';
  let outline = null;  // the points of an outline being drawn
  let drag = null;
  let problems = [];  // the current hole's, from the last check
  let checkTimer = 0;
  let saveTrouble = '';

  const hole = () => draft.holes[draft.current];
  const clone = (v) => JSON.parse(JSON.stringify(v));
  const snapshot = () => JSON.stringify({name: draft.name, holes: draft.holes, current: draft.current});

  // --- the module ------------------------------------------------------------------------------

  function loadScript(src) {
    return new Promise((resolve, reject) => {
      const s = Object.assign(document.createElement('script'), {src});
      s.onload = resolve;
      s.onerror = () => reject(new Error(`cannot load ${src}`));
      document.head.append(s);
    });
  }

  function wrap(m) {
    const withString = (s, f) => {
      const size = m.lengthBytesUTF8(s) + 1;
      const p = m._malloc(size);
      m.stringToUTF8(s, p, size);
      try {
        return f(p);
      } finally {
        m._free(p);
      }
    };
    const withBytes = (b, f) => {
      const p = m._malloc(b.length + 1);
      m.HEAPU8.set(b, p);
      try {
        return f(p, b.length);
      } finally {
        m._free(p);
      }
    };
    const json = (p) => JSON.parse(m.UTF8ToString(p));
    return {
      parse: (bytes) => withBytes(bytes, (p, n) => json(m._ed_parse(p, n))),
      check: (text) => withString(text, (p) => json(m._ed_check_hole(p))),
      draw: (text) => withString(text, (p) => {
        const at = m._ed_draw_hole(p);
        return at ? m.HEAPU8.slice(at, at + kW * kH) : null;
      }),
      palette: () => m.HEAPU8.slice(m._ed_palette(), m._ed_palette() + 48),
      shape: (s) => withString(JSON.stringify(s), (p) => json(m._ed_shape(p))),
      course: (bytes) => withBytes(bytes, (p, n) => json(m._ed_course(p, n))),
      practice: (text, hole) => withString(text, (p) => json(m._ed_practice(p, hole))),
      limit: () => m._ed_course_limit(),
    };
  }

  async function loadModule() {
    await loadScript('editor/minibana-editor.js');
    ed = wrap(await self.MinibanaEditor());
    const pal = ed.palette();
    lut = new Uint32Array(16);
    const bytes = new Uint8Array(lut.buffer);
    for (let i = 0; i < 16; ++i) bytes.set([pal[i * 3], pal[i * 3 + 1], pal[i * 3 + 2], 255], i * 4);
  }

  const encode = (text) => new TextEncoder().encode(text);

  // --- the hole as text ------------------------------------------------------------------------

  // The wall pixels of a path, as the game draws them: one box a command,
  // inclusive, for picking a wall and outlining it.
  function rectsOf(p) {
    const rects = [];
    let x = p.x;
    let y = p.y;
    for (const [, d, n] of p.commands.matchAll(/([UDLR])\s*(\d{3})/g)) {
      const L = Number(n);
      if (d === 'U') {
        rects.push([x + 1, y - L, x + 12, y]);
        y -= L + 1;
      } else if (d === 'D') {
        rects.push([x, y + 1, x + 11, y + L + 1]);
        y += L;
      } else if (d === 'L') {
        rects.push([x - L - 1, y + 1, x, y + 12]);
        x -= L + 1;
      } else {
        rects.push([x, y + 1, x + L, y + 12]);
        x += L + 1;
      }
    }
    return rects;
  }

  const wallRects = (w) => w.paths.flatMap(rectsOf);

  function bounds(rects) {
    if (!rects.length) return null;
    const b = [Infinity, Infinity, -Infinity, -Infinity];
    for (const r of rects) {
      b[0] = Math.min(b[0], r[0]);
      b[1] = Math.min(b[1], r[1]);
      b[2] = Math.max(b[2], r[2]);
      b[3] = Math.max(b[3], r[3]);
    }
    return b;
  }

  // The hole's lines, and what each line is: `parts[n - 1]` for line n.
  function holeText(h, number) {
    const lines = [`hole ${number}`];
    const parts = [{kind: 'hole'}];
    h.walls.forEach((w, i) => {
      for (const p of w.paths) {
        lines.push(`path ${p.x} ${p.y} ${p.commands}`);
        parts.push({kind: 'wall', i});
      }
    });
    for (const kind of ['fill', 'cup', 'start']) {
      if (!h[kind]) continue;
      lines.push(`${kind} ${h[kind].x} ${h[kind].y}`);
      parts.push({kind});
    }
    return {text: `${lines.join('\n')}\n`, parts};
  }

  const courseName = () => draft.name.trim() || 'My Course';
  const courseText = () =>
    `course ${courseName()}\n\n${draft.holes.map((h, i) => holeText(h, i + 1).text).join('\n')}`;

  // --- shapes ----------------------------------------------------------------------------------

  // A wall from a shape, or null where the module cannot make it.
  function shapedWall(shape) {
    const made = ed.shape(shape);
    if (!made.walls || !made.walls.length) return null;
    return {shape, paths: made.walls.map((w) => ({x: w.x, y: w.y, commands: w.commands}))};
  }

  function moved(shape, dx, dy) {
    if (shape.kind === 'outline') return {kind: 'outline', points: shape.points.map(([x, y]) => [x + dx, y + dy])};
    return {...shape, x0: shape.x0 + dx, y0: shape.y0 + dy, x1: shape.x1 + dx, y1: shape.y1 + dy};
  }

  // The handles of a box (its inside's corners), a bar (its ends) or an
  // outline (the middle of each run, which moves the run across itself), in
  // corner coordinates, each with the fields it moves.
  function handlesOf(w) {
    const s = w.shape;
    if (!s) return [];
    if (s.kind === 'outline') {
      return s.points.map(([x, y], i) => {
        const [nx, ny] = s.points[(i + 1) % s.points.length];
        return y === ny ? {x: (x + nx) / 2, y, run: i, fy: 'y'} : {x, y: (y + ny) / 2, run: i, fx: 'x'};
      });
    }
    if (s.kind === 'box') {
      return [[s.x0, s.y0, 'x0', 'y0'], [s.x1, s.y0, 'x1', 'y0'], [s.x0, s.y1, 'x0', 'y1'], [s.x1, s.y1, 'x1', 'y1']]
        .map(([x, y, fx, fy]) => ({x, y, fx, fy}));
    }
    // A post is moved, never stretched: its handles would hide it.
    if (s.x1 - s.x0 <= kThick && s.y1 - s.y0 <= kThick) return [];
    const mx = (s.x0 + s.x1) / 2;
    const my = (s.y0 + s.y1) / 2;
    const across = s.x1 - s.x0 >= s.y1 - s.y0;
    const upright = s.y1 - s.y0 >= s.x1 - s.x0;
    const hs = [];
    if (across) hs.push({x: s.x0, y: my, fx: 'x0'}, {x: s.x1, y: my, fx: 'x1'});
    if (upright) hs.push({x: mx, y: s.y0, fy: 'y0'}, {x: mx, y: s.y1, fy: 'y1'});
    return hs;
  }

  // A box or bar with one handle moved to (x, y): a bar keeps its thickness,
  // and lies the way it was lengthened.
  function resized(s, handle, x, y) {
    if (s.kind === 'outline') {
      // The run's two corners go across with it; the runs beside it stretch.
      const points = s.points.map((q) => [...q]);
      const ends = [handle.run, (handle.run + 1) % points.length];
      for (const i of ends) points[i][handle.fx ? 0 : 1] = handle.fx ? x : y;
      return {kind: 'outline', points};
    }
    const t = {...s};
    if (handle.fx) t[handle.fx] = x;
    if (handle.fy) t[handle.fy] = y;
    const least = kThick;
    if (t.x1 - t.x0 < least) {
      if (handle.fx === 'x0') t.x0 = t.x1 - least;
      else t.x1 = t.x0 + least;
    }
    if (t.y1 - t.y0 < least) {
      if (handle.fy === 'y0') t.y0 = t.y1 - least;
      else t.y1 = t.y0 + least;
    }
    if (s.kind === 'bar') {
      if (handle.fx) {
        t.y0 = Math.round((s.y0 + s.y1) / 2 - kThick / 2);
        t.y1 = t.y0 + kThick;
      } else {
        t.x0 = Math.round((s.x0 + s.x1) / 2 - kThick / 2);
        t.x1 = t.x0 + kThick;
      }
    }
    return t;
  }

  // A bar dragged from a to b: 12 thick, lying or upright by the drag.
  function barFrom(a, b) {
    if (Math.abs(b.x - a.x) >= Math.abs(b.y - a.y)) {
      const y0 = a.y - kThick / 2;
      return {kind: 'bar', x0: Math.min(a.x, b.x), y0, x1: Math.max(a.x, b.x, Math.min(a.x, b.x) + kThick), y1: y0 + kThick};
    }
    const x0 = a.x - kThick / 2;
    return {kind: 'bar', x0, y0: Math.min(a.y, b.y), x1: x0 + kThick, y1: Math.max(a.y, b.y, Math.min(a.y, b.y) + kThick)};
  }

  function insideOutline(points, x, y) {
    let inside = false;
    for (let i = 0, j = points.length - 1; i < points.length; j = i++) {
      const [xi, yi] = points[i];
      const [xj, yj] = points[j];
      if ((yi > y) !== (yj > y) && x < ((xj - xi) * (y - yi)) / (yj - yi) + xi) inside = !inside;
    }
    return inside;
  }

  // --- the fill seed ---------------------------------------------------------------------------

  function onWall(h, x, y) {
    return h.walls.some((w) => wallRects(w).some((r) => x >= r[0] && x <= r[2] && y >= r[1] && y <= r[3]));
  }

  const inArea = (p) => p.x >= kArea.x0 && p.x <= kArea.x1 && p.y >= kArea.y0 && p.y <= kArea.y1;

  // The seed goes where the player put it while it lies inside the area
  // and off the walls; else, by itself, at the ball's middle (the ball
  // starts on the fairway), else at the cup, else in a box or an outline.
  // Never elsewhere because the fairway leaks: the check says so where the
  // player looks for it, rather than the fill moving to another place.
  function placeFill(h) {
    if (h.fill && !h.fill.auto && inArea(h.fill) && !onWall(h, h.fill.x, h.fill.y)) return;
    const tries = [];
    if (h.start) tries.push({x: h.start.x + 5, y: h.start.y + 5});
    if (h.cup) tries.push({x: h.cup.x, y: h.cup.y});
    for (const w of h.walls) {
      const s = w.shape;
      if (s && s.kind === 'box') tries.push({x: Math.floor((s.x0 + s.x1) / 2), y: Math.floor((s.y0 + s.y1) / 2)});
      if (s && s.kind === 'outline') {
        const b = bounds(s.points.map(([x, y]) => [x, y, x, y]));
        for (const [fx, fy] of [[0.5, 0.5], [0.25, 0.25], [0.75, 0.75], [0.25, 0.75], [0.75, 0.25]]) {
          const x = Math.floor(b[0] + (b[2] - b[0]) * fx) + 0.5;
          const y = Math.floor(b[1] + (b[3] - b[1]) * fy) + 0.5;
          if (insideOutline(s.points, x, y)) tries.push({x: x - 0.5, y: y - 0.5});
        }
      }
    }
    const p = tries.find((q) => inArea(q) && !onWall(h, q.x, q.y));
    h.fill = p ? {x: p.x, y: p.y, auto: true} : null;
  }

  // --- changes, undo, the draft kept -----------------------------------------------------------

  // Every change of the draft goes through here: one step of undo.
  function change(edit) {
    const before = snapshot();
    edit();
    settle(before);
  }

  function settle(before) {
    placeFill(hole());
    if (snapshot() === before) {
      render();
      return;
    }
    undos.push(before);
    if (undos.length > kMostUndo) undos.shift();
    future = [];
    changed();
  }

  function changed() {
    keep();
    render();
    showText();
    showName();
    updateStrip();
    scheduleCheck();
  }

  function restore(text) {
    const s = JSON.parse(text);
    Object.assign(draft, s);
    if (selected && selected.kind === 'wall' && !hole().walls[selected.i]) selected = null;
    outline = null;
    changed();
  }

  function undo() {
    if (!undos.length) return;
    future.push(snapshot());
    restore(undos.pop());
  }

  function redo() {
    if (!future.length) return;
    undos.push(snapshot());
    restore(future.pop());
  }

  function keep() {
    const trouble = minibanaDrafts.save(draft);
    if (trouble !== saveTrouble) {
      saveTrouble = trouble;
      $('ed-storage').hidden = !trouble;
      $('ed-storage').textContent = trouble ? `Your draft is not being kept: ${trouble}. Save the course file to keep your work.` : '';
    }
  }

  // --- messages --------------------------------------------------------------------------------

  let sayTimer = 0;
  function say(text, lasting = false) {
    clearTimeout(sayTimer);
    $('ed-said').textContent = text;
    if (!lasting && text) sayTimer = setTimeout(() => ($('ed-said').textContent = ''), 12000);
  }

  // --- drawing ---------------------------------------------------------------------------------

  function paint(canvas, text) {
    const ctx = canvas.getContext('2d');
    const pixels = text ? ed.draw(text) : null;
    const image = ctx.createImageData(kW, kH);
    const out = new Uint32Array(image.data.buffer);
    if (pixels) for (let i = 0; i < out.length; ++i) out[i] = lut[pixels[i] & 15];
    else out.fill(lut[0]);
    ctx.putImageData(image, 0, 0);
  }

  // CSS pixels to the game's, across and down.
  function perCss() {
    const r = $('ed-canvas').getBoundingClientRect();
    return {x: kW / (r.width || kW), y: kH / (r.height || kH)};
  }

  function render() {
    const h = hole();
    paint($('ed-canvas'), holeText(h, draft.current + 1).text);
    drawOverlay();
    showTools();
  }

  function drawOverlay() {
    if (!draft) return;
    const h = hole();
    const k = perCss();
    const reach = reachKind === 'touch' ? kFingerReach + 2 : 6;
    const parts = [];
    const box = (x0, y0, x1, y1, cls) =>
      `<rect class="${cls}" x="${x0}" y="${y0}" width="${Math.max(0, x1 - x0)}" height="${Math.max(0, y1 - y0)}"/>`;
    // The check's marks, numbered as in the list, at least a finger's size.
    problems.forEach((p, n) => {
      if (!p.mark) return;
      const grow = (size, per) => Math.max(0, (28 * per - size) / 2);
      const gx = grow(p.mark.w, k.x);
      const gy = grow(p.mark.h, k.y);
      const x0 = p.mark.x - gx - 2 * k.x;
      const y0 = p.mark.y - gy - 2 * k.y;
      parts.push(`<g class="mark${p.warning ? ' warning' : ''}" data-problem="${n}">${box(x0, y0, p.mark.x + p.mark.w + gx + 2 * k.x, p.mark.y + p.mark.h + gy + 2 * k.y, 'mark-box')}` +
                 `<text transform="translate(${x0} ${y0 - 2 * k.y}) scale(${k.x / k.y} 1)" font-size="${15 * k.y}">${n + 1}</text></g>`);
    });
    // The selection's outline and its handles.
    if (selected && selected.kind === 'wall' && h.walls[selected.i]) {
      const w = h.walls[selected.i];
      const b = bounds(wallRects(w));
      if (b) parts.push(box(b[0] - k.x, b[1] - k.y, b[2] + 1 + k.x, b[3] + 1 + k.y, 'selection'));
      for (const hd of handlesOf(w)) {
        parts.push(`<ellipse class="handle" cx="${hd.x}" cy="${hd.y}" rx="${reach * k.x}" ry="${reach * k.y}"/>`);
      }
    }
    // The markers: the start (the ball's square), the cup, the fill's seed.
    if (h.start) {
      parts.push(`<rect class="marker start${isSel('start')}" x="${h.start.x}" y="${h.start.y}" width="${kBall}" height="${kBall}"/>`);
    }
    if (h.cup) parts.push(`<ellipse class="marker cup${isSel('cup')}" cx="${h.cup.x + 0.5}" cy="${h.cup.y + 0.5}" rx="9" ry="9"/>`);
    if (h.fill) {
      parts.push(`<ellipse class="marker fill${isSel('fill')}" cx="${h.fill.x + 0.5}" cy="${h.fill.y + 0.5}" rx="${4 * k.x}" ry="${4 * k.y}"/>`);
    }
    if (outline) {
      parts.push(`<polyline class="drawing" points="${outline.map(([x, y]) => `${x},${y}`).join(' ')}"/>`);
      const [fx, fy] = outline[0];
      parts.push(`<ellipse class="handle" cx="${fx}" cy="${fy}" rx="${reach * k.x}" ry="${reach * k.y}"/>`);
    }
    if (drag && drag.preview) {
      const s = drag.preview;
      parts.push(box(s.x0, s.y0, s.x1, s.y1, 'drawing'));
    }
    $('ed-overlay').innerHTML = parts.join('');
  }

  const isSel = (kind) => (selected && selected.kind === kind ? ' selected' : '');

  // --- zoom ------------------------------------------------------------------------------------

  function layoutBoard(keepCentre = true) {
    const frame = $('ed-frame');
    const board = $('ed-board');
    const fw = frame.clientWidth;
    const fh = frame.clientHeight;
    if (!fw || !fh) return;
    const centre = keepCentre && board.offsetWidth ?
      [(frame.scrollLeft + fw / 2) / board.offsetWidth, (frame.scrollTop + fh / 2) / board.offsetHeight] : [0.5, 0.5];
    fitWidth = Math.max(160, Math.min(fw, fh / kShape));
    const w = Math.round(fitWidth * zoom);
    board.style.width = `${w}px`;
    board.style.height = `${Math.round(w * kShape)}px`;
    frame.scrollLeft = centre[0] * w - fw / 2;
    frame.scrollTop = centre[1] * w * kShape - fh / 2;
    drawOverlay();
  }

  function setZoom(z, at) {
    zoom = Math.min(kZooms.at(-1), Math.max(1, z));
    layoutBoard(!at);
    if (at) lookAt(at);
    showTools();
  }

  // Scrolls the frame so that the point (game pixels) is in its middle.
  function lookAt(p) {
    const frame = $('ed-frame');
    const board = $('ed-board');
    frame.scrollLeft = (p.x / kW) * board.offsetWidth - frame.clientWidth / 2;
    frame.scrollTop = (p.y / kH) * board.offsetHeight - frame.clientHeight / 2;
  }

  // --- the pointer -----------------------------------------------------------------------------

  function gamePoint(e) {
    const r = $('ed-canvas').getBoundingClientRect();
    return {x: ((e.clientX - r.left) * kW) / r.width, y: ((e.clientY - r.top) * kH) / r.height};
  }

  const snap = (v) => Math.round(v / grid) * grid;
  const snapped = (p) => ({x: snap(p.x), y: snap(p.y)});

  // The reach of the pointer in game pixels, across and down.
  function reachOf() {
    const k = perCss();
    const r = reachKind === 'touch' ? kFingerReach : kMouseReach;
    return {x: r * k.x, y: r * k.y};
  }

  const near = (p, q, r) => Math.abs(p.x - q.x) <= r.x && Math.abs(p.y - q.y) <= r.y;

  // What lies under the pointer in the select tool: a handle of the
  // selection, a marker, then a wall (the last drawn first).
  function pick(p) {
    const h = hole();
    const r = reachOf();
    if (selected && selected.kind === 'wall' && h.walls[selected.i]) {
      const hd = handlesOf(h.walls[selected.i]).find((q) => near(p, q, r));
      if (hd) return {kind: 'handle', handle: hd};
    }
    const markers = [];
    if (h.cup) markers.push({kind: 'cup', at: {x: h.cup.x + 0.5, y: h.cup.y + 0.5}, size: 9});
    if (h.start) markers.push({kind: 'start', at: {x: h.start.x + 5.5, y: h.start.y + 5.5}, size: 6});
    if (h.fill) markers.push({kind: 'fill', at: {x: h.fill.x + 0.5, y: h.fill.y + 0.5}, size: 3});
    let best = null;
    for (const m of markers) {
      const d = Math.max(Math.abs(p.x - m.at.x) - m.size, 0) / r.x + Math.max(Math.abs(p.y - m.at.y) - m.size, 0) / r.y;
      if (d <= 1 && (!best || d < best.d)) best = {...m, d};
    }
    if (best) return {kind: best.kind};
    // The wall nearest the pointer within its reach; of walls under it, the
    // last drawn.
    let wall = null;
    for (let i = h.walls.length - 1; i >= 0; --i) {
      for (const b of wallRects(h.walls[i])) {
        const dx = Math.max(b[0] - p.x, p.x - (b[2] + 1), 0) / r.x;
        const dy = Math.max(b[1] - p.y, p.y - (b[3] + 1), 0) / r.y;
        const d = Math.max(dx, dy);
        if (d <= 1 && (!wall || d < wall.d)) wall = {i, d};
      }
    }
    return wall && {kind: 'wall', i: wall.i};
  }

  const pointers = new Map();

  function pointerDown(e) {
    if (e.button !== 0 && e.pointerType === 'mouse') return;
    reachKind = e.pointerType === 'touch' ? 'touch' : 'mouse';
    // A mouse's drag selects no text; a finger's (touch-action: none) needs
    // nothing, and its taps elsewhere must stay clicks.
    if (e.pointerType !== 'touch') e.preventDefault();
    $('ed-board').setPointerCapture(e.pointerId);
    pointers.set(e.pointerId, {x: e.clientX, y: e.clientY});
    // Two fingers pan the hole, whatever the tool.
    if (pointers.size === 2) {
      if (drag && drag.before) restore(drag.before);
      drag = {kind: 'pan', from: centreOf(), scroll: [$('ed-frame').scrollLeft, $('ed-frame').scrollTop]};
      return;
    }
    if (pointers.size > 2) return;
    const p = gamePoint(e);
    const at = snapped(p);
    const h = hole();
    drag = null;
    if (tool === 'select') {
      const got = pick(p);
      if (!got) {
        selected = null;
        drag = {kind: 'pan', from: centreOf(), scroll: [$('ed-frame').scrollLeft, $('ed-frame').scrollTop]};
      } else if (got.kind === 'handle') {
        drag = {kind: 'handle', handle: got.handle, i: selected.i, shape: h.walls[selected.i].shape, before: snapshot()};
      } else if (got.kind === 'wall') {
        selected = {kind: 'wall', i: got.i};
        drag = {kind: 'move', i: got.i, wall: clone(h.walls[got.i]), p0: p, before: snapshot()};
      } else {
        selected = {kind: got.kind};
        drag = {kind: 'marker', which: got.kind, p0: p, was: {...h[got.kind]}, before: snapshot()};
      }
      showTools();
    } else if (tool === 'box' || tool === 'bar') {
      drag = {kind: 'draw', a: at};
    } else if (tool === 'outline') {
      drag = {kind: 'tap'};
    } else {
      drag = {kind: 'tap'};
    }
    render();
  }

  function centreOf() {
    const all = [...pointers.values()];
    return {x: all.reduce((s, q) => s + q.x, 0) / all.length, y: all.reduce((s, q) => s + q.y, 0) / all.length};
  }

  function pointerMove(e) {
    if (!pointers.has(e.pointerId)) return;
    pointers.set(e.pointerId, {x: e.clientX, y: e.clientY});
    if (!drag) return;
    const p = gamePoint(e);
    const h = hole();
    if (drag.kind === 'pan') {
      const c = centreOf();
      $('ed-frame').scrollLeft = drag.scroll[0] - (c.x - drag.from.x);
      $('ed-frame').scrollTop = drag.scroll[1] - (c.y - drag.from.y);
      return;
    }
    if (drag.kind === 'move') {
      const dx = snap(p.x - drag.p0.x);
      const dy = snap(p.y - drag.p0.y);
      const w = drag.wall;
      const now = w.shape ? shapedWall(moved(w.shape, dx, dy)) :
        {shape: null, paths: w.paths.map((q) => ({...q, x: q.x + dx, y: q.y + dy}))};
      if (now) h.walls[drag.i] = now;
    } else if (drag.kind === 'handle') {
      const at = snapped(p);
      const now = shapedWall(resized(drag.shape, drag.handle, at.x, at.y));
      if (now) h.walls[drag.i] = now;
    } else if (drag.kind === 'marker') {
      const dx = snap(p.x - drag.p0.x);
      const dy = snap(p.y - drag.p0.y);
      h[drag.which] = {x: drag.was.x + dx, y: drag.was.y + dy};
      if (drag.which === 'fill') h.fill.auto = false;
    } else if (drag.kind === 'draw') {
      const b = snapped(p);
      drag.preview = tool === 'bar' ? barFrom(drag.a, b) :
        {kind: 'box', x0: Math.min(drag.a.x, b.x), y0: Math.min(drag.a.y, b.y), x1: Math.max(drag.a.x, b.x), y1: Math.max(drag.a.y, b.y)};
      drawOverlay();
      return;
    } else {
      return;
    }
    render();
  }

  function pointerUp(e) {
    if (!pointers.has(e.pointerId)) return;
    pointers.delete(e.pointerId);
    const d = drag;
    if (!d || pointers.size) return;
    drag = null;
    if (e.type === 'pointercancel') {
      if (d.before) restore(d.before);
      render();
      return;
    }
    const p = gamePoint(e);
    const at = snapped(p);
    if (d.before) {
      settle(d.before);
      showTools();
      return;
    }
    if (d.kind === 'draw') {
      const s = d.preview;
      if (!s || s.x1 - s.x0 < kThick || s.y1 - s.y0 < kThick) {
        say(tool === 'box' ? 'Drag across the fairway\'s inside to make a box.' : 'Drag along the bar to make it.');
        render();
        return;
      }
      addWall(s);
    } else if (d.kind === 'tap') {
      tapWith(at);
    }
  }

  function addWall(shape) {
    const w = shapedWall(shape);
    if (!w) {
      say(`That ${shape.kind} cannot be made: ${ed.shape(shape).error || 'no walls'}.`);
      render();
      return;
    }
    change(() => {
      hole().walls.push(w);
      selected = {kind: 'wall', i: hole().walls.length - 1};
    });
    showTools();
  }

  function tapWith(at) {
    if (tool === 'post') {
      addWall({kind: 'bar', x0: at.x - 6, y0: at.y - 6, x1: at.x + 6, y1: at.y + 6});
    } else if (tool === 'cup') {
      change(() => (hole().cup = {x: at.x, y: at.y}));
    } else if (tool === 'start') {
      change(() => (hole().start = {x: at.x - 5, y: at.y - 5}));
    } else if (tool === 'outline') {
      outlineTap(at);
    }
  }

  // An outline's corners go in straight runs: each shares x or y with the
  // one before, whichever is nearer. A tap on the first closes it.
  function outlineTap(at) {
    if (!outline) {
      outline = [[at.x, at.y]];
      showTools();
      render();
      return;
    }
    const [lx, ly] = outline.at(-1);
    const r = reachOf();
    if (outline.length >= 3 && near(at, {x: outline[0][0], y: outline[0][1]}, r)) {
      closeOutline();
      return;
    }
    const q = Math.abs(at.x - lx) >= Math.abs(at.y - ly) ? [at.x, ly] : [lx, at.y];
    if (q[0] === lx && q[1] === ly) return;
    // A run on in the same direction moves the last corner instead.
    if (outline.length >= 2) {
      const [px, py] = outline.at(-2);
      if ((px === lx && q[0] === lx) || (py === ly && q[1] === ly)) outline.pop();
    }
    outline.push(q);
    render();
  }

  function closeOutline() {
    const points = outline;
    outline = null;
    if (!points || points.length < 3) {
      render();
      showTools();
      return;
    }
    const [fx, fy] = points[0];
    const [lx, ly] = points.at(-1);
    if (fx !== lx && fy !== ly) {
      // Back to the first corner by a turn that keeps the runs straight.
      const [px, py] = points.at(-2);
      points.push(py === ly ? [lx, fy] : [fx, ly]);
    }
    // Corners that lie on a straight run are no corners.
    const clean = points.filter((q, i) => {
      const a = points[(i + points.length - 1) % points.length];
      const b = points[(i + 1) % points.length];
      return !((a[0] === q[0] && q[0] === b[0]) || (a[1] === q[1] && q[1] === b[1]));
    });
    showTools();
    if (clean.length < 4) {
      say('An outline needs at least four corners.');
      render();
      return;
    }
    addWall({kind: 'outline', points: clean});
  }

  // --- what the buttons do ---------------------------------------------------------------------

  function setTool(t) {
    if (outline && t !== 'outline') closeOutline();
    tool = t;
    if (t !== 'select') selected = null;
    showTools();
    render();
  }

  function removeSelected() {
    if (!selected) return;
    if (selected.kind === 'wall') {
      const i = selected.i;
      selected = null;
      change(() => hole().walls.splice(i, 1));
    } else if (selected.kind === 'fill') {
      change(() => (hole().fill = null));
    } else {
      const kind = selected.kind;
      selected = null;
      change(() => (hole()[kind] = null));
    }
    showTools();
  }

  function copySelected() {
    if (selected && selected.kind === 'wall') {
      clipboard = clone(hole().walls[selected.i]);
      say('The wall is copied.');
      showTools();
    }
  }

  function paste() {
    if (!clipboard) return;
    const step = 4 * grid;
    const w = clipboard.shape ? shapedWall(moved(clipboard.shape, step, step)) :
      {shape: null, paths: clipboard.paths.map((q) => ({...q, x: q.x + step, y: q.y + step}))};
    if (!w) return;
    clipboard = clone(w);
    change(() => {
      hole().walls.push(w);
      selected = {kind: 'wall', i: hole().walls.length - 1};
    });
    showTools();
  }

  function duplicate() {
    copySelected();
    paste();
  }

  // --- the check -------------------------------------------------------------------------------

  function scheduleCheck() {
    clearTimeout(checkTimer);
    checkTimer = setTimeout(checkNow, kCheckAfter);
  }

  function checkNow() {
    clearTimeout(checkTimer);
    const {text} = holeText(hole(), draft.current + 1);
    problems = ed.check(text).problems;
    const list = $('ed-problems');
    list.replaceChildren(...problems.map((p, n) => {
      const b = Object.assign(document.createElement('button'), {type: 'button'});
      b.append(Object.assign(document.createElement('b'), {textContent: `${n + 1}`}), ` ${p.what}`);
      b.classList.toggle('warning', !!p.warning);
      b.addEventListener('click', () => showProblem(p));
      const li = document.createElement('li');
      li.append(b);
      return li;
    }));
    $('ed-fine').hidden = problems.length > 0;
    $('ed-board').dataset.checked = String(problems.length);
    drawOverlay();
    showVerdict();
  }

  // A problem's part selected and its mark in sight.
  function showProblem(p) {
    const {parts} = holeText(hole(), draft.current + 1);
    const part = parts[p.line - 1];
    if (part && part.kind !== 'hole') {
      setTool('select');
      selected = part.kind === 'wall' ? {kind: 'wall', i: part.i} : {kind: part.kind};
      showTools();
    }
    if (p.mark) setZoom(Math.max(zoom, 3), {x: p.mark.x + p.mark.w / 2, y: p.mark.y + p.mark.h / 2});
    render();
  }

  // --- the text of the hole ------------------------------------------------------------------

  function showText() {
    const area = $('ed-text');
    if (document.activeElement === area) return;
    area.value = holeText(hole(), draft.current + 1).text.split('\n').slice(1).join('\n');
    $('ed-text-problems').textContent = '';
  }

  // The text as edited, applied where it reads as a hole: the walls whose
  // lines are unchanged stay as they were (shapes stay shapes).
  function textEdited() {
    const area = $('ed-text');
    const number = draft.current + 1;
    const bytes = encode(`hole ${number}\n${area.value}`);
    const read = ed.parse(bytes);
    const trouble = faults(read, bytes);
    if (trouble.length || read.holes.length !== 1) {
      $('ed-text-problems').textContent = (trouble.length ? trouble : [{line: 1, what: 'the lines hold no hole'}])
        .map((p) => `line ${Math.max(1, p.line - 1)}: ${p.what}`).join('\n');
      return;
    }
    $('ed-text-problems').textContent = '';
    const got = read.holes[0];
    const old = hole().walls;
    const used = new Set();
    const walls = [];
    const same = (a, b) => a.x === b.x && a.y === b.y && a.commands.replace(/\s/g, '') === b.commands.replace(/\s/g, '');
    for (let i = 0; i < got.walls.length;) {
      const k = old.findIndex((w, j) => !used.has(j) && w.paths.length && w.paths.every((p, n) => got.walls[i + n] && same(p, got.walls[i + n])));
      if (k >= 0) {
        used.add(k);
        walls.push(old[k]);
        i += old[k].paths.length;
      } else {
        const w = got.walls[i];
        walls.push({shape: w.shape || null, paths: [{x: w.x, y: w.y, commands: w.commands}]});
        ++i;
      }
    }
    const fill = got.fill ? {x: got.fill.x, y: got.fill.y, auto: !!(hole().fill && hole().fill.auto &&
      hole().fill.x === got.fill.x && hole().fill.y === got.fill.y)} : null;
    change(() => Object.assign(hole(), {walls, fill, cup: got.cup, start: got.start}));
  }

  // --- the page's parts ------------------------------------------------------------------------

  function showTools() {
    for (const b of document.querySelectorAll('#ed-tools [data-tool]')) b.setAttribute('aria-pressed', String(b.dataset.tool === tool));
    $('ed-done').hidden = tool !== 'outline';
    $('ed-done').disabled = !outline || outline.length < 3;
    $('ed-undo').disabled = !undos.length;
    $('ed-redo').disabled = !future.length;
    const wall = selected && selected.kind === 'wall';
    $('ed-delete').disabled = !selected;
    $('ed-copy').disabled = !wall;
    $('ed-duplicate').disabled = !wall;
    $('ed-paste').disabled = !clipboard;
    $('ed-grid').textContent = `Grid ${grid} px`;
    $('ed-grid').setAttribute('aria-pressed', String(grid === 1));
    $('ed-zoom-out').disabled = zoom <= 1;
    $('ed-zoom-in').disabled = zoom >= kZooms.at(-1);
  }

  function showName() {
    const field = $('ed-name');
    if (document.activeElement !== field) field.value = draft.name;
    $('ed-hole-title').textContent = `Hole ${draft.current + 1} of ${draft.holes.length}`;
  }

  // --- the strip of holes and their verdicts ---------------------------------------------------

  // The shot finder's verdicts by hole text; the worker works on one hole
  // at a time, and one whose text has changed meanwhile is given up.
  const verdicts = new Map();
  let worker = null;
  let working = null;  // the text it works on

  function stripTexts() {
    return draft.holes.map((h, i) => holeText(h, i + 1).text);
  }

  function verdictOf(text) {
    if (verdicts.has(text)) {
      const n = verdicts.get(text);
      return n === null ? 'no way found' : `holed in ${n}`;
    }
    const fault = ed.check(text).problems.some((p) => !p.warning);
    return fault ? 'fix the hole first' : 'looking…';
  }

  let stripTimer = 0;

  function updateStrip() {
    clearTimeout(stripTimer);
    stripTimer = setTimeout(stripNow, 50);
  }

  // A button of the strip, made once and kept: one taken away while the
  // mouse drags it would end the drag.
  function stripButton() {
    const b = Object.assign(document.createElement('button'), {type: 'button', draggable: true});
    b.append(Object.assign(document.createElement('canvas'), {width: kW, height: kH}),
             Object.assign(document.createElement('span'), {className: 'number'}),
             Object.assign(document.createElement('span'), {className: 'verdict'}));
    const at = () => Number(b.dataset.hole) - 1;
    b.addEventListener('click', () => goTo(at()));
    b.addEventListener('dragstart', (e) => {
      e.dataTransfer.setData('text/x-hole', String(at()));
      e.dataTransfer.effectAllowed = 'move';
    });
    b.addEventListener('dragover', (e) => e.preventDefault());
    b.addEventListener('drop', (e) => {
      e.preventDefault();
      const from = Number(e.dataTransfer.getData('text/x-hole'));
      if (Number.isInteger(from) && draft.holes[from] && from !== at()) moveHole(from, at());
    });
    const li = document.createElement('li');
    li.append(b);
    return li;
  }

  function stripNow() {
    const texts = stripTexts();
    const list = $('ed-holes');
    while (list.children.length < texts.length) list.append(stripButton());
    while (list.children.length > texts.length) list.lastElementChild.remove();
    texts.forEach((text, i) => {
      const b = list.children[i].firstElementChild;
      b.dataset.hole = String(i + 1);
      if (i === draft.current) b.setAttribute('aria-current', 'true');
      else b.removeAttribute('aria-current');
      const c = b.querySelector('canvas');
      if (c.dataset.text !== text) {
        paint(c, text);
        c.dataset.text = text;
      }
      b.querySelector('.number').textContent = `${i + 1}`;
      b.querySelector('.verdict').textContent = verdictOf(text);
    });
    const full = draft.holes.length >= 9;
    $('ed-add').disabled = full;
    $('ed-copy-hole').disabled = full;
    $('ed-delete-hole').disabled = draft.holes.length <= 1;
    $('ed-left').disabled = draft.current === 0;
    $('ed-right').disabled = draft.current === draft.holes.length - 1;
    seek(texts);
    showVerdict();
  }

  function showVerdict() {
    $('ed-verdict').textContent = `Shot finder: ${verdictOf(holeText(hole(), draft.current + 1).text)}`;
  }

  // The next hole without a verdict goes to the worker, the current hole
  // first; a search for a text no hole has any more is stopped.
  function seek(texts) {
    if (working !== null && !texts.includes(working.text)) {
      worker.terminate();
      worker = null;
      working = null;
    }
    if (working) return;
    const order = [draft.current, ...texts.keys()];
    const i = order.find((n) => !verdicts.has(texts[n]) && verdictOf(texts[n]) === 'looking…');
    if (i === undefined) return;
    if (!worker) {
      worker = new Worker('editor/shots-worker.js');
      worker.onmessage = (e) => {
        verdicts.set(e.data.text, e.data.strokes);
        working = null;
        stripNow();
      };
      worker.onerror = (e) => {
        e.preventDefault();
        if (working) verdicts.set(working.text, null);
        working = null;
        worker.terminate();
        worker = null;
      };
    }
    working = {text: texts[i]};
    worker.postMessage({text: texts[i], hole: i + 1});
  }

  function goTo(i) {
    if (i === draft.current || !draft.holes[i]) return;
    if (outline) closeOutline();
    selected = null;
    problems = [];
    draft.current = i;
    keep();
    render();
    showText();
    showName();
    showVerdict();
    updateStrip();
    scheduleCheck();
  }

  function moveHole(from, to) {
    change(() => {
      const [h] = draft.holes.splice(from, 1);
      draft.holes.splice(to, 0, h);
      draft.current = to;
    });
  }

  function addHole(h) {
    if (draft.holes.length >= 9) return;
    selected = null;
    change(() => {
      draft.holes.splice(draft.current + 1, 0, h);
      draft.current += 1;
    });
  }

  const blankHole = () => ({walls: [], fill: null, cup: null, start: null});

  // The templates, made of the editor's own shapes.
  const kTemplates = [
    {name: 'Straight lane', shapes: [{kind: 'box', x0: 361, y0: 22, x1: 501, y1: 310}], cup: {x: 430, y: 60}, start: {x: 425, y: 280}},
    {name: 'Dogleg', shapes: [{kind: 'outline', points: [[300, 40], [560, 40], [560, 300], [480, 300], [480, 120], [300, 120]]}],
     cup: {x: 340, y: 80}, start: {x: 514, y: 270}},
    {name: 'Posts', shapes: [{kind: 'box', x0: 300, y0: 40, x1: 580, y1: 300}, {kind: 'bar', x0: 360, y0: 120, x1: 372, y1: 132},
                             {kind: 'bar', x0: 440, y0: 160, x1: 452, y1: 172}, {kind: 'bar', x0: 510, y0: 120, x1: 522, y1: 132}],
     cup: {x: 440, y: 80}, start: {x: 436, y: 260}},
  ];

  function fromTemplate(t) {
    const walls = t.shapes.map(shapedWall).filter(Boolean);
    return {walls, fill: null, cup: {...t.cup}, start: {...t.start}};
  }

  // A hole as ed_parse reads it, as the editor keeps it.
  function fromParsed(h) {
    return {
      walls: h.walls.map((w) => ({shape: w.shape || null, paths: [{x: w.x, y: w.y, commands: w.commands}]})),
      fill: h.fill ? {x: h.fill.x, y: h.fill.y, auto: false} : null,
      cup: h.cup ? {x: h.cup.x, y: h.cup.y} : null,
      start: h.start ? {x: h.start.x, y: h.start.y} : null,
    };
  }

  // --- adding a hole: blank, a template, or any hole of a site's course ------------------------

  async function openAdd() {
    const panel = $('ed-add-panel');
    const templates = $('ed-templates');
    templates.replaceChildren(...[{name: 'Blank', make: blankHole}, ...kTemplates.map((t) => ({name: t.name, make: () => fromTemplate(t)}))]
      .map((t) => {
        const b = Object.assign(document.createElement('button'), {type: 'button', textContent: t.name});
        b.addEventListener('click', () => {
          panel.close();
          addHole(t.make());
        });
        return b;
      }));
    panel.showModal();
    const pick = $('ed-course-pick');
    if (pick.options.length) return;
    try {
      const response = await fetch('courses/index.json');
      const list = response.ok ? await response.json() : [];
      pick.replaceChildren(new Option('A course…', ''), ...list.map((c) => new Option(c.name, c.id)));
    } catch (e) {
      pick.replaceChildren(new Option('No course could be listed', ''));
    }
  }

  async function showCourseHoles() {
    const id = $('ed-course-pick').value;
    const out = $('ed-course-holes');
    out.replaceChildren();
    if (!/^[A-Za-z0-9_-]{1,64}$/.test(id)) return;
    try {
      const response = await fetch(`courses/${id}.course`);
      if (!response.ok) throw new Error(`${response.status} ${response.statusText}`);
      const read = ed.parse(new Uint8Array(await response.arrayBuffer()));
      out.replaceChildren(...read.holes.map((h, i) => {
        const b = Object.assign(document.createElement('button'), {type: 'button'});
        b.dataset.hole = String(i + 1);
        const c = Object.assign(document.createElement('canvas'), {width: kW, height: kH});
        paint(c, holeText(fromParsed(h), i + 1).text);
        b.append(c, Object.assign(document.createElement('span'), {className: 'number', textContent: `${i + 1}`}));
        b.addEventListener('click', () => {
          $('ed-add-panel').close();
          addHole(fromParsed(h));
        });
        return b;
      }));
    } catch (e) {
      out.textContent = `The course could not be read: ${e.message}`;
    }
  }

  // --- drafts ----------------------------------------------------------------------------------

  function newDraft(name, holes) {
    return {v: minibanaDrafts.kVersion, id: minibanaDrafts.newId(), name: name.slice(0, 40), holes, current: 0, at: Date.now()};
  }

  // Takes a draft up for editing: the undo starts afresh.
  function take(d) {
    draft = d;
    undos = [];
    future = [];
    selected = null;
    outline = null;
    problems = [];
    draft.holes.forEach(placeFill);
    zoom = 1;
    layoutBoard(false);
    changed();
  }

  function openDrafts() {
    const problemsSaid = [];
    const all = minibanaDrafts.all(problemsSaid);
    if (problemsSaid.length) say(problemsSaid.join(' '), true);
    $('ed-draft-list').replaceChildren(...all.map((d) => {
      const li = document.createElement('li');
      const open = Object.assign(document.createElement('button'), {type: 'button', className: 'open'});
      open.append(Object.assign(document.createElement('b'), {textContent: d.name || 'Untitled'}),
                  ` ${d.holes} ${d.holes === 1 ? 'hole' : 'holes'}, ${new Date(d.at).toLocaleString()}`);
      if (d.id === draft.id) open.setAttribute('aria-current', 'true');
      open.addEventListener('click', () => {
        const got = minibanaDrafts.load(d.id, problemsSaid);
        $('ed-drafts-panel').close();
        if (got) take(got);
        else say(problemsSaid.join(' '), true);
      });
      const remove = Object.assign(document.createElement('button'), {type: 'button', textContent: 'Delete'});
      remove.disabled = d.id === draft.id;
      // Twice: a draft deleted is gone.
      remove.addEventListener('click', () => {
        if (remove.dataset.sure !== 'yes') {
          remove.dataset.sure = 'yes';
          remove.textContent = 'Delete for good';
          return;
        }
        minibanaDrafts.remove(d.id);
        li.remove();
      });
      li.append(open, remove);
      return li;
    }));
    $('ed-drafts-panel').showModal();
  }

  // --- files and links -------------------------------------------------------------------------

  // The problems of what ed_parse read that are faults of the text itself
  // (not text, a word it does not know, a number that is none, ...). A hole
  // still without its walls, fill, cup or start is told at its `hole` line:
  // the editor takes such a hole, as it makes them itself.
  function faults(read, bytes) {
    const lines = new TextDecoder().decode(bytes).split('\n');
    const holeLines = [];
    lines.forEach((l, i) => /^\uFEFF?\s*hole\s/.test(l) && holeLines.push(i + 1));
    return read.problems.filter((p) => {
      if (p.warning) return false;
      const k = holeLines.indexOf(p.line);
      const h = k >= 0 && read.holes[k];
      return !(h && (!h.walls.length || !h.fill || !h.cup || !h.start));
    });
  }

  // A course file's bytes as a new draft, or its problems said and nothing
  // changed.
  function openBytes(bytes, what, fallbackName) {
    if (bytes.length > ed.limit()) {
      say(`${what}: a course file holds at most ${ed.limit()} bytes; this one has ${bytes.length}. Nothing was opened.`, true);
      return false;
    }
    let read;
    try {
      read = ed.parse(bytes);
    } catch (e) {
      say(`${what} cannot be read: ${e.message}. Nothing was opened.`, true);
      return false;
    }
    const trouble = faults(read, bytes);
    if (trouble.length || !read.holes.length) {
      const lines = trouble.length ? trouble.map((p) => `line ${p.line}: ${p.what}`) : ['it holds no hole'];
      say(`${what} cannot be opened: ${lines.slice(0, 3).join('; ')}${lines.length > 3 ? ` (and ${lines.length - 3} more)` : ''}. Your draft is as it was.`, true);
      return false;
    }
    take(newDraft(read.name || fallbackName, read.holes.slice(0, 9).map(fromParsed)));
    say(`${what} is opened as a new draft; the one before is in Drafts.`);
    return true;
  }

  async function openFile(file) {
    if (file.size > ed.limit()) {
      say(`${file.name}: a course file holds at most ${ed.limit()} bytes; this one has ${file.size}. Nothing was opened.`, true);
      return;
    }
    openBytes(new Uint8Array(await file.arrayBuffer()), file.name, file.name.replace(/\.[^.]*$/, ''));
  }

  // The course as the game would write it where it can be played, else the
  // editor's own text of what it has.
  function courseFile() {
    const own = courseText();
    const read = ed.course(encode(own));
    return {text: read.text || own, playable: !!read.text, read};
  }

  function slug() {
    return courseName().toLowerCase().replace(/[^a-z0-9]+/g, '-').replace(/^-|-$/g, '') || 'course';
  }

  function saveFile() {
    const {text, playable, read} = courseFile();
    const a = Object.assign(document.createElement('a'), {
      href: URL.createObjectURL(new Blob([text], {type: 'text/plain'})), download: `${slug()}.course`});
    document.body.append(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(a.href), 10000);
    if (playable) say(`Saved ${slug()}.course: it can be played (course ${read.hash}).`);
    else {
      const first = read.problems.find((p) => !p.warning);
      say(`Saved ${slug()}.course, not yet playable${first ? `: ${first.what}` : ''}.`, true);
    }
  }

  async function shareLink() {
    const {text, playable, read} = courseFile();
    if (!playable) {
      const first = read.problems.find((p) => !p.warning);
      say(`The course cannot be played yet, so it has no link${first ? `: ${first.what}` : ''}.`, true);
      return null;
    }
    const data = await minibanaCourses.pack(text);
    return new URL(`index.html#course=${data}`, location.href).href;
  }

  // --- playing one hole on the page's stage ----------------------------------------------------

  let practising = null;  // {scroll, zoom}

  // The editor module makes a course of nine holes of the hole, which the
  // game's module plays by the hole's number.
  function playHole() {
    checkNow();
    const number = draft.current + 1;
    const made = ed.practice(`course ${courseName()}\n${holeText(hole(), number).text}`, number);
    if (!made.text) {
      const first = made.problems.find((p) => !p.warning);
      say(`The hole cannot be played yet${first ? `: ${first.what}` : ''}.`, true);
      return;
    }
    const module = minibanaPage.module;
    const bytes = encode(made.text);
    const p = module._malloc(bytes.length + 1);
    module.HEAPU8.set(bytes, p);
    practising = {scroll: [$('ed-frame').scrollLeft, $('ed-frame').scrollTop]};
    $('editor').hidden = true;
    $('app').hidden = false;
    document.body.classList.add('practising');
    const trouble = module.UTF8ToString(module._mb_practice(p, bytes.length, number));
    module._free(p);
    if (trouble) {
      backToEditor();
      say(`The hole cannot be played: ${trouble.replace(/^course:\d+: /gm, '')}`, true);
      return;
    }
    $('screen').focus();
  }

  function backToEditor() {
    if (!practising) return;
    const {scroll} = practising;
    practising = null;
    document.body.classList.remove('practising');
    $('app').hidden = true;
    $('editor').hidden = false;
    layoutBoard(false);
    $('ed-frame').scrollLeft = scroll[0];
    $('ed-frame').scrollTop = scroll[1];
    render();
    $('ed-play').focus();
  }

  // The module's word that the hole is over: holed, or given up.
  function practiceOver(result) {
    if (!practising) return;
    backToEditor();
    const n = result && result.strokes;
    if (result && result.holed) say(`Holed in ${n} ${n === 1 ? 'stroke' : 'strokes'}.`, true);
    else say(`Given up after ${n || 0} ${n === 1 ? 'stroke' : 'strokes'}.`, true);
  }

  function leavePractice() {
    const module = minibanaPage.module;
    module._mb_practice(0, 0, 0);
    backToEditor();
  }

  // --- the editor's page -----------------------------------------------------------------------

  const kPage = `
<header id="ed-top">
  <h1>Make a course</h1>
  <a id="ed-leave" href="./">Leave</a>
  <input id="ed-name" type="text" maxlength="40" placeholder="My Course" aria-label="The course's name" autocomplete="off" spellcheck="false">
  <div id="ed-files">
    <button id="ed-open" type="button">Open</button>
    <button id="ed-save" type="button">Save</button>
    <button id="ed-share" type="button">Share</button>
    <button id="ed-play-course" type="button">Play the course</button>
    <button id="ed-drafts" type="button" aria-haspopup="dialog">Drafts</button>
    <button id="ed-new" type="button">New</button>
  </div>
  <input id="ed-file" type="file" accept=".course,text/plain" hidden>
</header>
<p id="ed-storage" role="alert" hidden></p>
<p id="ed-said" role="status" aria-live="polite"></p>
<div id="ed-share-box" hidden><input id="ed-link" type="text" readonly aria-label="A link to this course"><button id="ed-link-copy" type="button">Copy</button></div>
<div id="ed-tools" role="toolbar" aria-label="Tools">
  <button type="button" data-tool="select" title="Select, move and resize (drag); drag the empty fairway to scroll">Select</button>
  <button type="button" data-tool="box" title="Box: drag across the fairway's inside">Box</button>
  <button type="button" data-tool="bar" title="Bar: drag along it">Bar</button>
  <button type="button" data-tool="post" title="Post: tap">Post</button>
  <button type="button" data-tool="outline" title="Outline: tap the corners, then the first again or Done">Outline</button>
  <button id="ed-done" type="button" hidden>Done</button>
  <button type="button" data-tool="cup" title="Cup: tap its centre">Cup</button>
  <button type="button" data-tool="start" title="Start: tap the ball's middle">Start</button>
  <span class="sep"></span>
  <button id="ed-undo" type="button" title="Undo (Ctrl+Z)">Undo</button>
  <button id="ed-redo" type="button" title="Redo (Ctrl+Shift+Z)">Redo</button>
  <button id="ed-delete" type="button" title="Delete">Delete</button>
  <button id="ed-copy" type="button" title="Copy (Ctrl+C)">Copy</button>
  <button id="ed-paste" type="button" title="Paste (Ctrl+V)">Paste</button>
  <button id="ed-duplicate" type="button" title="Duplicate (Ctrl+D)">Duplicate</button>
  <span class="sep"></span>
  <button id="ed-grid" type="button" title="Snap to 4 or 1 pixels">Grid 4 px</button>
  <button id="ed-zoom-out" type="button" aria-label="Zoom out">−</button>
  <button id="ed-zoom-in" type="button" aria-label="Zoom in">+</button>
  <button id="ed-fit" type="button">Fit</button>
  <span class="sep"></span>
  <button id="ed-play" type="button">Play this hole</button>
</div>
<div id="ed-frame"><div id="ed-board">
  <canvas id="ed-canvas" width="640" height="350" aria-label="The hole"></canvas>
  <svg id="ed-overlay" viewBox="0 0 640 350" preserveAspectRatio="none" aria-hidden="true"></svg>
</div></div>
<section id="ed-side" aria-labelledby="ed-hole-title">
  <h2 id="ed-hole-title">Hole 1</h2>
  <p id="ed-verdict"></p>
  <p id="ed-fine" hidden>The hole can be played.</p>
  <ol id="ed-problems"></ol>
  <label for="ed-text">The hole's lines (edit them too)</label>
  <textarea id="ed-text" rows="8" spellcheck="false" autocomplete="off" autocapitalize="off"></textarea>
  <pre id="ed-text-problems" role="alert"></pre>
  <details id="ed-help" lang="en" data-lang="en">
    <summary>How to make a hole</summary>
    <ol>
      <li><b>Walls:</b> <b>Box</b> drags the fairway's inside and walls it round; <b>Bar</b> drags a wall 12 pixels thick;
        <b>Post</b> taps a 12 x 12 post; <b>Outline</b> taps the fairway's corners in straight runs and closes on the first
        corner (or <b>Done</b>).</li>
      <li><b>Cup and start:</b> tap them in with their tools, or drag them with <b>Select</b>. The small dot is where
        the fairway's fill starts; it places itself, and stays where you drag it.</li>
      <li><b>Select</b> a wall to move it, resize a box or bar by its handles (an outline's handles move its runs), delete,
        copy or duplicate it. Two
        fingers, or a drag on the empty fairway, scroll a zoomed hole.</li>
      <li><b>The check</b> marks what keeps the hole from being played: a gap the fill leaks through, a cup too near
        a wall, a way too narrow for the ball. Tap a problem to see it.</li>
      <li><b>Play this hole</b> tries it in the game; the strip below holds the course's holes (up to nine) and what
        the shot finder makes of each.</li>
      <li><b>Save</b> writes the <code>.course</code> file; <b>Share</b> makes a link that plays it. Your work is kept
        in this browser as you go (<b>Drafts</b>).</li>
    </ol>
  </details>
  <details id="ed-help-sv" lang="sv" data-lang="sv">
    <summary>Så gör du en bana</summary>
    <ol>
      <li><b>Väggar:</b> <b>Box</b> drar upp banans insida och bygger väggen runt den; <b>Bar</b> drar en vägg, 12 pixlar
        tjock; <b>Post</b> sätter en stolpe, 12 x 12; <b>Outline</b> trycker ut banans hörn i raka linjer och stängs på
        första hörnet (eller <b>Done</b>).</li>
      <li><b>Hål och start:</b> tryck ut dem med sina verktyg, eller dra dem med <b>Select</b>. Den lilla pricken är där
        banans fyllning börjar; den hamnar av sig själv, och stannar där du drar den.</li>
      <li><b>Select</b> en vägg för att flytta den, ändra storlek på en box eller bar med handtagen (en outlines handtag flyttar dess sidor), ta bort, kopiera
        eller duplicera den. Två fingrar, eller ett drag på tom yta, flyttar en inzoomad bana.</li>
      <li><b>Kontrollen</b> märker ut det som gör att banan inte kan spelas: en glipa fyllningen läcker ut genom, ett hål
        för nära en vägg, en passage för smal för bollen. Tryck på ett fel för att se det.</li>
      <li><b>Play this hole</b> provar banan i spelet; remsan nedanför har banans hål (upp till nio) och vad
        slagletaren säger om vart och ett.</li>
      <li><b>Save</b> sparar <code>.course</code>-filen; <b>Share</b> gör en länk som spelar den. Ditt arbete sparas i
        den här webbläsaren medan du håller på (<b>Drafts</b>).</li>
    </ol>
  </details>
</section>
<nav id="ed-strip" aria-label="The course's holes">
  <ol id="ed-holes"></ol>
  <div id="ed-strip-tools">
    <button id="ed-add" type="button" aria-haspopup="dialog" aria-label="Add a hole">+ Hole</button>
    <button id="ed-copy-hole" type="button" aria-label="Copy the hole">Copy</button>
    <button id="ed-delete-hole" type="button" aria-label="Delete the hole">Delete</button>
    <button id="ed-left" type="button" aria-label="Move the hole left">◀</button>
    <button id="ed-right" type="button" aria-label="Move the hole right">▶</button>
  </div>
</nav>
<dialog id="ed-add-panel" aria-labelledby="ed-add-title">
  <button class="close" type="button" aria-label="Close" data-close>×</button>
  <h2 id="ed-add-title">Add a hole</h2>
  <div id="ed-templates" class="actions"></div>
  <h3>Or a hole of a course</h3>
  <select id="ed-course-pick" aria-label="A course"></select>
  <div id="ed-course-holes"></div>
</dialog>
<dialog id="ed-drafts-panel" aria-labelledby="ed-drafts-title">
  <button class="close" type="button" aria-label="Close" data-close>×</button>
  <h2 id="ed-drafts-title">Drafts</h2>
  <p>Every course you edit is kept in this browser. Opening a file, a link or a course starts a new draft.</p>
  <ul id="ed-draft-list"></ul>
</dialog>`;

  function wire() {
    const root = $('editor');
    root.querySelectorAll('[data-tool]').forEach((b) => b.addEventListener('click', () => setTool(b.dataset.tool)));
    root.querySelectorAll('[data-close]').forEach((b) => b.addEventListener('click', () => b.closest('dialog').close()));
    const on = (id, f) => $(id).addEventListener('click', f);
    on('ed-done', closeOutline);
    on('ed-undo', undo);
    on('ed-redo', redo);
    on('ed-delete', removeSelected);
    on('ed-copy', copySelected);
    on('ed-paste', paste);
    on('ed-duplicate', duplicate);
    on('ed-grid', () => {
      grid = grid === 4 ? 1 : 4;
      showTools();
    });
    on('ed-zoom-in', () => setZoom(kZooms.find((z) => z > zoom) || zoom));
    on('ed-zoom-out', () => setZoom([...kZooms].reverse().find((z) => z < zoom) || 1));
    on('ed-fit', () => setZoom(1));
    on('ed-play', playHole);
    on('ed-add', () => openAdd().catch((e) => say(e.message)));
    $('ed-course-pick').addEventListener('change', showCourseHoles);
    on('ed-copy-hole', () => addHole(clone(hole())));
    on('ed-delete-hole', () => {
      if (draft.holes.length <= 1) return;
      selected = null;
      change(() => {
        draft.holes.splice(draft.current, 1);
        draft.current = Math.min(draft.current, draft.holes.length - 1);
      });
    });
    on('ed-left', () => draft.current > 0 && moveHole(draft.current, draft.current - 1));
    on('ed-right', () => draft.current < draft.holes.length - 1 && moveHole(draft.current, draft.current + 1));
    on('ed-open', () => $('ed-file').click());
    $('ed-file').addEventListener('change', () => {
      const file = $('ed-file').files[0];
      $('ed-file').value = '';
      if (file) openFile(file).catch((e) => say(`${file.name} could not be read: ${e.message}`, true));
    });
    on('ed-save', saveFile);
    on('ed-share', () => shareLink().then((link) => {
      if (!link) return;
      $('ed-link').value = link;
      $('ed-share-box').hidden = false;
    }).catch((e) => say(`No link could be made: ${e.message}`)));
    on('ed-link-copy', () => {
      $('ed-link').select();
      if (navigator.clipboard) navigator.clipboard.writeText($('ed-link').value).then(() => say('The link is copied.'), () => {});
    });
    on('ed-play-course', () => shareLink().then((link) => link && location.assign(link)));
    on('ed-drafts', openDrafts);
    on('ed-new', () => {
      take(newDraft('', [blankHole()]));
      say('A new course; the one before is in Drafts.');
    });
    $('ed-name').addEventListener('input', () => {
      const name = $('ed-name').value.slice(0, 40);
      if (name !== draft.name) change(() => (draft.name = name));
    });
    let textTimer = 0;
    $('ed-text').addEventListener('input', () => {
      clearTimeout(textTimer);
      textTimer = setTimeout(textEdited, 300);
    });
    $('ed-text').addEventListener('blur', () => {
      clearTimeout(textTimer);
      textEdited();
      showText();
    });

    const board = $('ed-board');
    board.addEventListener('pointerdown', pointerDown);
    board.addEventListener('pointermove', pointerMove);
    board.addEventListener('pointerup', pointerUp);
    board.addEventListener('pointercancel', pointerUp);
    new ResizeObserver(() => layoutBoard()).observe($('ed-frame'));

    document.addEventListener('keydown', (e) => {
      if (practising || e.target.closest('input, textarea, select, dialog')) return;
      const ctrl = e.ctrlKey || e.metaKey;
      const key = e.key.toLowerCase();
      let done = true;
      if (ctrl && key === 'z' && !e.shiftKey) undo();
      else if (ctrl && (key === 'y' || (key === 'z' && e.shiftKey))) redo();
      else if (ctrl && key === 'c') copySelected();
      else if (ctrl && key === 'v') paste();
      else if (ctrl && key === 'd') duplicate();
      else if (!ctrl && (e.key === 'Delete' || e.key === 'Backspace')) removeSelected();
      else if (e.key === 'Escape') {
        outline = null;
        selected = null;
        render();
      } else done = false;
      if (done) e.preventDefault();
    });
    // The draft is kept at every change; once more as the page goes.
    const last = () => draft && keep();
    window.addEventListener('pagehide', last);
    document.addEventListener('visibilitychange', last);
  }

  // A Back button beside the game's controls while a hole is played.
  function wireStage() {
    const back = Object.assign(document.createElement('button'), {id: 'ed-back', type: 'button', textContent: 'Back to the editor'});
    back.addEventListener('click', leavePractice);
    $('controls').prepend(back);
  }

  // Opens the editor: the course the address names as a new draft, else
  // the draft last edited, else a new one.
  async function open(params) {
    const css = Object.assign(document.createElement('link'), {rel: 'stylesheet', href: 'editor/editor.css'});
    document.head.append(css);
    const root = Object.assign(document.createElement('div'), {id: 'editor', innerHTML: kPage});
    document.body.append(root);
    document.title = 'Make a course · Qo-MINIBANA';
    document.body.classList.add('editing');
    // The help in the page's language.
    for (const help of root.querySelectorAll('#ed-side details[data-lang]')) help.hidden = help.dataset.lang !== minibanaPage.lang;
    await Promise.all([loadModule(), loadScript('editor/drafts.js'),
                       new Promise((resolve) => {
                         css.onload = resolve;
                         css.onerror = resolve;
                       })]);
    wire();
    wireStage();
    const said = [];
    let opened = false;
    try {
      const asked = await minibanaCourses.asked(params);
      if (asked) {
        // The address is the editor's own once its course is a draft: a
        // reload gives the draft back, not another copy.
        window.history.replaceState(null, '', '?edit');
        const name = asked.what.replace(/^courses\/(.*)\.course$/, '$1');
        opened = openBytes(asked.bytes, asked.what, name);
      }
    } catch (e) {
      said.push(`The course could not be opened: ${e.message}.`);
    }
    if (!draft) {
      const id = minibanaDrafts.current();
      const got = id ? minibanaDrafts.load(id, said) : null;
      const other = got || (minibanaDrafts.all(said)[0] && minibanaDrafts.load(minibanaDrafts.all(said)[0].id, said));
      take(other || newDraft('', [blankHole()]));
    }
    if (said.length) say(said.join(' '), true);
    else if (!opened) say('');
  }

  return {open, practiceOver, get draft() { return draft; }, get problems() { return problems; }, checkNow};
})();
