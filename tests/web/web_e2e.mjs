// The browser build in Debian's Chromium, headless, driven over the DevTools
// protocol and held against the headless runner:
//   - a demo script at fast pace logs the same stroke, round and end lines as
//     `minibana --headless --keys`, and its snapshots (the first aim, the
//     board) match the runner's pixel for pixel;
//   - real key events (Input.dispatchKeyEvent) move the ring as the runner's
//     keys do, Enter and Space run a stroke, a name with å and Ö reaches the
//     board and the score file, and that file survives a reload byte for byte;
//   - "Load scores" refuses a file of the wrong size and changes nothing, and
//     takes a whole one;
//   - touch events (Input.dispatchTouchEvent) aim, confirm and stop both
//     gauges, the Esc button takes two presses, a name goes in through the
//     page's text field, and a tap on the board starts a new round;
//   - every request stays on the page's own origin, and the page starts again
//     offline once it has been loaded.
// It also measures the site's size (gzip) and the time from navigation to
// the first frame, and prints both.
//
// Usage: node web_e2e.mjs SITE_DIR MINIBANA SCRIPTS_DIR
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import {after, before, describe, it} from 'node:test';
import zlib from 'node:zlib';

import {chromium} from 'playwright-core';
import {PNG} from 'pngjs';

const [siteDir, minibana, scriptsDir] = process.argv.slice(2);
if (!siteDir || !minibana || !scriptsDir) {
  console.error('usage: node web_e2e.mjs SITE_DIR MINIBANA SCRIPTS_DIR');
  process.exit(2);
}

const kChromium = process.env.MINIBANA_CHROMIUM || '/usr/bin/chromium';
const kScoreBytes = 120;
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'minibana-web-'));

// A static server for the site at / and the test's own files at /test/.
const kTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript',
  '.mjs': 'text/javascript',
  '.wasm': 'application/wasm',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
  '.keys': 'text/plain; charset=utf-8',
};

