// The editor's drafts in the browser's storage: one key a draft, the one
// being edited named by another. A draft is read back only once it has been
// checked field by field and rebuilt from what it holds: one from a newer or
// older editor, a broken one or a hostile one is never used and never
// thrown away, but set aside under a key of its own and reported.
'use strict';

self.minibanaDrafts = (() => {
  // The draft's layout; a draft of another version is set aside.
  const kVersion = 1;
  const kPrefix = 'minibana/editor/draft/';
  const kAsidePrefix = 'minibana/editor/set-aside/';
  const kCurrentKey = 'minibana/editor/current';
  // What a draft may hold: as much as a course may (nine holes), and no
  // more walls or paths than anyone draws, so that a hostile draft cannot
  // make the editor work for ever.
  const kMostHoles = 9;
  const kMostWalls = 200;
  const kMostPaths = 64;
  const kMostPoints = 256;
  const kMostName = 40;

  function storage() {
    try {
      return window.localStorage;
    } catch (e) {
      return null;
    }
  }

  // Reading and writing; a write says why it failed, or returns ''.
  function read(key) {
    try {
      const s = storage();
      return s ? s.getItem(key) : null;
    } catch (e) {
      return null;
    }
  }

  function write(key, value) {
    const s = storage();
    if (!s) return 'this browser keeps nothing for the page';
    try {
      if (value === null) s.removeItem(key);
      else s.setItem(key, value);
      return '';
    } catch (e) {
      return e && e.name === 'QuotaExceededError' ? 'the browser\'s storage for the page is full' : 'this browser keeps nothing for the page';
    }
  }

  function keys() {
    const s = storage();
    if (!s) return [];
    try {
      const all = [];
      for (let i = 0; i < s.length; ++i) all.push(s.key(i));
      return all;
    } catch (e) {
      return [];
    }
  }

  // --- checking a draft: each reader throws with the field that is wrong.
  function fail(what) {
    throw new Error(what);
  }

  function int(v, lo, hi, what) {
    if (!Number.isInteger(v) || v < lo || v > hi) fail(`${what} is not a whole number from ${lo} to ${hi}`);
    return v;
  }

  function point(p, what) {
    if (p === null || p === undefined) return null;
    if (typeof p !== 'object') fail(`${what} is not a point`);
    return {x: int(p.x, -999, 1639, `${what}.x`), y: int(p.y, -999, 1349, `${what}.y`)};
  }

  function path(p, what) {
    if (!p || typeof p !== 'object') fail(`${what} is not a path`);
    if (typeof p.commands !== 'string' || p.commands.length > 400 || !/^(\s*[UDLR]\d{3})*\s*$/.test(p.commands)) fail(`${what}.commands are not wall commands`);
    return {x: int(p.x, -999, 1639, `${what}.x`), y: int(p.y, -999, 1349, `${what}.y`), commands: p.commands};
  }

  function shape(s, what) {
    if (s === null || s === undefined) return null;
    if (typeof s !== 'object') fail(`${what} is not a shape`);
    const c = (k) => int(s[k], -999, 1639, `${what}.${k}`);
    if (s.kind === 'box' || s.kind === 'bar') return {kind: s.kind, x0: c('x0'), y0: c('y0'), x1: c('x1'), y1: c('y1')};
    if (s.kind === 'outline') {
      if (!Array.isArray(s.points) || s.points.length < 3 || s.points.length > kMostPoints) fail(`${what}.points are not an outline`);
      return {kind: 'outline', points: s.points.map((q, i) => {
        if (!Array.isArray(q) || q.length !== 2) fail(`${what}.points[${i}] is not a point`);
        return [int(q[0], -999, 1639, `${what}.points[${i}]`), int(q[1], -999, 1349, `${what}.points[${i}]`)];
      })};
    }
    return fail(`${what}.kind is not box, bar or outline`);
  }

  function list(a, most, what) {
    if (!Array.isArray(a)) fail(`${what} is not a list`);
    if (a.length > most) fail(`${what} holds more than ${most}`);
    return a;
  }

  function hole(h, what) {
    if (!h || typeof h !== 'object') fail(`${what} is not a hole`);
    const walls = list(h.walls, kMostWalls, `${what}.walls`).map((w, i) => {
      if (!w || typeof w !== 'object') fail(`${what}.walls[${i}] is not a wall`);
      return {shape: shape(w.shape, `${what}.walls[${i}].shape`),
              paths: list(w.paths, kMostPaths, `${what}.walls[${i}].paths`).map((p, j) => path(p, `${what}.walls[${i}].paths[${j}]`))};
    });
    const fill = point(h.fill, `${what}.fill`);
    if (fill) fill.auto = h.fill.auto === true;
    return {walls, fill, cup: point(h.cup, `${what}.cup`), start: point(h.start, `${what}.start`)};
  }

  // A draft as stored, made whole, or an Error saying what is wrong.
  function check(text) {
    let d;
    try {
      d = JSON.parse(text);
    } catch (e) {
      fail('it is not JSON');
    }
    if (!d || typeof d !== 'object') fail('it is not a draft');
    if (d.v !== kVersion) fail(`it is of version ${JSON.stringify(d.v)}, this editor reads version ${kVersion}`);
    if (typeof d.name !== 'string' || d.name.length > kMostName) fail('its name is not a course name');
    const holes = list(d.holes, kMostHoles, 'holes').map((h, i) => hole(h, `holes[${i}]`));
    if (!holes.length) fail('it holds no hole');
    return {v: kVersion, id: d.id, name: d.name, holes, current: int(d.current, 0, holes.length - 1, 'current'),
            at: Number.isFinite(d.at) ? d.at : 0};
  }

  // A draft's id: its key's end.
  function newId() {
    return `${Date.now().toString(36)}-${Math.floor(Math.random() * 1e6).toString(36)}`;
  }

  // The drafts kept, newest first: [{id, name, holes, at}] of those that
  // read whole; each that does not is set aside, and `problems` gets a line.
  function all(problems) {
    const found = [];
    for (const key of keys()) {
      if (!key || !key.startsWith(kPrefix)) continue;
      const id = key.slice(kPrefix.length);
      const d = load(id, problems);
      if (d) found.push({id, name: d.name, holes: d.holes.length, at: d.at});
    }
    return found.sort((a, b) => b.at - a.at);
  }

  // One draft, or null where there is none or it is set aside (a line in
  // `problems` says so).
  function load(id, problems) {
    const text = read(kPrefix + id);
    if (text === null) return null;
    try {
      const d = check(text);
      d.id = id;
      return d;
    } catch (e) {
      problems.push(setAside(id, text, e.message));
      return null;
    }
  }

  // A draft that cannot be used, kept under another key. Its own key goes
  // only once the copy is stored.
  function setAside(id, text, why) {
    const key = `${kAsidePrefix}${id}-${Date.now().toString(36)}`;
    const trouble = write(key, text);
    if (trouble) return `A draft could not be read (${why}); it stays where it was, as ${trouble}.`;
    write(kPrefix + id, null);
    return `A draft could not be read (${why}); it is kept aside in this browser's storage as "${key}".`;
  }

  // Stores a draft: '' or why it could not be.
  function save(d) {
    d.at = Date.now();
    const trouble = write(kPrefix + d.id, JSON.stringify(d));
    if (!trouble) write(kCurrentKey, d.id);
    return trouble;
  }

  function remove(id) {
    return write(kPrefix + id, null);
  }

  function current() {
    return read(kCurrentKey);
  }

  return {kVersion, newId, all, load, save, remove, current, check};
})();
