// The round as the page shows it around the picture, in Debian's Chromium,
// headless, on a phone held upright (touch, pixel ratio 3), held sideways,
// and on a laptop:
//   - the scorecard holds, hole by hole, the strokes the game logged, marks
//     the hole being played and keeps the total; a ball in the cup is said
//     by the card, and in the hint line while the jingle plays; a round that gets no place says why,
//     and a whole round ends with its total; in Swedish where the browser is;
//   - the card lies around the picture, never over it, in readable type;
//   - a course file opened from any address of the page plays, a long one
//     (503 KB) too, and one past the checker's 1 MiB is refused in the
//     checker's words, from the file picker and from a link; another
//     course in the middle of a round is asked about first, and keeping the
//     round keeps it and its course; the Scores panel shows the played
//     course's board; a message said over an open panel shows above it; Mute
//     says what it does.
// Screenshots of the card go to build-web/screenshots/.
//
// Usage: node round_e2e.mjs SITE_DIR MINIBANA SCRIPTS_DIR
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {after, before, describe, it} from 'node:test';
import zlib from 'node:zlib';

import {chromium} from 'playwright-core';

import {idle, serveSite, until} from './support.mjs';

const [siteDir, minibana, scriptsDir] = process.argv.slice(2);
if (!siteDir || !minibana || !scriptsDir) {
  console.error('usage: node round_e2e.mjs SITE_DIR MINIBANA SCRIPTS_DIR');
  process.exit(2);
}

const kChromium = process.env.MINIBANA_CHROMIUM || '/usr/bin/chromium';
const kScoreBytes = 120;
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'minibana-round-'));
const shotDir = path.join(siteDir, '..', 'screenshots');
fs.mkdirSync(shotDir, {recursive: true});

const kDevices = [
  ['390x844', {viewport: {width: 390, height: 844}, deviceScaleFactor: 3, isMobile: true, hasTouch: true}],
  ['844x390', {viewport: {width: 844, height: 390}, deviceScaleFactor: 3, isMobile: true, hasTouch: true}],
  ['1366x768', {viewport: {width: 1366, height: 768}}],
];
const kLaptop = kDevices[2][1];


let origin;
let closeSite;

// A browser of its own that has seen the help; every hint line set is kept
// in window.minibanaHints, with its time.
async function browser(device, locale = 'en-GB') {
  const context = await chromium.launchPersistentContext(fs.mkdtempSync(path.join(work, 'profile-')), {
    executablePath: kChromium,
    headless: true,
    args: ['--no-sandbox', '--disable-gpu', '--no-first-run', '--disable-background-networking', '--disable-sync'],
    locale,
    ...device,
  });
  await context.addInitScript(() => {
    // Only the site's pages: about:blank has no storage and no hint line.
    if (location.protocol === 'about:') return;
    localStorage.setItem('minibana/help-seen', '1');
    window.minibanaHints = [];
    document.addEventListener('DOMContentLoaded', () => {
      const hint = document.getElementById('hint');
      // Each text set, even several within one task (a fast script's).
      new MutationObserver((records) => {
        for (const r of records) for (const n of r.addedNodes) window.minibanaHints.push([performance.now(), n.textContent]);
      }).observe(hint, {childList: true});
    });
  });
  const page = context.pages()[0] || await context.newPage();
  const lines = [];
  page.on('console', (m) => lines.push(m.text()));
  page.on('pageerror', (e) => lines.push(`pageerror: ${e.message}`));
  return {context, page, lines, cdp: await context.newCDPSession(page)};
}


const events = (lines, kind) => lines.filter((l) => l.startsWith(`{"event":"${kind}"`)).map((l) => JSON.parse(l));
const noErrors = (b) => assert.deepEqual(b.lines.filter((l) => l.startsWith('pageerror')), []);
const shot = (page, name) => page.screenshot({path: path.join(shotDir, `${name}.png`)});

