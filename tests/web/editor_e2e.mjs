// The course editor (index.html?edit) in Debian's Chromium, headless, by
// mouse on a laptop and by touch on a phone (pixel ratio 3):
//   - a hole is built of a box, an L outline and two posts, with its cup and
//     start, into the same wall commands by mouse and by touch; the check
//     marks a leak at the gap of a box whose commands were edited open, and
//     the mark goes once it is closed again (by undo); a finger's handles
//     and tools are 44 CSS pixels;
//   - "Play this hole" plays it in the real game on the page's stage, the
//     ball drops, and the editor comes back as it was, saying so;
//   - the course saved (nine holes) passes `minibana --check-course`, and is
//     the text the shared link holds, which opens in the editor again;
//   - a reload in the middle of an edit gives the draft back; drafts that
//     are broken, of another version or hostile are set aside, said and
//     kept; storage that refuses is said;
//   - courses/original.course opened and saved unchanged keeps its course
//     hash; a file too long, binary or of unknown words is refused, said,
//     and the draft stays as it was.
// Screenshots at 1366x768, 390x844 and 844x390 go to build-web/screenshots/.
//
// Usage: node editor_e2e.mjs SITE_DIR MINIBANA COURSES_DIR
import assert from 'node:assert/strict';
import {execFileSync, spawnSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {after, before, describe, it} from 'node:test';
import zlib from 'node:zlib';

import {chromium} from 'playwright-core';

import {serveSite, until} from './support.mjs';

const [siteDir, minibana, coursesDir] = process.argv.slice(2);
if (!siteDir || !minibana || !coursesDir) {
  console.error('usage: node editor_e2e.mjs SITE_DIR MINIBANA COURSES_DIR');
  process.exit(2);
}

const kChromium = process.env.MINIBANA_CHROMIUM || '/usr/bin/chromium';
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'minibana-editor-'));
const shotDir = path.join(siteDir, '..', 'screenshots');
fs.mkdirSync(shotDir, {recursive: true});

const kLaptop = {viewport: {width: 1366, height: 768}};
const kPhone = {viewport: {width: 390, height: 844}, deviceScaleFactor: 3, isMobile: true, hasTouch: true};
const kPhoneSideways = {viewport: {width: 844, height: 390}, deviceScaleFactor: 3, isMobile: true, hasTouch: true};

let origin;
let closeSite;

before(async () => {
  ({origin, close: closeSite} = await serveSite(siteDir));
});

after(() => {
  closeSite();
  fs.rmSync(work, {recursive: true, force: true});
});

async function browser(device, init) {
  const profile = fs.mkdtempSync(path.join(work, 'profile-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: kChromium,
    headless: true,
    args: ['--no-sandbox', '--disable-gpu', '--no-first-run', '--disable-background-networking', '--disable-component-update'],
    locale: 'en-GB',
    acceptDownloads: true,
    ...device,
  });
  if (init) await context.addInitScript(init);
  const page = context.pages()[0] || await context.newPage();
  const lines = [];
  page.on('console', (m) => lines.push(m.text()));
  page.on('pageerror', (e) => lines.push(`pageerror: ${e.message}`));
  const cdp = await context.newCDPSession(page);
  return {context, page, lines, cdp};
}

const pause = (ms) => new Promise((r) => setTimeout(r, ms));
const shot = (page, name) => page.screenshot({path: path.join(shotDir, `${name}.png`)});
const pageErrors = (b) => b.lines.filter((l) => l.startsWith('pageerror'));

async function openEditor(b, query = '') {
  await b.page.goto(`${origin}/index.html?edit${query}`);
  await until('the editor', () => b.page.evaluate(() => !!(self.minibanaEditor && minibanaEditor.draft)));
}

// The page point (CSS pixels) of the middle of a game pixel on the editor's hole.
const pointOf = (page, x, y) =>
  page.evaluate(([x, y]) => {
    const r = document.getElementById('ed-canvas').getBoundingClientRect();
    return {x: r.left + ((x + 0.5) * r.width) / 640, y: r.top + ((y + 0.5) * r.height) / 350};
  }, [x, y]);

