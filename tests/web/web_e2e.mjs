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
//   - touch events (Input.dispatchTouchEvent) aim, the Strike button
//     strikes, taps stop both gauges, the Esc button takes two presses, a name goes in through the
//     page's text field, and a tap on the board starts a new round;
//   - every request stays on the page's own origin, and the page starts again
//     offline once it has been loaded;
//   - a stranger: the help opens on the first visit only (in Swedish where
//     the browser is), a hole is played by touch alone on a phone held both
//     ways with the picture crisp at pixel ratio 3, the hint line follows
//     every phase, full screen keeps the controls and the name field, and a
//     loaded score file is shown first and can be undone. Screenshots of
//     each go to build-web/screenshots/.
// It also measures the site's size (gzip) and the time from navigation to
// the first frame, and prints both.
//
// Usage: node web_e2e.mjs SITE_DIR MINIBANA SCRIPTS_DIR
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {after, before, describe, it} from 'node:test';
import zlib from 'node:zlib';

import {chromium} from 'playwright-core';

import {idle, serveSite, until} from './support.mjs';
import {PNG} from 'pngjs';

const [siteDir, minibana, scriptsDir] = process.argv.slice(2);
if (!siteDir || !minibana || !scriptsDir) {
  console.error('usage: node web_e2e.mjs SITE_DIR MINIBANA SCRIPTS_DIR');
  process.exit(2);
}

const kChromium = process.env.MINIBANA_CHROMIUM || '/usr/bin/chromium';
const kScoreBytes = 120;
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'minibana-web-'));



let origin;
let closeSite;