const kKeys = {
  Enter: {key: 'Enter', code: 'Enter', keyCode: 13, text: '\r'},
  Space: {key: ' ', code: 'Space', keyCode: 32, text: ' '},
  Esc: {key: 'Escape', code: 'Escape', keyCode: 27},
};
async function press(cdp, k) {
  const common = {key: k.key, code: k.code, windowsVirtualKeyCode: k.keyCode, nativeVirtualKeyCode: k.keyCode};
  await cdp.send('Input.dispatchKeyEvent', {type: k.text ? 'keyDown' : 'rawKeyDown', text: k.text, unmodifiedText: k.text, ...common});
  await cdp.send('Input.dispatchKeyEvent', {type: 'keyUp', ...common});
}

// A board of ten rounds, 31 to 40 strokes: a round of 100 gets no place.
function goodBoard() {
  const table = Buffer.alloc(kScoreBytes, 0);
  for (let k = 0; k < 10; ++k) {
    table[11 * k] = 2;
    table.write('Qo', 11 * k + 1, 'latin1');
    table[110 + k] = 31 + k;
  }
  return Array.from(table);
}

// The card as the page shows it: each hole's text, the hole marked as
// being played, the total and the note.
const cardShown = (page) =>
  page.evaluate(() => {
    const card = document.getElementById('scorecard');
    return {
      holes: [...card.querySelectorAll('[data-hole]')].map((c) => c.textContent),
      current: [...card.querySelectorAll('[data-hole][aria-current]')].map((c) => Number(c.dataset.hole)),
      total: card.querySelector('[data-total]').textContent,
      course: document.getElementById('card-course').textContent,
      note: document.getElementById('card-note').textContent,
    };
  });

// The strokes of each hole, from the logged stroke events.
function strokesByHole(lines) {
  const holes = Array(9).fill(0);
  for (const e of events(lines, 'stroke')) if (e.hole >= 1 && e.hole <= 9) ++holes[e.hole - 1];
  return holes.map((n) => (n ? String(n) : ''));
}

// The card beside the picture: no part of it over the canvas, all of it on
// the screen, and no type smaller than 12 CSS pixels.
async function aroundThePicture(page, size) {
  const [card, canvas] = [await page.locator('#scorecard').boundingBox(), await page.locator('#screen').boundingBox()];
  const apart = card.y >= canvas.y + canvas.height - 0.5 || card.y + card.height <= canvas.y + 0.5 ||
                card.x >= canvas.x + canvas.width - 0.5 || card.x + card.width <= canvas.x + 0.5;
  assert.ok(apart, `${size}: the card ${JSON.stringify(card)} lies over the picture ${JSON.stringify(canvas)}`);
  const viewport = page.viewportSize();
  assert.ok(card.x >= 0 && card.y >= 0 && card.x + card.width <= viewport.width + 0.5 && card.y + card.height <= viewport.height + 0.5,
            `${size}: the card ${JSON.stringify(card)} is off the screen`);
  const smallest = await page.evaluate(() => Math.min(...[...document.querySelectorAll('#scorecard *')]
    .map((e) => parseFloat(getComputedStyle(e).fontSize))));
  assert.ok(smallest >= 12, `${size}: type of ${smallest} px on the card`);
  return canvas;
}

before(async () => {
  ({origin, close: closeSite} = await serveSite(siteDir, work));
  const round = fs.readFileSync(path.join(scriptsDir, 'full_round.keys'), 'utf8');
  fs.writeFileSync(path.join(work, 'round.keys'), round);
  // The first five holes: six strokes, hole 5 in two.
  fs.writeFileSync(path.join(work, 'part.keys'), round.slice(0, round.indexOf('# hole 6')));
  fs.writeFileSync(path.join(work, 'hole1.keys'), round.slice(0, round.indexOf('# hole 2')));
});

after(() => {
  closeSite();
  fs.rmSync(work, {recursive: true, force: true});
});

