// Two players taking turns in the page, in Debian's Chromium, headless, on a
// phone held upright (touch, pixel ratio 3) and on a laptop:
//   - the Players control refuses bad names with the reason the module gives
//     (the headless runner's own) and changes nothing; it takes two names,
//     which play at once while no round is in play and survive a reload;
//   - the player's own input plays for whoever is at the ring: Ann's stroke
//     and her Esc (by keys on the laptop, by the buttons and taps on the
//     phone) leave the hint line and the card to Bo;
//   - other players in the middle of a round are asked about first: keeping
//     the round keeps it, going on plays a new game for them;
//   - hole 1 played by both (a key script at fast pace that names no
//     players: the control's play it) logs what `minibana --headless
//     --players` logs for the same keys, and at each turn's aim the hint line
//     and the card's marked row name who is at the ring;
//   - a key script that names its players (a recording of the window's)
//     plays for them whatever the control names: the golden run's log; the
//     new game after its closing picture is theirs too;
//   - the card of two rows lies around the picture in readable type, also on
//     a phone held sideways, and the controls a finger uses are 44 pixels.
// Screenshots of the two players' card go to build-web/screenshots/.
//
// Usage: node party_e2e.mjs SITE_DIR MINIBANA SCRIPTS_DIR
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {after, before, describe, it} from 'node:test';

import {chromium} from 'playwright-core';

import {idle, serveSite, until} from './support.mjs';

const [siteDir, minibanaArg, scriptsDir] = process.argv.slice(2);
if (!siteDir || !minibanaArg || !scriptsDir) {
  console.error('usage: node party_e2e.mjs SITE_DIR MINIBANA SCRIPTS_DIR');
  process.exit(2);
}

const minibana = path.resolve(minibanaArg);  // run in a folder of its own
const kChromium = process.env.MINIBANA_CHROMIUM || '/usr/bin/chromium';
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'minibana-party-'));
const shotDir = path.join(siteDir, '..', 'screenshots');
fs.mkdirSync(shotDir, {recursive: true});

const kPhone = {viewport: {width: 390, height: 844}, deviceScaleFactor: 3, isMobile: true, hasTouch: true};
const kSideways = {viewport: {width: 844, height: 390}, deviceScaleFactor: 3, isMobile: true, hasTouch: true};
const kLaptop = {viewport: {width: 1366, height: 768}};


let origin;
let closeSite;

// A browser of its own that has seen the help. Each time the game tells
// its phase or the card changes, the hint line and the card's marked row
// are kept in window.minibanaTurns, however fast a script plays.
async function browser(device) {
  const context = await chromium.launchPersistentContext(fs.mkdtempSync(path.join(work, 'profile-')), {
    executablePath: kChromium,
    headless: true,
    args: ['--no-sandbox', '--disable-gpu', '--no-first-run', '--disable-background-networking', '--disable-sync'],
    locale: 'en-GB',
    ...device,
  });
  await context.addInitScript(() => {
    localStorage.setItem('minibana/help-seen', '1');
    window.minibanaTurns = [];
    // After the page's scripts, before the module has started.
    document.addEventListener('DOMContentLoaded', () => {
      const keep = (f) => (...args) => {
        f(...args);
        const row = document.querySelector('#scorecard [data-player][aria-current]');
        window.minibanaTurns.push({hint: document.getElementById('hint').textContent, atRing: row && row.firstChild.textContent});
      };
      minibanaPage.phase = keep(minibanaPage.phase);
      minibanaStage.showHint = keep(minibanaStage.showHint);  // as the card calls it
    });
  });
  const page = context.pages()[0] || await context.newPage();
  const lines = [];
  page.on('console', (m) => lines.push(m.text()));
  page.on('pageerror', (e) => lines.push(`pageerror: ${e.message}`));
  return {context, page, lines, cdp: await context.newCDPSession(page)};
}


