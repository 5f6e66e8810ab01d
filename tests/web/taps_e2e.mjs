// Taps and clicks on the page in Debian's Chromium, headless, on a phone
// held both ways and on a desktop:
//   - a tap 17 CSS pixels beside the ring, meant to nudge it, moves it and
//     never strikes (the Strike button does);
//   - a tap that comes 100 ms after the speed gauge ran out by itself was
//     meant for that gauge: the spin gauge runs on, to its end;
//   - the controls (the big button, Esc, the bar's buttons) keep their boxes
//     from the aim through the gauges and the roll to the next aim, and
//     while Esc asks for its second press;
//   - with a mouse, a click one pixel off the ring's image moves the ring,
//     and a click on it strikes.
// Screenshots of the aim, a gauge and the roll go to build-web/screenshots/.
//
// Usage: node taps_e2e.mjs SITE_DIR
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {after, before, describe, it} from 'node:test';

import {chromium} from 'playwright-core';

import {idle, serveSite, until} from './support.mjs';

const [siteDir] = process.argv.slice(2);
if (!siteDir) {
  console.error('usage: node taps_e2e.mjs SITE_DIR');
  process.exit(2);
}

const kChromium = process.env.MINIBANA_CHROMIUM || '/usr/bin/chromium';
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'minibana-taps-'));
const shotDir = path.join(siteDir, '..', 'screenshots');

let origin;
let closeSite;

before(async () => {
  fs.mkdirSync(shotDir, {recursive: true});
  ({origin, close: closeSite} = await serveSite(siteDir));
});

after(() => {
  closeSite();
  fs.rmSync(work, {recursive: true, force: true});
});

async function browser(device) {
  const profile = fs.mkdtempSync(path.join(work, 'profile-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: kChromium,
    headless: true,
    args: ['--no-sandbox', '--disable-gpu', '--no-first-run', '--disable-background-networking', '--disable-component-update'],
    locale: 'en-GB',
    ...device,
  });
  await context.addInitScript(() => {
    localStorage.setItem('minibana/help-seen', '1');
    // Every distinct set of the controls' boxes, and the hints in order.
    window.minibanaBoxes = new Set();
    window.minibanaHints = [];
    document.addEventListener('DOMContentLoaded', () => {
      const box = (e) => {
        const r = e.getBoundingClientRect();
        return `${e.id || e.textContent}:${e.hidden || e.offsetParent === null ? 'gone' : [r.left, r.top, r.width, r.height].join(',')}`;
      };
      const controls = [...document.querySelectorAll('#act, #esc, #bar button')];
      const sample = () => {
        if (window.minibanaSampling) window.minibanaBoxes.add(controls.map(box).join(' '));
        requestAnimationFrame(sample);
      };
      sample();
      const line = document.getElementById('hint');
      const keep = () => window.minibanaHints.at(-1) !== line.textContent && window.minibanaHints.push(line.textContent);
      new MutationObserver(keep).observe(line, {childList: true, characterData: true, subtree: true});
    });
  });
  const page = context.pages()[0] || await context.newPage();
  const lines = [];
  page.on('console', (m) => lines.push(m.text()));
  page.on('pageerror', (e) => lines.push(`pageerror: ${e.message}`));
  const cdp = await context.newCDPSession(page);
  return {context, page, lines, cdp};
}

const strokes = (lines) => lines.filter((l) => l.startsWith('{"event":"stroke"')).map((l) => JSON.parse(l));
const pause = (ms) => new Promise((r) => setTimeout(r, ms));
const shot = (page, name) => page.screenshot({path: path.join(shotDir, `${name}.png`)});

// The page point (CSS pixels) at a point of the game's screen, in its
// pixels (x + 0.5 is the middle of pixel x): the picture's 4:3 shape fitted
// into the canvas, centred, by the layout rule.
const pointOf = (page, x, y) =>
  page.evaluate(([x, y]) => {
    const canvas = document.getElementById('screen');
    const rect = canvas.getBoundingClientRect();
    const w = canvas.width;
    const h = canvas.height;
    const dw = w * 480 <= h * 640 ? w : Math.round(h * 640 / 480);
    const dh = w * 480 <= h * 640 ? Math.round(w * 480 / 640) : h;
    const cx = Math.floor((w - dw) / 2) + x * dw / 640;
    const cy = Math.floor((h - dh) / 2) + y * dh / 350;
    return {x: rect.left + cx * rect.width / w, y: rect.top + cy * rect.height / h};
  }, [x, y]);
const touch = async (cdp, p) => {
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: [{x: p.x, y: p.y}]});
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
};
const tapOn = async (b, selector) => {
  const box = await b.page.locator(selector).boundingBox();
  await touch(b.cdp, {x: box.x + box.width / 2, y: box.y + box.height / 2});
};

// Hole 1: the ring starts with its top-left corner at (522, 270), its
// 11x11 image around its middle (527.5, 275.5).
const kRing = {x: 522, y: 270};

const kPhone = {viewport: {width: 390, height: 844}, deviceScaleFactor: 3, isMobile: true, hasTouch: true};
const kPhoneSideways = {viewport: {width: 844, height: 390}, deviceScaleFactor: 3, isMobile: true, hasTouch: true};
const kTouchDesktop = {viewport: {width: 1366, height: 768}, hasTouch: true};