describe('the scorecard', () => {
  for (const [size, device] of kDevices) {
    it(`${size}: holds the logged strokes hole by hole, says when a ball drops and why a round got no place`, async () => {
      const b = await browser(device);
      try {
        await b.page.goto(`${origin}/index.html`);
        await idle(b.page);
        const empty = await cardShown(b.page);
        assert.deepEqual([empty.holes, empty.current, empty.total, empty.course, empty.note],
                         [Array(9).fill(''), [1], '0', 'Original', '']);
        const pictureBefore = await aroundThePicture(b.page, size);
        await b.page.evaluate((t) => minibanaPage.writeScores(Uint8Array.from(t), 'GOLF.QO'), goodBoard());

        // Five holes at fast pace; the game then waits on hole 6.
        await b.page.goto(`${origin}/index.html?keys=test/part.keys&pace=fast`);
        await until('the script to be used up', () => events(b.lines, 'end').length === 1);
        await idle(b.page);
        const mid = await cardShown(b.page);
        assert.deepEqual(mid.holes, strokesByHole(b.lines));
        assert.deepEqual(mid.holes, ['1', '1', '1', '1', '2', '', '', '', '']);
        assert.deepEqual([mid.current, mid.total], [[6], '6']);
        assert.equal(mid.note, 'In the cup: hole 5 in 2 strokes');
        // The card takes nothing from the picture.
        assert.deepEqual(await aroundThePicture(b.page, size), pictureBefore);
        await shot(b.page, `card-mid-${size}`);

        // Given up on hole 6: 100 strokes, no place, and the page says why.
        await press(b.cdp, kKeys.Esc);
        await until('the round', () => events(b.lines, 'round').length === 1);
        await idle(b.page);
        assert.deepEqual(events(b.lines, 'round'), [{event: 'round', total: 100, qualified: false}]);
        const gaveUp = await cardShown(b.page);
        assert.deepEqual([gaveUp.holes, gaveUp.current, gaveUp.total, gaveUp.note],
                         [mid.holes, [], '100', '100 strokes; the tenth best is 40']);
        assert.match(await b.page.textContent('#hint'), /^100 strokes; the tenth best is 40\. /);
        assert.equal(await b.page.isVisible('#name'), false);
        await shot(b.page, `card-gave-up-${size}`);

        // A whole round: nine holes, its total, and a place on the board.
        b.lines.length = 0;
        await b.page.goto(`${origin}/index.html?keys=test/round.keys&pace=fast`);
        await until('the script to be used up', () => events(b.lines, 'end').length === 1);
        await idle(b.page);
        const whole = await cardShown(b.page);
        assert.deepEqual(whole.holes, strokesByHole(b.lines));
        assert.deepEqual(events(b.lines, 'round'), [{event: 'round', total: 11, qualified: true}]);
        assert.deepEqual([whole.current, whole.total, whole.note], [[], '11', '11 strokes: a place on the board']);
        await shot(b.page, `card-end-${size}`);
        noErrors(b);
      } finally {
        await b.context.close();
      }
    });
  }

  it('says a ball in the cup in the hint line while the jingle plays', async () => {
    const b = await browser(kLaptop);
    try {
      // Hole 1 into the cup at the player's pace.
      await b.page.goto(`${origin}/index.html?keys=test/hole1.keys`);
      await until('the script to be used up', () => events(b.lines, 'end').length === 1, 60000);
      await idle(b.page);
      const hints = await b.page.evaluate(() => window.minibanaHints);
      const said = hints.findIndex(([, text]) => text === 'Hole in one!');
      assert.ok(said > 0 && hints[said - 1][1] === 'The ball rolls…', `the hints: ${JSON.stringify(hints)}`);
      const next = hints.slice(said + 1).find(([, text]) => text !== 'Hole in one!');
      assert.match(next[1], /^Aim: /);
      assert.ok(next[0] - hints[said][0] > 500, `"Hole in one!" stood for ${next[0] - hints[said][0]} ms`);
      assert.equal((await cardShown(b.page)).note, 'Hole in one!');
      noErrors(b);
    } finally {
      await b.context.close();
    }
  });

  it('speaks Swedish where the browser does', async () => {
    const b = await browser(kLaptop, 'sv-SE');
    try {
      await b.page.goto(`${origin}/index.html?keys=test/part.keys&pace=fast`);
      await until('the script to be used up', () => events(b.lines, 'end').length === 1);
      await idle(b.page);
      assert.equal((await cardShown(b.page)).note, 'I hålet: bana 5 på 2 slag');
      assert.equal(await b.page.textContent('#card-total-word'), 'Totalt');
      noErrors(b);
    } finally {
      await b.context.close();
    }
  });
});