// A pointer that is a mouse or a finger: a tap, and a drag through the
// points given (game pixels).
function pointer(b, kind) {
  const touch = (type, p) => b.cdp.send('Input.dispatchTouchEvent', {type, touchPoints: p ? [{x: p.x, y: p.y}] : []});
  return {
    async tap(x, y) {
      const p = await pointOf(b.page, x, y);
      if (kind === 'mouse') await b.page.mouse.click(p.x, p.y);
      else {
        await touch('touchStart', p);
        await touch('touchEnd');
      }
    },
    async drag(...points) {
      const ps = [];
      for (const [x, y] of points) ps.push(await pointOf(b.page, x, y));
      if (kind === 'mouse') {
        await b.page.mouse.move(ps[0].x, ps[0].y);
        await b.page.mouse.down();
        for (const p of ps.slice(1)) await b.page.mouse.move(p.x, p.y, {steps: 4});
        await b.page.mouse.up();
      } else {
        await this.fingerDrag(...ps);
      }
    },
    // A finger stops before it lifts: one that lifts moving flings, and the
    // browser takes the next tap for stopping the fling.
    async fingerDrag(...ps) {
      await touch('touchStart', ps[0]);
      for (const p of ps.slice(1)) await touch('touchMove', p);
      await pause(120);
      await touch('touchMove', ps.at(-1));
      await touch('touchEnd');
    },
  };
}

async function press(b, kind, selector) {
  if (kind === 'mouse') return b.page.click(selector);
  const box = await b.page.locator(selector).boundingBox();
  await b.page.locator(selector).scrollIntoViewIfNeeded();
  const now = await b.page.locator(selector).boundingBox();
  const p = {x: now.x + now.width / 2, y: now.y + now.height / 2};
  await b.cdp.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: [p]});
  await b.cdp.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
  return box;
}

// The hole's lines as the editor shows them, and the check's words once
// the check has run on the hole as it stands.
const holeLines = (page) => page.inputValue('#ed-text');
const stripOf = (page, n) => until(`${n} holes in the strip`, async () => (await page.locator('#ed-holes button').count()) === n);
async function problems(page) {
  await page.evaluate(() => minibanaEditor.checkNow());
  return page.$$eval('#ed-problems li', (items) => items.map((li) => li.textContent));
}

// The hole: a box whose inside is x 360-499, y 24-307, two posts in it,
// beside the box an L outline of its own, the cup at the top of the box and
// the ball straight below it.
const kBox = [[360, 24], [500, 308]];
const kL = [[60, 40], [300, 40], [300, 100], [120, 100], [120, 190], [60, 190], [60, 40]];
const kPosts = [[388, 160], [476, 160]];
const kCup = [432, 60];
const kStart = [432, 284];

async function buildHole(b, kind) {
  const p = pointer(b, kind);
  await press(b, kind, '[data-tool=box]');
  await p.drag(...kBox);
  await press(b, kind, '[data-tool=outline]');
  for (const [x, y] of kL) await p.tap(x, y);
  await press(b, kind, '[data-tool=post]');
  for (const [x, y] of kPosts) await p.tap(x, y);
  await press(b, kind, '[data-tool=cup]');
  await p.tap(...kCup);
  await press(b, kind, '[data-tool=start]');
  await p.tap(...kStart);
  await press(b, kind, '[data-tool=select]');
}

// The wall commands of the hole built: the same by mouse and by touch.
let builtLines = null;