describe('taps on the page', () => {
  for (const [name, device] of [['390x844', kPhone], ['844x390', kPhoneSideways], ['1366x768', kTouchDesktop]]) {
    it(`${name}: a tap near the ring moves it, a late tap leaves the spin gauge running, the controls stay put`, async () => {
      const b = await browser(device);
      try {
        await b.page.goto(`${origin}/index.html`);
        await idle(b.page);
        await b.page.evaluate(() => { window.minibanaSampling = true; });
        await shot(b.page, `taps-aim-${name}`);
        assert.equal(await b.page.isDisabled('#act'), false);

        // 17 CSS pixels left of the ring's middle: a nudge, not a strike.
        const middle = await pointOf(b.page, kRing.x + 5.5, kRing.y + 5.5);
        await touch(b.cdp, {x: middle.x - 17, y: middle.y});
        await pause(300);
        await idle(b.page);
        assert.match(await b.page.textContent('#hint'), /^Aim/, 'the tap struck');
        assert.deepEqual(strokes(b.lines), []);

        // Strike; nobody stops the speed gauge; a tap some 100 ms after it
        // ran out, as the page hears of the spin gauge. A loaded machine
        // may put more than 250 ms between the two: then again, at the next
        // stroke.
        await b.page.evaluate(() => document.getElementById('stage').addEventListener('pointerdown', () => {
          window.minibanaTapAt = performance.now();
        }));
        const anywhere = await pointOf(b.page, 320, 175);
        const tries = [];
        let stroke;
        for (let attempt = 0; attempt < 3 && !stroke; ++attempt) {
          const spinShown = b.page.evaluate(() => new Promise((resolve) => {
            const line = document.getElementById('hint');
            new MutationObserver((_, o) => {
              if (/^Spin/.test(line.textContent)) {
                o.disconnect();
                window.minibanaSpinAt = performance.now();
                resolve();
              }
            }).observe(line, {childList: true, characterData: true, subtree: true});
          }));
          assert.equal(await b.page.textContent('#act'), 'Strike');
          await tapOn(b, '#act');
          await spinShown;
          await pause(80);
          await touch(b.cdp, anywhere);
          const late = await b.page.evaluate(() => window.minibanaTapAt - window.minibanaSpinAt);
          tries.push(Math.round(late));
          const done = strokes(b.lines).length + 1;
          if (late > 0 && late < 250) {
            // Whether it stopped the spin gauge the stroke tells; a screenshot
            // on a loaded machine may take as long as the gauge runs.
            assert.equal(await b.page.textContent('#act'), 'Stop');
            await shot(b.page, `taps-gauge-${name}`);
            await until('the roll', async () => /^The ball rolls/.test(await b.page.textContent('#hint')));
            assert.equal(await b.page.isDisabled('#act'), true, 'the big button does nothing while the ball rolls');
            assert.equal(await b.page.isDisabled('#esc'), true);
            await shot(b.page, `taps-roll-${name}`);
            stroke = (await until('the stroke', () => strokes(b.lines).length >= done && strokes(b.lines)))[done - 1];
            assert.deepEqual([stroke.speed, stroke.spin], [69, 99], 'both gauges ran out');
          } else {
            await until('the stroke', () => strokes(b.lines).length >= done);
            await idle(b.page);
          }
        }
        assert.ok(stroke, `no tap came within 250 ms of the speed gauge running out: ${tries.join(', ')} ms`);
        const first = strokes(b.lines)[0];
        assert.ok(first.aim[0] < kRing.x && first.aim[1] === kRing.y, `the tap left of the ring did not move it left: ${first.aim}`);
        await idle(b.page);
        await until('the next aim', async () => /^Aim/.test(await b.page.textContent('#hint')));
        // Esc's question changes its word, not its box.
        await tapOn(b, '#esc');
        assert.match(await b.page.textContent('#esc'), /again/);
        await b.page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));

        const boxes = await b.page.evaluate(() => [...window.minibanaBoxes]);
        assert.equal(boxes.length, 1, `the controls moved:\n${boxes.join('\n')}`);
        const hints = await b.page.evaluate(() => window.minibanaHints);
        const i = hints.findIndex((h) => /^Speed/.test(h));
        assert.ok(i >= 0 && /^Spin/.test(hints[i + 1]) && /^The ball rolls/.test(hints[i + 2]), `hints ${JSON.stringify(hints)}`);
        assert.deepEqual(b.lines.filter((l) => l.startsWith('pageerror')), []);
      } finally {
        await b.context.close();
      }
    });
  }

  it('1366x768 with a mouse: a click one pixel off the ring moves it, a click on it strikes', async () => {
    const b = await browser({viewport: {width: 1366, height: 768}});
    try {
      await b.page.goto(`${origin}/index.html`);
      await idle(b.page);
      // The middle of the pixel just below the ring's image: the ring moves
      // one step down, under the pointer.
      const below = await pointOf(b.page, kRing.x + 5.5, kRing.y + 11.5);
      await b.page.mouse.click(below.x, below.y);
      await pause(300);
      await idle(b.page);
      assert.match(await b.page.textContent('#hint'), /^Aim/, 'the click off the ring struck');
      assert.deepEqual(strokes(b.lines), []);
      // The ring's new image, one pixel inside its top-left corner.
      const on = await pointOf(b.page, kRing.x + 1.5, kRing.y + 10 + 1.5);
      await b.page.mouse.click(on.x, on.y);
      await until('the speed gauge', async () => /^Speed/.test(await b.page.textContent('#hint')));
      await b.page.keyboard.press('Space');
      await b.page.keyboard.press('Space');
      const [stroke] = await until('the stroke', () => strokes(b.lines)[0] && strokes(b.lines));
      assert.deepEqual(stroke.aim, [kRing.x, kRing.y + 10]);
      assert.deepEqual(b.lines.filter((l) => l.startsWith('pageerror')), []);
    } finally {
      await b.context.close();
    }
  });
});