describe('courses and the bar', () => {
  const original = fs.readFileSync(path.join(siteDir, 'courses', 'original.course'), 'utf8');
  const moved = {name: 'moved.course', mimeType: 'text/plain',
                 buffer: Buffer.from(original.replace('course Original', 'course Flyttad Start').replace('start 522 280', 'start 521 280'))};
  const title = (page) => page.textContent('#title');

  for (const from of ['/', '/?course=back-nine']) {
    it(`plays a course file opened at ${from}`, async () => {
      const b = await browser(kLaptop);
      try {
        await b.page.goto(`${origin}${from}`);
        await idle(b.page);
        await b.page.click('#courses');
        await b.page.setInputFiles('#course-file', moved);
        await until('the new course', async () => (await title(b.page).catch(() => '')) === 'Qo-MINIBANA · Flyttad Start');
        await idle(b.page);
        const url = new URL(b.page.url());
        assert.equal(url.search, '');
        assert.match(url.hash, /^#course=/);
        assert.equal((await cardShown(b.page)).course, 'Flyttad Start');
        noErrors(b);
      } finally {
        await b.context.close();
      }
    });
  }

  it('takes a course file as long as the checker takes, and no longer', async () => {
    // The moved course, its comments made up to `size` bytes.
    const padded = (size) => {
      const head = Buffer.from(original.replace('course Original', 'course Flyttad Start').replace('start 522 280', 'start 521 280'));
      const line = Buffer.from(`#${'x'.repeat(98)}\n`);
      const body = Buffer.alloc(size - head.length, line);
      body[body.length - 1] = 0x0a;
      return Buffer.concat([head, body]);
    };
    const kLimit = 1 << 20;
    const tooLong = /^the file is longer than 1 MiB \(1048576 bytes\), far longer than a course: is it a course file\?$/;
    const b = await browser(kLaptop);
    try {
      await b.page.goto(`${origin}/index.html`);
      await idle(b.page);
      await b.page.click('#courses');
      await b.page.setInputFiles('#course-file', {name: 'huge.course', mimeType: 'text/plain', buffer: padded(kLimit + 1)});
      await until('the refusal', () => b.page.isVisible('#course-problems'));
      const said = await b.page.textContent('#course-problems');
      assert.ok(said.startsWith('huge.course:1: '), said);
      assert.match(said.slice('huge.course:1: '.length), tooLong);
      assert.equal(await title(b.page), 'Qo-MINIBANA');

      await b.page.setInputFiles('#course-file', {name: 'long.course', mimeType: 'text/plain', buffer: padded(503 * 1024)});
      await until('the long course', async () => (await title(b.page).catch(() => '')) === 'Qo-MINIBANA · Flyttad Start');

      // A link whose course inflates past the limit is refused in the same words.
      const data = zlib.deflateRawSync(padded(kLimit + 1)).toString('base64url');
      noErrors(b);
      const tab = await b.context.newPage();
      tab.on('pageerror', (e) => b.lines.push(`pageerror: ${e.message}`));
      await tab.goto(`${origin}/index.html#course=${data}`);
      await idle(tab);
      const message = await tab.textContent('#message');
      assert.ok(message.includes('the shared course:1: the file is longer than 1 MiB (1048576 bytes)'), message);
      assert.equal(await title(tab), 'Qo-MINIBANA');
      noErrors(b);
    } finally {
      await b.context.close();
    }
  });

  it('asks before another course ends a round in play, and keeping the round keeps it and its course', async () => {
    const b = await browser(kLaptop);
    try {
      await b.page.goto(`${origin}/index.html`);
      await idle(b.page);
      // One stroke: the gauges run full.
      await press(b.cdp, kKeys.Enter);
      await until('the stroke', () => events(b.lines, 'stroke').length === 1);
      await idle(b.page);
      assert.equal((await cardShown(b.page)).holes[0], '1');

      // From the list: asked, kept.
      await b.page.click('#courses');
      await b.page.click('#course-list button[data-id="back-nine"]');
      assert.match(await b.page.textContent('#course-leave-what'), /^Play "Back Nine" now\? The round in play ends and goes on no board \(strokes so far: 1\)\.$/);
      await shot(b.page, 'course-question-1366x768');
      await b.page.click('#course-stay');
      assert.equal(await b.page.isVisible('#courses-panel'), false);
      // From a file: asked, kept, and the course played is the original again.
      await b.page.click('#courses');
      await b.page.setInputFiles('#course-file', moved);
      await until('the question', () => b.page.isVisible('#course-leave'));
      assert.match(await b.page.textContent('#course-leave-what'), /^Play "Flyttad Start" now\?/);
      await b.page.keyboard.press('Escape');  // the panel closes: the round is kept
      await new Promise((r) => setTimeout(r, 500));
      assert.equal(new URL(b.page.url()).pathname + new URL(b.page.url()).hash, '/index.html');
      assert.deepEqual(await b.page.evaluate(() => minibanaPage.course().scores), 'GOLF.QO');
      assert.equal((await cardShown(b.page)).holes[0], '1');
      await press(b.cdp, kKeys.Enter);
      await until('the second stroke', () => events(b.lines, 'stroke').length === 2);
      await idle(b.page);
      assert.deepEqual(strokesByHole(b.lines), (await cardShown(b.page)).holes);

      // Asked, and gone to the new course.
      await b.page.click('#courses');
      await b.page.click('#course-list button[data-id="back-nine"]');
      await b.page.click('#course-go');
      await until('Back Nine', async () => (await title(b.page).catch(() => '')) === 'Qo-MINIBANA · Back Nine');
      noErrors(b);
    } finally {
      await b.context.close();
    }
  });

  it('shows the played course\'s board under Scores, a copied link above the panel, and a Mute that says what it does', async () => {
    const b = await browser(kLaptop);
    try {
      await b.context.grantPermissions(['clipboard-read', 'clipboard-write'], {origin});
      await b.page.goto(`${origin}/index.html?course=back-nine`);
      await idle(b.page);
      const board = Buffer.alloc(kScoreBytes, 0);
      board[0] = 4;
      board.write('Nine', 1, 'latin1');
      board.fill(250, 110);
      board[110] = 42;
      const scores = await b.page.evaluate(() => minibanaPage.course().scores);
      await b.page.evaluate(([t, name]) => minibanaPage.writeScores(Uint8Array.from(t), name), [Array.from(board), scores]);
      await b.page.click('#scores');
      assert.equal(await b.page.textContent('#board-what'), 'The board of Back Nine');
      assert.deepEqual(await b.page.locator('#board-table tr').first().locator('td').allTextContents(), ['1.', 'Nine', '42']);
      assert.equal(await b.page.locator('#board-table tr').count(), 10);
      await b.page.click('#scores-close');

      await b.page.click('#courses');
      await until('the link', async () => /#course=/.test(await b.page.inputValue('#share-link')));
      await b.page.click('#share-copy');
      await until('the note', async () => (await b.page.textContent('#message')) === 'The link is copied.');
      const box = await b.page.locator('#message').boundingBox();
      const onTop = await b.page.evaluate(([x, y]) => document.getElementById('toast').contains(document.elementFromPoint(x, y)),
                                          [box.x + box.width / 2, box.y + box.height / 2]);
      assert.ok(onTop, 'the note is behind the panel');
      await shot(b.page, 'copied-1366x768');
      await b.page.click('#courses-close');
      assert.ok(await b.page.evaluate(() => document.getElementById('stage').contains(document.getElementById('toast'))));

      assert.equal(await b.page.textContent('#mute'), 'Mute');
      await b.page.click('#mute');
      assert.equal(await b.page.textContent('#mute'), 'Unmute');
      await b.page.click('#mute');
      assert.equal(await b.page.textContent('#mute'), 'Mute');
      noErrors(b);
    } finally {
      await b.context.close();
    }
  });
});