// A course link's text, as the game writes it.
function linkText(link) {
  const data = new URL(link).hash.replace(/^#course=/, '');
  return zlib.inflateRawSync(Buffer.from(data, 'base64url')).toString('utf8');
}

function check(file) {
  const run = spawnSync(minibana, ['--check-course', file], {encoding: 'utf8'});
  return {status: run.status, out: `${run.stdout}${run.stderr}`};
}

async function saved(b) {
  const [download] = await Promise.all([b.page.waitForEvent('download'), b.page.click('#ed-save')]);
  const file = path.join(work, `${Date.now()}-${download.suggestedFilename()}`);
  await download.saveAs(file);
  return file;
}

describe('the course editor', () => {
  it('1366x768 by mouse: builds a hole, marks a leak at its gap, plays it, saves a course the checker passes, shares it', async () => {
    const b = await browser(kLaptop);
    try {
      await openEditor(b);
      await b.page.fill('#ed-name', 'Box and Posts');
      await buildHole(b, 'mouse');
      builtLines = await holeLines(b.page);
      fs.writeFileSync(path.join(work, 'built.txt'), builtLines);
      const paths = builtLines.split('\n').filter((l) => l.startsWith('path'));
      // The box is one path, the posts one command each, the outline its own.
      assert.equal(paths[0], 'path 499 308 U296L150D296R163');
      assert.deepEqual(paths.slice(-2), ['path 382 153 D011', 'path 470 153 D011']);
      assert.ok(paths.length >= 4 + 2, builtLines);
      assert.match(builtLines, /^cup 432 60$/m);
      assert.match(builtLines, /^start 427 279$/m);
      assert.match(builtLines, /^fill \d+ \d+$/m);
      assert.deepEqual(await problems(b.page), []);
      await shot(b.page, 'editor-1366x768');

      // An outline reshaped by the handle of one of its runs: the L's inner
      // upright run dragged from x 120 to x 140 takes its two corners with
      // it, the runs beside it stretch, and the walls still close; undo
      // brings it back.
      const mouse = pointer(b, 'mouse');
      await mouse.tap(54, 120);
      assert.equal(await b.page.locator('#ed-overlay .handle').count(), 6, 'an outline of six runs has six handles');
      await mouse.drag([120, 146], [140, 146]);
      const reshaped = await holeLines(b.page);
      assert.match(reshaped, /^path 140 99 R\d{3}$/m, reshaped);
      assert.match(reshaped, /^path 140 99 D\d{3}$/m, reshaped);
      assert.doesNotMatch(reshaped, /^path 120 /m, reshaped);
      assert.deepEqual(await problems(b.page), []);
      await b.page.keyboard.press('Control+z');
      assert.equal(await holeLines(b.page), builtLines);

      // The box's last command one short of closing: the fill leaks at the
      // bottom right corner, and the mark says where.
      const open = builtLines.replace('U296L150D296R163', 'U296L150D296R150');
      await b.page.fill('#ed-text', open);
      await b.page.locator('#ed-text').blur();
      const said = await until('the leak', async () => {
        const p = await problems(b.page);
        return p.length && p;
      });
      assert.match(said.join('\n'), /leaks/);
      const mark = await b.page.evaluate(() => minibanaEditor.problems.find((p) => /leaks/.test(p.what)).mark);
      assert.ok(mark, 'the leak has no mark');
      // The gap: x 499-511 of the bottom wall's row y 309-320 is left open.
      assert.ok(mark.x + mark.w >= 497 && mark.x <= 513 && mark.y + mark.h >= 305 && mark.y <= 322,
                `the leak's mark ${JSON.stringify(mark)} is not at the gap`);
      assert.equal(await b.page.locator('#ed-overlay .mark').count(), 1);
      // Its words select the wall at that line.
      await b.page.click('#ed-problems button');
      await shot(b.page, 'editor-leak-1366x768');
      await b.page.keyboard.press('Control+z');
      assert.equal(await holeLines(b.page), builtLines);
      assert.deepEqual(await problems(b.page), []);
      assert.equal(await b.page.locator('#ed-overlay .mark').count(), 0);
      await b.page.keyboard.press('Control+Shift+z');
      assert.equal(await holeLines(b.page), open);
      await b.page.keyboard.press('Control+z');

      // A post moved by a drag, then back by undo: one step each.
      await b.page.click('#ed-fit');
      await pointer(b, 'mouse').drag([388, 160], [388, 200]);
      assert.match(await holeLines(b.page), /^path 382 193 D011$/m);
      await b.page.click('#ed-undo');
      assert.equal(await holeLines(b.page), builtLines);

      // Played in the real game: the stage shows, the ball drops, and the
      // editor comes back as it was.
      await b.page.click('#ed-zoom-in');
      const scroll = await b.page.evaluate(() => [document.getElementById('ed-frame').scrollLeft, document.getElementById('ed-frame').scrollTop]);
      await b.page.click('#ed-play');
      await until('the stage', () => b.page.isVisible('#screen'));
      assert.equal(await b.page.isVisible('#editor'), false);
      assert.ok(await b.page.isVisible('#ed-back'));
      await shot(b.page, 'editor-play-1366x768');
      await holeIt(b);
      await until('the editor back', () => b.page.isVisible('#editor'), 60000);
      assert.match(await b.page.textContent('#ed-said'), /^Holed in \d+ strokes?\.$/);
      assert.equal(await holeLines(b.page), builtLines);
      assert.deepEqual(await b.page.evaluate(() => [document.getElementById('ed-frame').scrollLeft, document.getElementById('ed-frame').scrollTop]), scroll);

      // Nine holes: the course can be played, and the file saved is the
      // text of the link shared.
      for (let i = 0; i < 8; ++i) await b.page.click('#ed-copy-hole');
      await stripOf(b.page, 9);
      const file = await saved(b);
      const checked = check(file);
      assert.equal(checked.status, 0, checked.out);
      const hash = checked.out.match(/"Box and Posts" can be played: nine holes, course ([0-9a-f]{8})/);
      assert.ok(hash, checked.out);
      await b.page.click('#ed-share');
      const link = await until('the link', async () => b.page.inputValue('#ed-link'));
      assert.ok(link.startsWith(`${origin}/index.html#course=`), link);
      assert.equal(linkText(link), fs.readFileSync(file, 'utf8'));

      // The shot finder's verdict, from its worker.
      await until('the shot finder', async () => /holed in [1-3]$/.test(await b.page.textContent('#ed-verdict')), 120000);
      assert.match(await b.page.textContent('#ed-holes button[aria-current] .verdict'), /^holed in [1-3]$/);

      // The link opens in the editor as a new draft of the same holes.
      await b.page.goto(`${origin}/index.html?edit${new URL(link).hash}`);
      await until('the link opened', () => b.page.evaluate(() => self.minibanaEditor && minibanaEditor.draft && minibanaEditor.draft.name === 'Box and Posts'));
      await stripOf(b.page, 9);
      assert.equal(new URL(b.page.url()).hash, '');
      assert.equal(linkText(link), fs.readFileSync(await saved(b), 'utf8'));
      assert.deepEqual(pageErrors(b), []);
    } finally {
      await b.context.close();
    }
  });

  it('390x844 by touch: the same hole by taps, a finger\'s tools and handles, zoom and scroll', async () => {
    const b = await browser(kPhone);
    try {
      await openEditor(b);
      await buildHole(b, 'touch');
      builtLines ??= fs.existsSync(path.join(work, 'built.txt')) ? fs.readFileSync(path.join(work, 'built.txt'), 'utf8') : null;
      assert.ok(builtLines, 'the mouse test builds the hole first');
      assert.equal(await holeLines(b.page), builtLines);
      for (const box of await b.page.$$eval('#ed-tools button:not([hidden]), #ed-top button', (bs) => bs.map((e) => e.getBoundingClientRect())
        .map((r) => [r.width, r.height]))) {
        assert.ok(box[0] >= 44 && box[1] >= 44, `a control of ${box} CSS pixels`);
      }
      // The hole takes the page's width, above the tools.
      const frame = await b.page.locator('#ed-frame').boundingBox();
      assert.ok(frame.width >= 370 && frame.y < (await b.page.locator('#ed-tools').boundingBox()).y);
      // A box selected by a finger shows handles a finger can take.
      await pointer(b, 'touch').tap(360, 150);
      const handles = await b.page.$$eval('#ed-overlay .handle', (hs) => hs.map((h) => h.getBoundingClientRect()).map((r) => [r.width, r.height]));
      assert.equal(handles.length, 4);
      for (const [w, h] of handles) assert.ok(w >= 44 && h >= 44, `a handle of ${w}x${h}`);
      // Zoomed, a finger on the empty space scrolls the hole.
      await press(b, 'touch', '#ed-zoom-in');
      await press(b, 'touch', '#ed-zoom-in');
      const before = await b.page.evaluate(() => document.getElementById('ed-frame').scrollLeft);
      const frameBox = await b.page.locator('#ed-frame').boundingBox();
      const mid = {x: frameBox.x + frameBox.width / 2, y: frameBox.y + frameBox.height / 2};
      await pointer(b, 'touch').fingerDrag(mid, {x: mid.x + 60, y: mid.y});
      assert.equal(await holeLines(b.page), builtLines, 'the drag on the empty space changed the hole');
      assert.ok(await b.page.evaluate(() => document.getElementById('ed-frame').scrollLeft) < before);
      await press(b, 'touch', '#ed-fit');
      await shot(b.page, 'editor-390x844');
      // Tried on the stage, and left by the Back button as it was.
      await press(b, 'touch', '#ed-play');
      await until('the stage', () => b.page.isVisible('#screen'));
      await until('the aim', async () => /^Aim/.test(await b.page.textContent('#hint')));
      await shot(b.page, 'editor-play-390x844');
      await press(b, 'touch', '#ed-back');
      await until('the editor back', () => b.page.isVisible('#editor'));
      assert.equal(await b.page.isVisible('#screen'), false);
      assert.equal(await holeLines(b.page), builtLines);
      assert.deepEqual(pageErrors(b), []);
    } finally {
      await b.context.close();
    }
  });

  it('844x390: the hole, its tools and its strip in sight', async () => {
    const b = await browser(kPhoneSideways);
    try {
      await openEditor(b, '&course=back-nine');
      await stripOf(b.page, 9);
      for (const what of ['#ed-frame', '#ed-tools', '#ed-strip']) {
        const r = await b.page.locator(what).boundingBox();
        assert.ok(r.x >= 0 && r.y >= 0 && r.x + r.width <= 844 + 1 && r.y + r.height <= 390 + 1, `${what} at ${JSON.stringify(r)}`);
      }
      const frame = await b.page.locator('#ed-board').boundingBox();
      assert.ok(frame.width >= 300, `the hole is ${frame.width} CSS pixels wide`);
      await shot(b.page, 'editor-844x390');
      assert.deepEqual(pageErrors(b), []);
    } finally {
      await b.context.close();
    }
  });

  it('a reload in the middle of an edit gives the draft back', async () => {
    const b = await browser(kLaptop);
    try {
      await openEditor(b);
      await b.page.fill('#ed-name', 'Half Done');
      const p = pointer(b, 'mouse');
      await b.page.click('[data-tool=box]');
      await p.drag(...kBox);
      await b.page.click('[data-tool=post]');
      await p.tap(...kPosts[0]);
      // Copied and pasted 16 pixels on (four steps of the grid), then deleted.
      await b.page.click('[data-tool=select]');
      await p.tap(...kPosts[0]);
      await b.page.keyboard.press('Control+c');
      await b.page.keyboard.press('Control+v');
      assert.match(await holeLines(b.page), /^path 382 153 D011\npath 398 169 D011$/m);
      await b.page.keyboard.press('Delete');
      assert.doesNotMatch(await holeLines(b.page), /398 169/);
      await b.page.click('#ed-add');
      await b.page.click('#ed-templates button:has-text("Dogleg")');
      // The dogleg goes first; the box is hole 2.
      await b.page.click('#ed-left');
      const lines = await holeLines(b.page);
      await b.page.reload();
      await until('the editor', () => b.page.evaluate(() => !!(self.minibanaEditor && minibanaEditor.draft)));
      assert.equal(await b.page.inputValue('#ed-name'), 'Half Done');
      await stripOf(b.page, 2);
      assert.equal(await holeLines(b.page), lines);
      assert.equal(await b.page.getAttribute('#ed-holes button[data-hole="1"]', 'aria-current'), 'true');
      await b.page.click('#ed-holes button[data-hole="2"]');
      assert.match(await holeLines(b.page), /^path 499 308 U296L150D296R163\npath 382 153 D011$/m);
      await until('the verdict', async () => /fix the hole first/.test(await b.page.textContent('#ed-verdict')));
      // Without its cup and start it is not tried: the editor says why and stays.
      await b.page.click('#ed-play');
      assert.match(await b.page.textContent('#ed-said'), /^The hole cannot be played yet: .*(cup|start|fill)/);
      assert.ok(await b.page.isVisible('#editor'));

      // A hole of the original course added: the shot finder looks for a
      // way round it in a worker, one hole at a time. The page answers at
      // once meanwhile, and an edit of the hole it works on stops it.
      await b.page.evaluate(() => {
        window.stopped = 0;
        const terminate = Worker.prototype.terminate;
        Worker.prototype.terminate = function() {
          window.stopped += 1;
          return terminate.call(this);
        };
      });
      await b.page.click('#ed-add');
      await b.page.selectOption('#ed-course-pick', 'original');
      await b.page.click('#ed-course-holes button[data-hole="1"]');
      await stripOf(b.page, 3);
      assert.match(await holeLines(b.page), /^path 600 310 U300L550D100R400D200R162\nfill 576 279\ncup 100 63\nstart 522 280$/m);
      await until('the search', async () => /looking…/.test(await b.page.textContent('#ed-verdict')));
      const asked = Date.now();
      await b.page.evaluate(() => 1);
      assert.ok(Date.now() - asked < 500, `the page took ${Date.now() - asked} ms to answer while the shot finder works`);
      await pointer(b, 'mouse').drag([100, 63], [108, 63]);
      assert.match(await holeLines(b.page), /^cup 108 63$/m);
      await until('the search stopped', () => b.page.evaluate(() => window.stopped === 1));
      await until('the verdict', async () => /holed in \d|no way found/.test(await b.page.textContent('#ed-verdict')), 120000);
      // Its wall, a path the editor did not draw, is picked and deleted like any.
      await pointer(b, 'mouse').tap(606, 200);
      await b.page.click('#ed-delete');
      assert.doesNotMatch(await holeLines(b.page), /^path 600 310/m);
      await b.page.click('#ed-undo');
      assert.match(await holeLines(b.page), /^path 600 310 U300L550D100R400D200R162$/m);
      // Dragged by the mouse to the front of the strip.
      await b.page.locator('#ed-holes button[data-hole="3"]').dragTo(b.page.locator('#ed-holes button[data-hole="1"]'));
      await until('the hole moved', async () => (await b.page.getAttribute('#ed-holes button[data-hole="1"]', 'aria-current')) === 'true');
      assert.match(await holeLines(b.page), /^path 600 310 U300L550D100R400D200R162$/m);
      assert.deepEqual(pageErrors(b), []);
    } finally {
      await b.context.close();
    }
  });

  it('drafts broken, of another version or hostile are set aside, said and kept; storage that refuses is said', async () => {
    const kept = {
      'not-json': '{"v":1,"name":"cut off',
      'older': JSON.stringify({v: 0, name: 'Old', holes: [], current: 0}),
      'hostile': JSON.stringify({v: 1, name: '<img src=x onerror="window.hacked=1">', current: 0,
                                 holes: [{walls: [{shape: null, paths: [{x: 1e12, y: 0, commands: 'U001'}]}], fill: null, cup: null, start: null}]}),
      'too-many': JSON.stringify({v: 1, name: 'Big', current: 0, holes: Array(10).fill({walls: [], fill: null, cup: null, start: null})}),
      'proto': '{"v":1,"name":"P","current":0,"holes":[{"walls":[],"__proto__":{"polluted":1},"fill":{"x":"1","y":2},"cup":null,"start":null}]}',
    };
    const b = await browser(kLaptop);
    await b.context.addInitScript(`(${(drafts) => {
      if (sessionStorage.getItem('seeded')) return;
      sessionStorage.setItem('seeded', '1');
      for (const [id, text] of Object.entries(drafts)) localStorage.setItem(`minibana/editor/draft/${id}`, text);
      localStorage.setItem('minibana/editor/current', 'hostile');
    }})(${JSON.stringify(kept)})`);
    try {
      await openEditor(b);
      await b.page.click('#ed-drafts');
      const said = await b.page.textContent('#ed-said');
      assert.match(said, /could not be read/);
      const aside = await b.page.evaluate(() => Object.fromEntries(Object.keys(localStorage)
        .filter((k) => k.startsWith('minibana/editor/set-aside/')).map((k) => [k.split('/').pop().replace(/-[^-]+$/, ''), localStorage.getItem(k)])));
      assert.deepEqual(aside, kept);
      assert.equal(await b.page.evaluate(() => Object.keys(localStorage).filter((k) => k.startsWith('minibana/editor/draft/')).length), 1);
      assert.equal(await b.page.evaluate(() => window.hacked), undefined);
      assert.equal(await b.page.evaluate(() => ({}).polluted), undefined);
      assert.deepEqual(pageErrors(b), []);
    } finally {
      await b.context.close();
    }

    // A browser whose storage is full: the editor works and says the draft is not kept.
    const full = await browser(kLaptop, () => {
      Storage.prototype.setItem = function() {
        throw new DOMException('full', 'QuotaExceededError');
      };
    });
    try {
      await openEditor(full);
      await full.page.click('[data-tool=post]');
      await pointer(full, 'mouse').tap(...kPosts[0]);
      assert.match(await full.page.textContent('#ed-storage'), /not being kept: the browser's storage for the page is full/);
      assert.match(await holeLines(full.page), /^path 382 153 D011$/m);
      assert.deepEqual(pageErrors(full), []);
    } finally {
      await full.context.close();
    }
  });

  it('a course file: the original opened and saved unchanged keeps its hash; a broken one is said and the draft kept', async () => {
    const b = await browser(kLaptop);
    try {
      // The courses panel's way in (the help seen before).
      await b.context.addInitScript(() => location.protocol !== 'about:' && localStorage.setItem('minibana/help-seen', '1'));
      await b.page.goto(`${origin}/index.html`);
      await b.page.click('#courses');
      await b.page.click('#course-make');
      await until('the editor', () => b.page.evaluate(() => !!(self.minibanaEditor && minibanaEditor.draft)));
      assert.equal(new URL(b.page.url()).search, '?edit');
      await b.page.fill('#ed-name', 'Mine');
      await b.page.click('[data-tool=post]');
      await pointer(b, 'mouse').tap(...kPosts[0]);
      const mine = await b.page.evaluate(() => JSON.stringify(minibanaEditor.draft));
      const limit = 1 << 20;  // a course file's most bytes
      const cases = [
        ['binary.course', Buffer.from([0x63, 0x6f, 0x75, 0x00, 0xff, 0xfe]), /cannot be opened: line 1: /],
        ['words.course', Buffer.from('course X\nhole 1\n  <script>alert(1)</script>\n'), /cannot be opened: line 3: /],
        ['long.course', Buffer.alloc(limit + 1, 0x20), /at most \d+ bytes/],
      ];
      for (const [name, buffer, words] of cases) {
        await b.page.setInputFiles('#ed-file', {name, mimeType: 'text/plain', buffer});
        await until(`${name} said`, async () => words.test(await b.page.textContent('#ed-said')));
        assert.equal(await b.page.evaluate(() => JSON.stringify(minibanaEditor.draft)), mine, name);
      }

      const original = path.join(coursesDir, 'original.course');
      await b.page.setInputFiles('#ed-file', original);
      await until('the original', () => b.page.evaluate(() => minibanaEditor.draft.name === 'Original'));
      await stripOf(b.page, 9);
      const file = await saved(b);
      const checked = check(file);
      assert.equal(checked.status, 0, checked.out);
      assert.match(checked.out, /"Original" can be played: nine holes, course 4dc11af2/);
      // The draft before is still there.
      await b.page.click('#ed-drafts');
      assert.match(await b.page.textContent('#ed-draft-list'), /Mine/);
      assert.deepEqual(pageErrors(b), []);
    } finally {
      await b.context.close();
    }
  });
});

// The hole built holes in one stroke straight up the box, whatever the
// gauges say: Enter strikes, and both gauges run out by themselves.
async function holeIt(b) {
  await b.page.focus('#screen');
  await b.page.keyboard.press('Enter');
  const stroke = await until('the stroke', () => b.lines.find((l) => l.startsWith('{"event":"stroke"')), 30000);
  assert.equal(JSON.parse(stroke).holed, true, stroke);
}