// A browser of its own, on a desktop unless `device` says otherwise. It
// has seen the help before, unless `firstVisit`.
async function browser({device = {viewport: {width: 1280, height: 900}}, firstVisit = false, locale = 'en-GB'} = {}) {
  const profile = fs.mkdtempSync(path.join(work, 'profile-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: kChromium,
    headless: true,
    args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync'],
    locale,
    ...device,
  });
  if (!firstVisit) {
    await context.addInitScript(() => {
      try {
        localStorage.setItem('minibana/help-seen', '1');
      } catch (e) {
        // a browser that keeps nothing
      }
    });
  }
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

// The site's files a first visit may fetch: the course editor (editor/) is
// loaded only when it is opened.
function gzipSize(dir) {
  let total = 0;
  const files = {};
  const names = fs.readdirSync(dir, {recursive: true})
    .filter((n) => fs.statSync(path.join(dir, n)).isFile() && !n.startsWith(`editor${path.sep}`));
  for (const name of names) {
    const size = zlib.gzipSync(fs.readFileSync(path.join(dir, name)), {level: 9}).length;
    files[name] = size;
    total += size;
  }
  return {total, files};
}

before(async () => {
  ({origin, close: closeSite} = await serveSite(siteDir, work));
});

after(() => {
  closeSite();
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
    // 100 KB until the course checker learned to name the gap a leak runs
    // through and the narrow place a ball cannot pass, in the page as in
    // every host (docs/performance.md). The course editor is not counted:
    // a first visit never fetches it.
    assert.ok(size.total < 105 * 1024, `the site is ${size.total} bytes gzip-compressed, over its 105 KB`);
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
    await b.page.click('#load-confirm');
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
    await b.page.click('#scores');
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
// A finger put down at `from` and moved by `by` (CSS pixels) in steps, as a
// person drags, then lifted.
async function drag(cdp, from, by, steps = 12) {
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: [{x: from.x, y: from.y}]});
  for (let i = 1; i <= steps; ++i) {
    await cdp.send('Input.dispatchTouchEvent', {type: 'touchMove', touchPoints: [{x: from.x + by.x * i / steps, y: from.y + by.y * i / steps}]});
    await pause(15);
  }
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
}
// Waits for `ms` of game time from now, in the page.
const gameWait = (page, ms) =>
  page.evaluate((ms) => new Promise((resolve) => {
    const t0 = minibanaPage.gameTime();
    const check = () => (minibanaPage.gameTime() - t0 >= ms ? resolve() : setTimeout(check, 1));
    check();
  }), ms);



describe('a player with a touch screen', () => {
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
      // to the grid point nearest, (392, 150); a tap on it does nothing more;
      // the Strike button strikes; a tap anywhere stops each gauge.
      await tap(b, 400, 153);
      await idle(b.page);
      await tap(b, 397, 155);
      await idle(b.page);
      // The gauges run on real time: the points first, then the taps.
      const [stop1, stop2] = [await pointOf(b.page, 600, 10), await pointOf(b.page, 100, 300)];
      await tapOn(b, '#act');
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

// A stranger's first visits, on a phone held both ways and on a desktop.
// Screenshots of what they see go to build-web/screenshots/.
const kPhone = {viewport: {width: 390, height: 844}, deviceScaleFactor: 3, isMobile: true, hasTouch: true};
const kPhoneSideways = {viewport: {width: 844, height: 390}, deviceScaleFactor: 3, isMobile: true, hasTouch: true};
const kDesktop = {viewport: {width: 1366, height: 768}};
const shotDir = path.join(siteDir, '..', 'screenshots');
const shot = (page, name) => page.screenshot({path: path.join(shotDir, `${name}.png`)});
// Every hint the page showed, in order.
const recordHints = (b) =>
  b.context.addInitScript(() => {
    window.minibanaHints = [];
    document.addEventListener('DOMContentLoaded', () => {
      const line = document.getElementById('hint');
      const keep = () => window.minibanaHints.at(-1) !== line.textContent && window.minibanaHints.push(line.textContent);
      keep();
      new MutationObserver(keep).observe(line, {childList: true, characterData: true, subtree: true});
    });
  });
const hintsSeen = (b) => b.page.evaluate(() => window.minibanaHints);
// Is `want` (regular expressions) found in `seen`, in this order?
function inOrder(seen, want) {
  let i = 0;
  for (const text of seen) if (i < want.length && want[i].test(text)) ++i;
  assert.equal(i, want.length, `hints ${JSON.stringify(seen)} lack ${want[i]}`);
}
// A score table of ten poor rounds: any round gets on the board.
async function poorTable(b) {
  const table = Buffer.alloc(kScoreBytes, 0);
  table.fill(250, 110);
  await b.page.evaluate((t) => minibanaPage.writeScores(Uint8Array.from(t)), Array.from(table));
  await b.page.reload();
  await idle(b.page);
}

describe('a stranger', () => {
  before(() => fs.mkdirSync(shotDir, {recursive: true}));

  it('is shown how to play on the first visit only, and again from "?", in Swedish where the browser is', async () => {
    for (const [name, device] of [['1366x768', kDesktop], ['390x844', kPhone], ['844x390', kPhoneSideways]]) {
      const b = await browser({device, firstVisit: true});
      try {
        await b.page.goto(`${origin}/index.html`);
        await idle(b.page);
        // It opens just after the first picture.
        await b.page.waitForFunction(() => document.getElementById('help-panel').open, null, {timeout: 5000})
          .catch(() => assert.fail(`${name}: the help did not open on the first visit`));
        assert.match(await b.page.textContent('#help-panel [data-lang="en"]'), /How to play[\s\S]*speed gauge[\s\S]*Gamepad[\s\S]*Berömda minigolfare[\s\S]*GOLF\.QO/);
        await shot(b.page, `help-${name}`);
        await b.page.click('#help-play');
        await b.page.reload();
        await idle(b.page);
        // Past the moment it would have opened.
        await b.page.evaluate(() => new Promise((r) => requestAnimationFrame(() => setTimeout(r, 100))));
        assert.equal(await b.page.evaluate(() => document.getElementById('help-panel').open), false, `${name}: second visit`);
        await shot(b.page, `aim-${name}`);
        await b.page.click('#help');
        assert.equal(await b.page.evaluate(() => document.getElementById('help-panel').open), true, `${name}: "?"`);
        // Every control a finger may use is at least 44 CSS pixels each way.
        if (device.hasTouch) {
          await b.page.click('#help-play');
          const small = await b.page.evaluate(() =>
            [...document.querySelectorAll('button, input')].filter((e) => e.offsetParent).map((e) => [e.id, e.getBoundingClientRect()])
              .filter(([, r]) => r.width < 44 || r.height < 44).map(([id, r]) => `${id} ${r.width}x${r.height}`));
          assert.deepEqual(small, [], name);
        }
      } finally {
        await b.context.close();
      }
    }
    const b = await browser({firstVisit: true, locale: 'sv-SE'});
    try {
      await b.page.goto(`${origin}/index.html`);
      await idle(b.page);
      await b.page.waitForFunction(() => document.getElementById('help-panel').open, null, {timeout: 5000});
      assert.match(await b.page.locator('#help-panel [data-lang="sv"]').innerText(), /Så spelar du/);
      assert.equal(await b.page.locator('#help-panel [data-lang="en"]').isVisible(), false);
      await b.page.click('#help-play');
      assert.match(await b.page.textContent('#hint'), /^Sikta/);
    } finally {
      await b.context.close();
    }
  });

  for (const [name, device] of [['390x844', kPhone], ['844x390', kPhoneSideways]]) {
    it(`${name}: plays hole 1 by touch alone: a drag from anywhere aims, the Strike button strikes, taps stop the gauges`, async () => {
      const b = await browser({device});
      await recordHints(b);
      try {
        await b.page.goto(`${origin}/index.html`);
        await idle(b.page);
        await b.page.evaluate(() => minibanaPage.snap('phone-aim'));
        // The picture is crisp: the canvas has a backing pixel per device
        // pixel, and each pixel of the game is a solid block of them in one
        // of the picture's own colours, the colour of the game's pixel.
        const canvas = await b.page.evaluate(() => {
          const c = document.getElementById('screen');
          const r = c.getBoundingClientRect();
          return {w: c.width, h: c.height, cssW: r.width, cssH: r.height};
        });
        assert.equal(canvas.w, Math.round(canvas.cssW * 3));
        assert.equal(canvas.h, Math.round(canvas.cssH * 3));
        const seen = PNG.sync.read(await b.page.locator('#screen').screenshot({scale: 'device'}));
        assert.deepEqual([seen.width, seen.height], [canvas.w, canvas.h]);
        const game = pixels(snapOf(b.lines, 'phone-aim'));
        const palette = new Set([0]);
        for (let i = 0; i < game.length; i += 4) palette.add(game[i] << 16 | game[i + 1] << 8 | game[i + 2]);
        let blended = 0;
        for (let i = 0; i < seen.data.length; i += 4) blended += !palette.has(seen.data[i] << 16 | seen.data[i + 1] << 8 | seen.data[i + 2]);
        assert.equal(blended, 0, 'device pixels in no colour of the picture');
        const dw = Math.min(canvas.w, Math.round(canvas.h * 640 / 480));
        const dh = Math.min(canvas.h, Math.round(canvas.w * 480 / 640));
        const x0 = Math.floor((canvas.w - dw) / 2);
        const y0 = Math.floor((canvas.h - dh) / 2);
        for (let y = 0; y < 350; ++y) {
          for (let x = 0; x < 640; ++x) {
            const d = ((y0 + Math.floor((y + 0.5) * dh / 350)) * seen.width + x0 + Math.floor((x + 0.5) * dw / 640)) * 4;
            const g = (y * 640 + x) * 4;
            if (seen.data[d] !== game[g] || seen.data[d + 1] !== game[g + 1] || seen.data[d + 2] !== game[g + 2]) {
              assert.fail(`game pixel (${x}, ${y}) shows as ${[...seen.data.subarray(d, d + 3)]}, not ${[...game.subarray(g, g + 3)]}`);
            }
          }
        }

        // The golden round's first hole: the ring from (522, 270) to
        // (622, 190), 100 pixels right and 80 up, by a drag that starts
        // away from the ring and off the picture where there is room.
        const a = await pointOf(b.page, 527, 275);
        const z = await pointOf(b.page, 627, 195);
        const box = await b.page.locator('#stage').boundingBox();
        const from = device.viewport.height > device.viewport.width ? {x: box.x + box.width / 2, y: box.y + box.height - 60}
                                                                     : await pointOf(b.page, 200, 250);
        await drag(b.cdp, from, {x: z.x - a.x, y: z.y - a.y});
        await idle(b.page);
        await shot(b.page, `aimed-${name}`);
        assert.equal(await b.page.textContent('#act'), 'Strike');
        await tapOn(b, '#act');
        // Speed 66 to 68 of 69 sink it with a spin of 50 to 62. The gauge
        // started before the wait does, and a late tap adds to it: the wait
        // aims low. A tap that finds the gauge full (69) was meant for it and
        // leaves the spin gauge to the next tap, which may miss.
        await gameWait(b.page, 662);
        await touch(b.cdp, await pointOf(b.page, 320, 175));
        await gameWait(b.page, 560);
        await touch(b.cdp, await pointOf(b.page, 100, 300));
        const stroke = JSON.parse(await until('the stroke', () => events(b.lines, ['stroke'])[0]));
        assert.deepEqual(stroke.aim, [622, 190], 'no tap changed the aim');
        assert.ok(stroke.holed || stroke.speed === 69, `speed ${stroke.speed}, spin ${stroke.spin}: not holed`);
        await idle(b.page);
        await shot(b.page, `hole2-${name}`);
        inOrder(await hintsSeen(b), [/^Aim: drag/, /^Speed: tap/, /^Spin: tap/, /^The ball rolls/, /^Aim: drag/]);
        assert.deepEqual(b.lines.filter((l) => l.startsWith('pageerror')), []);
      } finally {
        await b.context.close();
      }
    });
  }

  it('reads a hint for every phase, as the game tells it, from a live region', async () => {
    const b = await browser({device: kDesktop});
    await recordHints(b);
    try {
      await b.page.goto(`${origin}/index.html`);
      await idle(b.page);
      await poorTable(b);
      assert.equal(await b.page.getAttribute('#hint', 'role'), 'status');
      await press(b.cdp, kKeys.Enter);
      await until('the spin gauge', async () => /^Spin/.test(await b.page.textContent('#hint')));
      await press(b.cdp, kKeys.Space);
      await until('the roll', async () => /^The ball rolls/.test(await b.page.textContent('#hint')));
      await idle(b.page);
      await press(b.cdp, kKeys.Esc);
      await idle(b.page);
      await shot(b.page, 'name-1366x768');
      assert.equal(await b.page.isVisible('#name'), false, 'a keyboard types on the picture; no second place to type');
      await press(b.cdp, typed('A'));
      await press(b.cdp, kKeys.Enter);
      await idle(b.page);
      await press(b.cdp, kKeys.Esc);
      await until('the end of the game', () => b.page.evaluate(() => minibanaPage.ended()));
      inOrder(await hintsSeen(b), [/^Aim: arrow keys move the ring, Enter strikes/, /^Speed: Space/, /^Spin: Space/,
                                   /^The ball rolls/, /^Aim/, /Type your name, then Enter/, /^Any key plays again, Esc quits/,
                                   /^Thanks for playing/, /^Press a key to play again/]);
      assert.equal(await b.page.isVisible('#act'), true);
      assert.equal(await b.page.textContent('#act'), 'Play again');
    } finally {
      await b.context.close();
    }
  });

  it('in full screen keeps Esc and the name field within reach, and a name typed there reaches the board', async () => {
    const b = await browser({device: kPhone});
    try {
      await b.page.goto(`${origin}/index.html`);
      await idle(b.page);
      await poorTable(b);
      await tapOn(b, '#fullscreen');
      await until('full screen', () => b.page.evaluate(() => document.fullscreenElement === document.documentElement));
      await tapOn(b, '#esc');
      await tapOn(b, '#esc');
      await until('the name field', () => b.page.isVisible('#name'));
      await shot(b.page, 'name-390x844');
      const field = await b.page.locator('#name').boundingBox();
      assert.ok(field.y >= 0 && field.y + field.height <= kPhone.viewport.height, 'the field is on the screen');
      await tapOn(b, '#name');
      await b.cdp.send('Input.insertText', {text: 'Finger'});
      await press(b.cdp, kKeys.Enter);
      await until('the board', async () => /Tap to play again/.test(await b.page.textContent('#hint')));
      assert.deepEqual((await storedScores(b.page)).slice(0, 7), [6, ...Buffer.from('Finger')]);
      assert.equal(await b.page.evaluate(() => document.fullscreenElement === document.documentElement), true);
    } finally {
      await b.context.close();
    }
  });

  it('asks before a score file replaces the board, warns of one that is no board, and Undo gives the old one back', async () => {
    const b = await browser();
    try {
      await b.page.goto(`${origin}/index.html`);
      await idle(b.page);
      const before = await storedScores(b.page);
      let x = 2026;
      const noise = Buffer.from(Array.from({length: kScoreBytes}, () => (x = (x * 1103515245 + 12345) % 2 ** 31) >> 23));
      // Kept: nothing changes.
      await b.page.setInputFiles('#load-file', {name: 'noise.bin', buffer: noise});
      await until('the question', () => b.page.isVisible('#load-preview'));
      assert.ok(await b.page.locator('#load-warnings li').count() > 0, 'no warning for random bytes');
      assert.equal(await b.page.locator('#load-table tr').count(), 10);
      await shot(b.page, 'load-1280x900');
      await b.page.click('#load-cancel');
      assert.deepEqual(await storedScores(b.page), before);
      // Replaced, then undone.
      await b.page.setInputFiles('#load-file', {name: 'noise.bin', buffer: noise});
      await b.page.click('#load-confirm');
      await until('the undo offer', () => b.page.isVisible('#toast-action'), 30000);
      assert.deepEqual(await storedScores(b.page), Array.from(noise));
      await b.page.click('#toast-action');
      await until('the earlier board', async () => JSON.stringify(await storedScores(b.page).catch(() => null)) === JSON.stringify(before));
      await b.page.waitForLoadState('load');
      await idle(b.page);
      assert.deepEqual(await storedScores(b.page), before);
    } finally {
      await b.context.close();
    }
  });
});

describe('courses in the page', () => {
  const backNine = 'back-nine-a0b74940.QO';
  it('plays a course of the site, keeps its scores apart from GOLF.QO, and opens its shared link offline', async () => {
    const courseFile = path.join(siteDir, 'courses', 'back-nine.course');
    fs.writeFileSync(path.join(work, 'bn.keys'), 'snap:bn-aim.png\n');
    execFileSync(minibana, ['--headless', '--course', courseFile, '--keys', 'bn.keys', '--scores', 'bn.QO'], {cwd: work});
    const b = await browser({device: kDesktop});
    try {
      // The original's scores, which no other course may touch.
      const original = Array.from({length: kScoreBytes}, (_, i) => (i < 110 ? 0 : 30 + (i - 110)));
      await b.page.goto(`${origin}/index.html`);
      await idle(b.page);
      await b.page.evaluate((t) => minibanaPage.writeScores(Uint8Array.from(t), 'GOLF.QO'), original);
      await b.page.evaluate(() => navigator.serviceWorker.ready);

      await b.page.goto(`${origin}/index.html?course=back-nine`);
      await idle(b.page);
      assert.equal(await b.page.textContent('#title'), 'Qo-MINIBANA · Back Nine');
      assert.deepEqual(await b.page.evaluate(() => minibanaPage.course().scores), backNine);
      await b.page.evaluate(() => minibanaPage.snap('bn-page'));
      samePicture(snapOf(b.lines, 'bn-page'), fs.readFileSync(path.join(work, 'bn-aim.png')), 'Back Nine, first aim');
      await shot(b.page, 'course-1366x768');

      // A round on it goes on its own board.
      const poor = Buffer.alloc(kScoreBytes, 0).fill(250, 110);
      await b.page.evaluate(([t, name]) => minibanaPage.writeScores(Uint8Array.from(t), name), [Array.from(poor), backNine]);
      await b.page.reload();
      await idle(b.page);
      await press(b.cdp, kKeys.Esc);
      await idle(b.page);
      for (const ch of 'Nine') await press(b.cdp, typed(ch));
      await press(b.cdp, kKeys.Enter);
      await idle(b.page);
      const board = await b.page.evaluate((name) => Array.from(minibanaPage.readScores(name)), backNine);
      assert.deepEqual(board.slice(0, 5), [4, ...Buffer.from('Nine')]);
      assert.deepEqual(await b.page.evaluate(() => Array.from(minibanaPage.readScores('GOLF.QO'))), original);

      // Its link, opened offline in a fresh tab, plays the same holes.
      await b.page.click('#courses');
      assert.equal(await b.page.locator('#course-list button[aria-current="true"]').textContent(), 'Back Nine');
      const link = await until('the link', async () => /#course=/.test(await b.page.inputValue('#share-link')) && b.page.inputValue('#share-link'));
      assert.ok(link.length < 4000, `a link of ${link.length} characters`);
      await shot(b.page, 'courses-1366x768');
      await b.context.setOffline(true);
      const tab = await b.context.newPage();
      tab.on('console', (m) => b.lines.push(m.text()));
      await tab.goto(link);
      await idle(tab);
      assert.equal(await tab.textContent('#title'), 'Qo-MINIBANA · Back Nine');
      await tab.evaluate(() => minibanaPage.snap('bn-link'));
      samePicture(snapOf(b.lines, 'bn-link'), fs.readFileSync(path.join(work, 'bn-aim.png')), 'Back Nine from its link');
      // A damaged link says so and plays the original holes.
      await tab.goto('about:blank');
      await tab.goto(`${origin}/index.html#course=AAAA`);
      await idle(tab);
      assert.match(await tab.textContent('#message'), /course cannot be played/);
      assert.equal(await tab.textContent('#title'), 'Qo-MINIBANA');
      assert.deepEqual(b.lines.filter((l) => l.startsWith('pageerror')), []);
    } finally {
      await b.context.setOffline(false);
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