const events = (lines) => lines.filter((l) => /^\{"event":"(players|stroke|round|end)"/.test(l));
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

// The card as the page shows it: each player's row, its name, its strokes
// per hole and its total, and whether it is the one at the ring.
const card = (page) => page.evaluate(() => [...document.querySelectorAll('#scorecard [data-player]')].map((r) => ({
  player: r.dataset.player,
  name: r.firstChild.textContent,
  holes: [...r.querySelectorAll('[data-hole]')].map((c) => c.textContent),
  total: r.querySelector('[data-total]').textContent,
  atRing: r.getAttribute('aria-current') === 'true',
})));
const hint = (page) => page.textContent('#hint');
const stored = (page) => page.evaluate(() => localStorage.getItem('minibana/players'));

// Names through the Players control: the bar's button, the field, Play.
async function choosePlayers(page, names) {
  await page.click('#players');
  await page.fill('#players-names', names);
  await page.click('#players-play');
}

// Who is at the ring, by the hint line and by the card.
async function atRing(page, name) {
  await until(`the hint line to name ${name}`, async () => (await hint(page)).startsWith(`${name} to play · `));
  assert.deepEqual((await card(page)).filter((r) => r.atRing).map((r) => r.name), [name]);
}

// The card beside the picture: no part of it over the canvas, all of it on
// the screen, no type smaller than 12 CSS pixels; on a touch screen, the
// bar's buttons and the controls 44 pixels each way.
async function laidOut(page, size, touch) {
  const [box, canvas] = [await page.locator('#scorecard').boundingBox(), await page.locator('#screen').boundingBox()];
  const apart = box.y >= canvas.y + canvas.height - 0.5 || box.y + box.height <= canvas.y + 0.5 ||
                box.x >= canvas.x + canvas.width - 0.5 || box.x + box.width <= canvas.x + 0.5;
  assert.ok(apart, `${size}: the card ${JSON.stringify(box)} lies over the picture ${JSON.stringify(canvas)}`);
  const viewport = page.viewportSize();
  assert.ok(box.x >= 0 && box.y >= 0 && box.x + box.width <= viewport.width + 0.5 && box.y + box.height <= viewport.height + 0.5,
            `${size}: the card ${JSON.stringify(box)} is off the screen`);
  const look = await page.evaluate(() => {
    const rows = document.getElementById('card-rows');
    return {
      smallest: Math.min(...[...document.querySelectorAll('#scorecard *')].map((e) => parseFloat(getComputedStyle(e).fontSize))),
      cut: rows.scrollWidth > rows.clientWidth + 1 || document.getElementById('scorecard').scrollHeight >
        document.getElementById('scorecard').clientHeight + 1,
      buttons: [...document.querySelectorAll('#bar button, #controls button')].filter((b) => b.offsetParent)
        .map((b) => [b.id, b.getBoundingClientRect().width, b.getBoundingClientRect().height]),
    };
  });
  assert.ok(look.smallest >= 12, `${size}: type of ${look.smallest} px on the card`);
  assert.ok(!look.cut, `${size}: the card does not fit its place`);
  if (touch) for (const [id, w, h] of look.buttons) assert.ok(w >= 44 && h >= 44, `${size}: #${id} is ${w}x${h}`);
}

// What the headless runner says of names it refuses.
function refusal(names) {
  try {
    execFileSync(minibana, ['--headless', '--players', names, '--keys', 'hole1.keys'], {cwd: work, encoding: 'utf8', stdio: 'pipe'});
  } catch (e) {
    return e.stderr.trim().replace(/^minibana: --players: /, '');
  }
  assert.fail(`the runner took "${names}"`);
}

before(async () => {
  ({origin, close: closeSite} = await serveSite(siteDir, work));
  // Hole 1 of the two players' golden run, for any two: the script names
  // no players of its own.
  const party = fs.readFileSync(path.join(scriptsDir, 'two_players.keys'), 'utf8');
  const hole1 = party.slice(0, party.indexOf('# hole 2')).replace(/^# players:.*\n/m, '');
  assert.doesNotMatch(hole1, /# players:/);
  fs.writeFileSync(path.join(work, 'hole1.keys'), hole1);
  fs.writeFileSync(path.join(work, 'two_players.keys'), party);
});

after(() => {
  closeSite();
  fs.rmSync(work, {recursive: true, force: true});
});

for (const [size, device] of [['390x844', kPhone], ['1366x768', kLaptop]]) {
  const touch = device === kPhone;
  describe(`two players at ${size}`, () => {
    let b;
    before(async () => {
      b = await browser(device);
      await b.page.goto(`${origin}/index.html`);
      await idle(b.page);
    });
    after(async () => {
      await b.context.close();
    });

    it('refuses bad names with the reason and changes nothing', async () => {
      for (const names of ['Ann, Ann', 'Ann, Bo, Cy, Di, Ed', 'Bartholomew', 'Ann,,Bo', 'Ann, B€']) {
        await choosePlayers(b.page, names);
        const problem = await until('the reason', () => b.page.textContent('#players-problem'));
        assert.equal(problem, `These names cannot play: ${refusal(names)}`, names);
        assert.ok(await b.page.isVisible('#players-panel'));
        await b.page.click('#players-close');
      }
      assert.equal(await stored(b.page), null);
      assert.deepEqual(await card(b.page), []);
      assert.equal(await b.page.locator('.card-holes [data-hole]').count(), 9);
    });

    it('takes two names, which play at once and survive a reload', async () => {
      await choosePlayers(b.page, ' Ann,Bo ');
      await until('the panel to close', async () => !(await b.page.isVisible('#players-panel')));
      assert.equal(await stored(b.page), 'Ann,Bo');
      await idle(b.page);
      assert.deepEqual((await card(b.page)).map((r) => [r.player, r.name, r.total]), [['1', 'Ann', '0'], ['2', 'Bo', '0']]);
      await atRing(b.page, 'Ann');
      await b.page.reload();
      await idle(b.page);
      assert.deepEqual((await card(b.page)).map((r) => r.name), ['Ann', 'Bo']);
      await atRing(b.page, 'Ann');
      await b.page.click('#players');
      assert.equal(await b.page.inputValue('#players-names'), 'Ann,Bo');
      await b.page.click('#players-close');
    });

    it('plays for whoever is at the ring', async () => {
      // A stroke stopped at once on both gauges moves the ball not at all:
      // still Ann's turn. Then her Esc gives up her round, and Bo plays.
      if (touch) {
        for (const target of ['#act', '#stage', '#stage']) {
          await b.page.tap(target, target === '#act' ? {} : {position: {x: 20, y: 20}});
          await new Promise((r) => setTimeout(r, 60));
        }
      } else {
        for (const k of [kKeys.Enter, kKeys.Space, kKeys.Space]) await press(b.cdp, k);
      }
      await until('the stroke', () => b.lines.some((l) => l.startsWith('{"event":"stroke","player":1')));
      await idle(b.page);
      await atRing(b.page, 'Ann');
      assert.equal((await card(b.page))[0].holes[0], '1');
      if (touch) {
        await b.page.tap('#esc');
        await b.page.tap('#esc');
      } else {
        await press(b.cdp, kKeys.Esc);
      }
      await atRing(b.page, 'Bo');
      await idle(b.page);
      noErrors(b);
    });

    it('asks before other players end the round in play', async () => {
      await choosePlayers(b.page, 'Cy, Di');
      await until('the question', () => b.page.isVisible('#players-leave'));
      assert.match(await b.page.textContent('#players-leave-what'), /Cy, Di.*round in play ends/);
      await b.page.click('#players-stay');
      assert.ok(!(await b.page.isVisible('#players-panel')));
      assert.deepEqual((await card(b.page)).map((r) => r.name), ['Ann', 'Bo']);
      await atRing(b.page, 'Bo');
      assert.equal(await stored(b.page), 'Ann,Bo');

      await choosePlayers(b.page, 'Cy, Di');
      await until('the question', () => b.page.isVisible('#players-leave'));
      await b.page.click('#players-go');
      await idle(b.page);
      assert.deepEqual((await card(b.page)).map((r) => [r.name, r.holes.join(''), r.total]), [['Cy', '', '0'], ['Di', '', '0']]);
      await atRing(b.page, 'Cy');
      assert.equal(await stored(b.page), 'Cy, Di');
      // One name is the game for one, played at once: no stroke yet.
      await choosePlayers(b.page, 'Ann');
      await idle(b.page);
      assert.deepEqual(await card(b.page), []);
      assert.equal(await b.page.locator('.card-holes [data-hole]').count(), 9);
      assert.equal(await stored(b.page), 'Ann');
      assert.doesNotMatch(await hint(b.page), /to play/);
      noErrors(b);
    });

    it('plays hole 1 for both as the headless runner does, naming each at the ring', async () => {
      await choosePlayers(b.page, 'Ann, Bo');
      b.lines.length = 0;
      await b.page.goto(`${origin}/index.html?keys=test/hole1.keys&pace=fast`);
      await until('the end event', () => b.lines.some((l) => l.startsWith('{"event":"end"')));
      const log = path.join(work, `hole1-${size}.jsonl`);
      execFileSync(minibana, ['--headless', '--players', 'Ann, Bo', '--keys', 'hole1.keys', '--log', log,
                              '--scores', path.join(work, `hole1-${size}.QO`)], {cwd: work});
      const expected = events(fs.readFileSync(log, 'utf8').split('\n'));
      assert.equal(expected.length, 5);  // the players, three strokes, the end
      assert.deepEqual(events(b.lines), expected);
      // Ann's turn (two strokes), Bo's, then Ann's again on hole 2: at each
      // aim the hint line and the card name the same player.
      await idle(b.page);
      const aim = (await hint(b.page)).replace(/^Ann to play · /, '');
      assert.match(aim, /^Aim: /);
      const turns = (await b.page.evaluate(() => window.minibanaTurns)).filter((t) => t.hint.endsWith(` · ${aim}`))
        .filter((t, i, all) => i === 0 || t.hint !== all[i - 1].hint || t.atRing !== all[i - 1].atRing);
      assert.deepEqual(turns, ['Ann', 'Bo', 'Ann'].map((name) => ({hint: `${name} to play · ${aim}`, atRing: name})));
      assert.deepEqual((await card(b.page)).map((r) => [r.name, r.holes[0], r.total, r.atRing]),
                       [['Ann', '2', '2', true], ['Bo', '1', '1', false]]);
      await laidOut(b.page, size, touch);
      await shot(b.page, `party-${size}`);
      noErrors(b);
    });
  });
}

describe('a recording of two players', () => {
  it('plays for the players it names, as the golden run logs it, whoever the control names', async () => {
    const b = await browser(kLaptop);
    try {
      await b.page.goto(`${origin}/index.html`);
      await idle(b.page);
      await choosePlayers(b.page, 'Cy, Di, Ed');
      b.lines.length = 0;
      await b.page.goto(`${origin}/index.html?keys=test/two_players.keys&pace=fast`);
      await until('the end event', () => b.lines.some((l) => l.startsWith('{"event":"end"')), 60000);
      const golden = events(fs.readFileSync(path.join(scriptsDir, 'two_players.log.jsonl'), 'utf8').split('\n'));
      assert.deepEqual(events(b.lines), golden);
      assert.equal(await stored(b.page), 'Cy, Di, Ed');
      // The script ended the game; a key on its closing picture starts a
      // new one, for the same players.
      await until('the closing picture', () => b.page.evaluate(() => minibanaPage.ended()));
      await press(b.cdp, kKeys.Enter);
      await idle(b.page);
      assert.deepEqual(events(b.lines).slice(golden.length), [golden[0]]);
      assert.deepEqual((await card(b.page)).map((r) => [r.name, r.total]), [['Ann', '0'], ['Bo', '0']]);
      await atRing(b.page, 'Ann');
      noErrors(b);
    } finally {
      await b.context.close();
    }
  });
});

describe('two players at 844x390', () => {
  it('lays the card of two rows out around the picture', async () => {
    const b = await browser(kSideways);
    try {
      await b.page.goto(`${origin}/index.html`);
      await idle(b.page);
      await choosePlayers(b.page, 'Ann, Bo');
      b.lines.length = 0;
      await b.page.goto(`${origin}/index.html?keys=test/hole1.keys&pace=fast`);
      await until('the end event', () => b.lines.some((l) => l.startsWith('{"event":"end"')));
      await idle(b.page);
      await atRing(b.page, 'Ann');
      await laidOut(b.page, '844x390', true);
      await shot(b.page, 'party-844x390');
      noErrors(b);
    } finally {
      await b.context.close();
    }
  });
});