function serve() {
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, 'http://localhost');
    let file;
    const name = decodeURIComponent(url.pathname);
    if (name.startsWith('/test/')) file = path.join(work, name.slice(6));
    else file = path.join(siteDir, name === '/' ? 'index.html' : name.slice(1));
    const root = name.startsWith('/test/') ? work : siteDir;
    if (!path.resolve(file).startsWith(path.resolve(root)) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      res.writeHead(404);
      res.end('not found');
      return;
    }
    res.writeHead(200, {'Content-Type': kTypes[path.extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-cache'});
    res.end(fs.readFileSync(file));
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

let server;
let origin;

async function browser() {
  const profile = fs.mkdtempSync(path.join(work, 'profile-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: kChromium,
    headless: true,
    args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync'],
    viewport: {width: 1280, height: 900},
  });
  const requests = [];
  context.on('request', (r) => requests.push(r.url()));
  const page = context.pages()[0] || await context.newPage();
  const lines = [];
  page.on('console', (m) => lines.push(m.text()));
  page.on('pageerror', (e) => lines.push(`pageerror: ${e.message}`));
  const cdp = await context.newCDPSession(page);
  return {context, page, lines, requests, cdp};
}

function headless(args) {
  return execFileSync(minibana, ['--headless', ...args], {cwd: work, encoding: 'utf8'});
}

function pixels(png) {
  const image = PNG.sync.read(png);
  assert.equal(image.width, 640);
  assert.equal(image.height, 350);
  return image.data;
}

function fromDataUrl(url) {
  assert.match(url, /^data:image\/png;base64,/);
  return Buffer.from(url.slice(url.indexOf(',') + 1), 'base64');
}

// Compares two pictures, naming the first differing pixel.
function samePicture(webPng, filePng, what) {
  const a = pixels(webPng);
  const b = pixels(filePng);
  for (let i = 0; i < a.length; i += 4) {
    if (a[i] !== b[i] || a[i + 1] !== b[i + 1] || a[i + 2] !== b[i + 2]) {
      const p = i / 4;
      assert.fail(`${what}: pixel (${p % 640}, ${Math.floor(p / 640)}) is ${[...a.subarray(i, i + 3)]} in the browser, ` +
                  `${[...b.subarray(i, i + 3)]} headless`);
    }
  }
}

async function until(what, test, ms = 20000) {
  const end = Date.now() + ms;
  for (;;) {
    const value = await test();
    if (value) return value;
    if (Date.now() > end) assert.fail(`timed out waiting for ${what}`);
    await new Promise((r) => setTimeout(r, 20));
  }
}

const idle = (page) => until('the game to wait for a key', () => page.evaluate(() => minibanaPage.idle()));

function events(lines, kinds) {
  return lines.filter((l) => l.startsWith('{"event":')).filter((l) => kinds.includes(JSON.parse(l).event));
}

function snapOf(lines, name) {
  const line = lines.find((l) => l.startsWith('{"event":"snap"') && JSON.parse(l).name === name);
  return line && fromDataUrl(JSON.parse(line).png);
}

const storedScores = (page) =>
  page.evaluate(() => {
    const b = minibanaPage.readScores();
    return b && Array.from(b);
  });

// A key as a keyboard gives it: keyDown (with its text, if it types one),
// then keyUp.
const kKeys = {
  Up: {key: 'ArrowUp', code: 'ArrowUp', keyCode: 38},
  Enter: {key: 'Enter', code: 'Enter', keyCode: 13, text: '\r'},
  Space: {key: ' ', code: 'Space', keyCode: 32, text: ' '},
  Esc: {key: 'Escape', code: 'Escape', keyCode: 27},
  Backspace: {key: 'Backspace', code: 'Backspace', keyCode: 8},
};

function typed(ch) {
  const special = {'å': ['BracketLeft', 219], 'Å': ['BracketLeft', 219], 'ö': ['Semicolon', 186], 'Ö': ['Semicolon', 186]};
  const upper = ch !== ch.toLowerCase();
  const [code, keyCode] = special[ch] || [ch === ' ' ? 'Space' : `Key${ch.toUpperCase()}`, ch.toUpperCase().charCodeAt(0)];
  return {key: ch, code, keyCode, text: ch, modifiers: upper ? 8 : 0};
}

async function press(cdp, k) {
  const common = {key: k.key, code: k.code, windowsVirtualKeyCode: k.keyCode, nativeVirtualKeyCode: k.keyCode, modifiers: k.modifiers || 0};
  await cdp.send('Input.dispatchKeyEvent', {type: k.text ? 'keyDown' : 'rawKeyDown', text: k.text, unmodifiedText: k.text, ...common});
  await cdp.send('Input.dispatchKeyEvent', {type: 'keyUp', ...common});
}

function gzipSize(dir) {
  let total = 0;
  const files = {};
  for (const name of fs.readdirSync(dir)) {
    const size = zlib.gzipSync(fs.readFileSync(path.join(dir, name)), {level: 9}).length;
    files[name] = size;
    total += size;
  }
  return {total, files};
}

before(async () => {
  server = await serve();
  origin = `http://127.0.0.1:${server.address().port}`;
});

after(() => {
  server.close();
  fs.rmSync(work, {recursive: true, force: true});
});

describe('a key script at fast pace', () => {
  it('plays the round as the headless runner does, event for event and pixel for pixel', async () => {
    const round = fs.readFileSync(path.join(scriptsDir, 'full_round.keys'), 'utf8');
    fs.writeFileSync(path.join(work, 'round.keys'), `snap:aim.png\n${round}\n"Måns Ö" Enter snap:board.png\n`);
    headless(['--keys', 'round.keys', '--log', 'round.jsonl', '--scores', 'round.GOLF.QO']);
    const expected = events(fs.readFileSync(path.join(work, 'round.jsonl'), 'utf8').split('\n'), ['stroke', 'round', 'end']);
    assert.equal(expected.length, 13);

    const b = await browser();
    try {
      await b.page.goto(`${origin}/index.html?keys=test/round.keys&pace=fast`);
      await until('the end event', () => b.lines.some((l) => l.startsWith('{"event":"end"')), 60000);
      assert.deepEqual(events(b.lines, ['stroke', 'round', 'end']), expected);
      samePicture(snapOf(b.lines, 'aim.png'), fs.readFileSync(path.join(work, 'aim.png')), 'first aim');
      samePicture(snapOf(b.lines, 'board.png'), fs.readFileSync(path.join(work, 'board.png')), 'board');
      assert.deepEqual(await storedScores(b.page), Array.from(fs.readFileSync(path.join(work, 'round.GOLF.QO'))));
      // The script is used up; the game goes on for the player. Esc on the
      // board ends it; the closing picture stays until a key, which starts a
      // new game.
      await idle(b.page);
      await press(b.cdp, kKeys.Esc);
      await until('the end of the game', () => b.page.evaluate(() => minibanaPage.ended()));
      await press(b.cdp, kKeys.Enter);
      await idle(b.page);
      await b.page.evaluate(() => minibanaPage.snap('again'));
      samePicture(snapOf(b.lines, 'again'), fs.readFileSync(path.join(work, 'aim.png')), 'first aim of the new game');
      assert.deepEqual(b.lines.filter((l) => l.startsWith('pageerror')), []);
    } finally {
      await b.context.close();
    }
  });
});

describe('a player at the keyboard', () => {
  let b;
  before(async () => {
    b = await browser();
  });
  after(async () => {
    await b.context.close();
  });

  it('starts with a frame soon after navigation, all from its own origin', async () => {
    const times = [];
    for (let i = 0; i < 5; ++i) {
      await b.page.goto(`${origin}/index.html`);
      await idle(b.page);
      times.push(await b.page.evaluate(() => window.minibanaFirstFrame));
    }
    const size = gzipSize(siteDir);
    const sorted = [...times].sort((x, y) => x - y);
    console.log(`web: site ${(size.total / 1024).toFixed(1)} KB gzip-compressed ` +
                `(${Object.entries(size.files).map(([n, s]) => `${n} ${(s / 1024).toFixed(1)}`).join(', ')}); ` +
                `first frame ${sorted[2].toFixed(0)} ms from navigation (median of 5; first load ${times[0].toFixed(0)} ms)`);
    assert.ok(size.total < 300 * 1024, `the site is ${size.total} bytes gzip-compressed`);
    const foreign = b.requests.filter((u) => !u.startsWith(origin + '/') && !u.startsWith('data:') && !u.startsWith('blob:'));
    assert.deepEqual(foreign, []);
  });

  it('refuses a score file of the wrong size and changes nothing', async () => {
    const before = await storedScores(b.page);
    assert.equal(before.length, kScoreBytes);
    await b.page.evaluate(() => (window.minibanaStayed = true));
    await b.page.setInputFiles('#load-file', {name: 'GOLF.QO', mimeType: 'application/octet-stream', buffer: Buffer.alloc(119, 7)});
    const message = await until('the message', () => b.page.textContent('#message'));
    assert.match(message, /119 bytes/);
    assert.match(message, /Nothing was changed/);
    await new Promise((r) => setTimeout(r, 1000));
    assert.equal(await b.page.evaluate(() => window.minibanaStayed), true, 'the page started again');
    assert.deepEqual(await storedScores(b.page), before);
  });

  it('moves the ring, plays a stroke, and takes a name with å and Ö to the board, the score file and its download', async () => {
    // A table of ten poor rounds, loaded with the button: an abandoned
    // round (100 strokes) gets in.
    const table = Buffer.alloc(kScoreBytes, 0);
    for (let k = 0; k < 10; ++k) {
      table[11 * k] = 2;
      table.write('Qo', 11 * k + 1, 'latin1');
      table[110 + k] = 200 + k;
    }
    fs.writeFileSync(path.join(work, 'poor.GOLF.QO'), table);
    fs.copyFileSync(path.join(work, 'poor.GOLF.QO'), path.join(work, 'keys.GOLF.QO'));
    fs.writeFileSync(path.join(work, 'keys.keys'),
                     'snap:ring0.png Up snap:ring1.png Enter +100 Space +100 Space Esc "Måns Ö" Enter snap:board-keys.png\n');
    headless(['--keys', 'keys.keys', '--log', 'keys.jsonl', '--scores', 'keys.GOLF.QO']);
    const expected = fs.readFileSync(path.join(work, 'keys.jsonl'), 'utf8').split('\n').filter(Boolean).map((l) => JSON.parse(l));

    await b.page.setInputFiles('#load-file', {name: 'GOLF.QO', mimeType: 'application/octet-stream', buffer: table});
    await until('the page to start again', () => b.page.evaluate(() => !window.minibanaStayed).catch(() => false));
    await b.page.waitForLoadState('load');
    b.lines.length = 0;
    await idle(b.page);
    assert.deepEqual(await storedScores(b.page), Array.from(table));

    await b.page.evaluate(() => {
      window.minibanaKeys = [];
      window.addEventListener('keydown', (e) => window.minibanaKeys.push([e.key, e.defaultPrevented]));
    });
    await b.page.evaluate(() => minibanaPage.snap('ring0'));
    await press(b.cdp, kKeys.Up);
    await idle(b.page);
    await b.page.evaluate(() => minibanaPage.snap('ring1'));
    samePicture(snapOf(b.lines, 'ring0'), fs.readFileSync(path.join(work, 'ring0.png')), 'ring at the start');
    samePicture(snapOf(b.lines, 'ring1'), fs.readFileSync(path.join(work, 'ring1.png')), 'ring after Up');

    // The game's keys are the game's alone; F11 stays the browser's.
    await press(b.cdp, {key: 'F11', code: 'F11', keyCode: 122});
    assert.deepEqual(await b.page.evaluate(() => window.minibanaKeys), [['ArrowUp', true], ['F11', false]]);

    await press(b.cdp, kKeys.Enter);
    await press(b.cdp, kKeys.Space);
    // The spin gauge runs on real time: how long 690 ms of game time
    // (69 steps) take on the wall clock, from the least-squares line through
    // the moments each step was first seen (sampled at the page's timers,
    // which leave the game its turns).
    const samples = await b.page.evaluate(async () => {
      const out = [];
      const start = performance.now();
      while (performance.now() - start < 800) {
        out.push([performance.now(), minibanaPage.gameTime()]);
        await new Promise((r) => setTimeout(r, 0));
      }
      return out;
    });
    const steps = samples.filter(([, g], i) => i > 0 && g !== samples[i - 1][1]);
    if (steps.length > 20) {
      const n = steps.length;
      const mg = steps.reduce((a, [, g]) => a + g, 0) / n;
      const mw = steps.reduce((a, [w]) => a + w, 0) / n;
      const slope = steps.reduce((a, [w, g]) => a + (g - mg) * (w - mw), 0) / steps.reduce((a, [, g]) => a + (g - mg) ** 2, 0);
      console.log(`web: 69 gauge steps (690 ms of game time) take ${(690 * slope).toFixed(1)} ms on the wall clock (${n} steps seen)`);
    }
    await press(b.cdp, kKeys.Space);
    const line = await until('the stroke', () => events(b.lines, ['stroke'])[0]);
    const stroke = JSON.parse(line);
    assert.deepEqual([stroke.hole, stroke.stroke, stroke.from, stroke.aim], [1, 1, expected[0].from, expected[0].aim]);
    assert.equal(typeof stroke.speed, 'number');

    await idle(b.page);
    await press(b.cdp, kKeys.Esc);
    await idle(b.page);
    assert.deepEqual(events(b.lines, ['round']).map((l) => JSON.parse(l)), [{event: 'round', total: 100, qualified: true}]);
    for (const ch of 'Måns Ö') await press(b.cdp, typed(ch));
    await press(b.cdp, kKeys.Enter);
    await idle(b.page);
    await b.page.evaluate(() => minibanaPage.snap('board'));
    samePicture(snapOf(b.lines, 'board'), fs.readFileSync(path.join(work, 'board-keys.png')), 'board');
    const saved = await storedScores(b.page);
    assert.deepEqual(saved, Array.from(fs.readFileSync(path.join(work, 'keys.GOLF.QO'))));

    // Reloaded, the game reads the same file and leaves it as it was; the
    // download is that file.
    await b.page.reload();
    await idle(b.page);
    assert.deepEqual(await storedScores(b.page), saved);
    const [download] = await Promise.all([b.page.waitForEvent('download'), b.page.click('#download')]);
    assert.equal(download.suggestedFilename(), 'GOLF.QO');
    assert.deepEqual(Array.from(fs.readFileSync(await download.path())), saved);
    assert.deepEqual(b.lines.filter((l) => l.startsWith('pageerror')), []);
  });

  it('installs as an app and starts again offline once it has been loaded', async () => {
    await b.page.evaluate(() => navigator.serviceWorker.ready);
    const {installabilityErrors} = await b.cdp.send('Page.getInstallabilityErrors');
    assert.deepEqual(installabilityErrors, []);
    await b.context.setOffline(true);
    try {
      await b.page.reload();
      await idle(b.page);
      assert.ok(await b.page.evaluate(() => window.minibanaFirstFrame > 0));
    } finally {
      await b.context.setOffline(false);
    }
  });
});

describe('the speaker', () => {
  it('plays the jingle through WebAudio once a key has started the sound', async () => {
    const round = fs.readFileSync(path.join(scriptsDir, 'full_round.keys'), 'utf8');
    // The first hole of the golden round, into the cup, at real pace.
    const hole1 = round.split('\n').find((l) => l.startsWith('PgUp') && l.includes('+580 Space'));
    fs.writeFileSync(path.join(work, 'hole1.keys'), `${hole1}\n`);
    const b = await browser();
    try {
      await b.page.goto(`${origin}/index.html?keys=test/hole1.keys`);
      await until('the first frame', () => b.page.evaluate(() => window.minibanaFirstFrame > 0));
      // A key of the player's own while the script plays: the game does not
      // see it, but the browser lets the sound start with it.
      await press(b.cdp, typed('x'));
      const stroke = await until('the stroke', () => events(b.lines, ['stroke'])[0]);
      assert.equal(JSON.parse(stroke).holed, true);
      await until('the jingle', () => b.page.evaluate(() => minibanaPage.loudest() > 0.1), 10000);
    } finally {
      await b.context.close();
    }
  });
});

describe('a player with a touch screen', () => {
  // The page point (CSS pixels) over the middle of screen pixel (x, y): the
  // picture's 4:3 shape fitted into the canvas, centred, by the layout rule.
  const pointOf = (page, x, y) =>
    page.evaluate(([x, y]) => {
      const canvas = document.getElementById('screen');
      const rect = canvas.getBoundingClientRect();
      const w = canvas.width;
      const h = canvas.height;
      let dw, dh;
      if (w * 480 <= h * 640) {
        dw = w;
        dh = Math.round(w * 480 / 640);
      } else {
        dh = h;
        dw = Math.round(h * 640 / 480);
      }
      const cx = Math.floor((w - dw) / 2) + (x + 0.5) * dw / 640;
      const cy = Math.floor((h - dh) / 2) + (y + 0.5) * dh / 350;
      return {x: rect.left + cx * rect.width / w, y: rect.top + cy * rect.height / h};
    }, [x, y]);
  const touch = async (cdp, p) => {
    await cdp.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: [{x: p.x, y: p.y}]});
    await cdp.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
  };
  const tap = async (b, x, y) => touch(b.cdp, await pointOf(b.page, x, y));
  const tapOn = async (b, selector) => {
    const box = await b.page.locator(selector).boundingBox();
    await touch(b.cdp, {x: box.x + box.width / 2, y: box.y + box.height / 2});
  };
  const pause = (ms) => new Promise((r) => setTimeout(r, ms));

  it('plays a stroke by taps, abandons the round with Esc twice, and takes a name through the text field', async () => {
    const b = await browser();
    try {
      // Ten poor rounds, so that an abandoned round (100) gets on the board.
      const table = Buffer.alloc(kScoreBytes, 0);
      table.fill(250, 110);
      await b.page.goto(`${origin}/index.html`);
      await idle(b.page);
      await b.page.evaluate((t) => minibanaPage.writeScores(Uint8Array.from(t)), Array.from(table));
      await b.page.reload();
      await idle(b.page);
      b.lines.length = 0;
      await b.page.evaluate(() => minibanaPage.snap('touch-aim0'));

      // Hole 1: the ring starts at (522, 270); a tap at (400, 153) takes it
      // to the grid point nearest, (392, 150); a tap on it confirms; a tap
      // anywhere stops each gauge.
      await tap(b, 400, 153);
      await idle(b.page);
      // The gauges run on real time: the points first, then the taps.
      const [ring, stop1, stop2] = [await pointOf(b.page, 397, 155), await pointOf(b.page, 600, 10), await pointOf(b.page, 100, 300)];
      await touch(b.cdp, ring);
      await pause(200);
      await touch(b.cdp, stop1);
      await pause(250);
      await touch(b.cdp, stop2);
      const stroke = JSON.parse(await until('the stroke', () => events(b.lines, ['stroke'])[0]));
      assert.deepEqual([stroke.from, stroke.aim], [[522, 280], [392, 150]]);
      assert.ok(stroke.speed < 69 && stroke.spin < 99, `the taps did not stop the gauges: ${stroke.speed}, ${stroke.spin}`);

      // Esc: the first press only asks.
      await idle(b.page);
      await tapOn(b, '#esc');
      assert.match(await b.page.textContent('#esc'), /again/);
      await pause(2300);
      assert.equal(await b.page.textContent('#esc'), 'Esc');
      assert.deepEqual(events(b.lines, ['round']), []);
      await tapOn(b, '#esc');
      await pause(300);
      await tapOn(b, '#esc');
      await until('the round', () => events(b.lines, ['round']).length === 1);
      assert.deepEqual(JSON.parse(events(b.lines, ['round'])[0]), {event: 'round', total: 100, qualified: true});

      // The name: a tap on the picture gives the text field the focus (a
      // touch screen's keyboard opens there); its text goes to the game.
      await until('the name field', () => b.page.evaluate(() => !document.getElementById('name').hidden));
      await tap(b, 320, 175);
      assert.equal(await b.page.evaluate(() => document.activeElement.id), 'name');
      await b.cdp.send('Input.insertText', {text: 'Åsa Öx'});
      await press(b.cdp, kKeys.Backspace);
      await b.cdp.send('Input.insertText', {text: 't'});
      await press(b.cdp, kKeys.Enter);
      await until('the board', () => b.page.evaluate(() => document.getElementById('name').hidden));
      await idle(b.page);
      const saved = await storedScores(b.page);
      assert.deepEqual(saved.slice(0, 7), [6, 0x8f, 0x73, 0x61, 0x20, 0x99, 0x74], 'entry 1 is "Åsa Öt" in code page 437');
      assert.equal(saved[110], 100);

      // A tap on the board starts a new round at its first aim.
      await tap(b, 320, 175);
      await pause(300);
      await idle(b.page);
      await b.page.evaluate(() => minibanaPage.snap('touch-again'));
      samePicture(snapOf(b.lines, 'touch-again'), snapOf(b.lines, 'touch-aim0'), 'the new round');
      assert.deepEqual(b.lines.filter((l) => l.startsWith('pageerror')), []);
    } finally {
      await b.context.close();
    }
  });
});

describe('a browser that keeps nothing', () => {
  it('plays on and says that the scores will not be kept', async () => {
    const b = await browser();
    try {
      // As in a private window with storage switched off: every use throws.
      await b.context.addInitScript(() => {
        Object.defineProperty(window, 'localStorage', {
          get() {
            throw new DOMException('The page may not keep data', 'SecurityError');
          },
        });
      });
      await b.page.goto(`${origin}/index.html`);
      await idle(b.page);
      assert.match(await b.page.textContent('#message'), /scores will not be kept/);
      await press(b.cdp, kKeys.Esc);
      await idle(b.page);
      assert.deepEqual(events(b.lines, ['round']).map((l) => JSON.parse(l)), [{event: 'round', total: 100, qualified: false}]);
      assert.deepEqual(b.lines.filter((l) => l.startsWith('pageerror')), []);
    } finally {
      await b.context.close();
    }
  });
});

// ---------------------------------------------------------------------------
// A player with a gamepad (site/gamepad.js): navigator.getGamepads answers
// with a standard pad the test holds, as a browser answers with a real one.
// The page reads pads only while one is connected; hole 1 is played into the
// cup with the D-pad's corner, two taps right and A (both gauges run full),
// then A again; B twice abandons the round on hole 2. The console's events
// equal the headless runner's for the same keys.
// ---------------------------------------------------------------------------
describe('a player with a gamepad', () => {
  const kA = 0, kB = 1, kUp = 12, kRight = 15;
  const pause = (ms) => new Promise((r) => setTimeout(r, ms));
  const installPad = () => {
    const pad = {index: 0, id: 'minibana test pad', connected: false, mapping: 'standard', timestamp: 0,
                 buttons: Array.from({length: 17}, () => ({pressed: false, touched: false, value: 0})), axes: [0, 0, 0, 0]};
    window.minibanaTestPad = pad;
    navigator.getGamepads = () => [pad.connected ? pad : null, null, null, null];
  };
  const plug = (page, on) => page.evaluate((on) => {
    const pad = window.minibanaTestPad;
    pad.connected = on;
    const e = new Event(on ? 'gamepadconnected' : 'gamepaddisconnected');
    e.gamepad = pad;
    window.dispatchEvent(e);
  }, on);
  const hold = (page, buttons, down) => page.evaluate(([buttons, down]) => {
    for (const b of buttons) Object.assign(window.minibanaTestPad.buttons[b], {pressed: down, value: down ? 1 : 0});
  }, [buttons, down]);
  const tap = async (page, ...buttons) => {
    await hold(page, buttons, true);
    await pause(80);
    await hold(page, buttons, false);
    await pause(150);
  };
  const polling = (page) => page.evaluate(() => minibanaGamepad.polling());

  it('plays hole 1 into the cup and abandons the round with B twice, as the runner does with the same keys', async () => {
    fs.writeFileSync(path.join(work, 'pad.keys'),
                     'PgUp PgUp PgUp PgUp PgUp PgUp PgUp PgUp Right Right Enter\nEnter\nEsc\n');
    headless(['--keys', 'pad.keys', '--log', 'pad.jsonl', '--scores', 'pad.GOLF.QO']);
    const expected = events(fs.readFileSync(path.join(work, 'pad.jsonl'), 'utf8').split('\n'), ['stroke', 'round']);
    assert.equal(expected.length, 4);

    const b = await browser();
    try {
      await b.context.addInitScript(installPad);
      await b.page.goto(`${origin}/index.html`);
      await idle(b.page);
      await pause(200);
      assert.equal(await polling(b.page), false, 'the page reads pads with none connected');
      await plug(b.page, true);
      assert.equal(await polling(b.page), true, 'the page does not read the pad');

      for (let i = 0; i < 8; ++i) await tap(b.page, kUp, kRight);
      await tap(b.page, kRight);
      await tap(b.page, kRight);
      await tap(b.page, kA);
      await until('stroke 1', () => events(b.lines, ['stroke']).length === 1, 30000);
      await idle(b.page);
      await tap(b.page, kA);
      await until('stroke 2', () => events(b.lines, ['stroke']).length === 2, 30000);
      // Hole 2's aim, after the jingle and the wipe: one B only asks.
      await idle(b.page);
      await tap(b.page, kB);
      assert.match(await b.page.textContent('#esc'), /again/);
      assert.deepEqual(events(b.lines, ['round']), []);
      await tap(b.page, kB);
      await until('the round', () => events(b.lines, ['round']).length === 1);
      assert.deepEqual(events(b.lines, ['stroke', 'round']), expected);

      await plug(b.page, false);
      await pause(100);
      assert.equal(await polling(b.page), false, 'the page goes on reading a pad that went');
      assert.deepEqual(b.lines.filter((l) => l.startsWith('pageerror')), []);
    } finally {
      await b.context.close();
    }
  });
});
