// The page's start measured beside a reference page, in one run: Debian's
// Chromium (headless) over the DevTools protocol, a local server that
// compresses with gzip as a web server would, cold loads (a fresh browser
// context each, so no cache, no service worker, no compiled code), the two
// pages taken by turns. Run once with the processor as it is and once with
// Chromium's renderer slowed 4x (Emulation.setCPUThrottlingRate), which
// stands in for a mid-range phone.
//
// The reference page is what any page showing this picture has to do: the
// same canvas in the same place, and one frame drawn on it from a tiny
// script (a 640x350 picture put up and scaled to the canvas, as the game
// shows its frames). Its time is what the browser itself costs on this
// machine; the game's page is given as a multiple of it.
//
// Beside each first frame it gives the processor time the page's main thread
// took up to it (Linux), which other work on the machine moves far less than
// the wall time.
//
// It also counts the bytes that went over the wire on a first visit, the
// service worker's install included, at the server: each request, its
// status and its body as sent, and every byte the sockets wrote.
//
// With a second site (another build's), that site is loaded by turns with
// the two and given beside them, and its first visit counted too.
//
// Usage: node tools/bench_web.mjs SITE_DIR [LOADS [BASELINE_SITE_DIR]]
//        (tools/bench.sh web runs it)
import fs from 'node:fs';
import http from 'node:http';
import {createRequire} from 'node:module';
import os from 'node:os';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import zlib from 'node:zlib';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
// The browser test's own packages (tests/web/package.json).
const {chromium} = createRequire(path.join(root, 'tests/web/package.json'))('playwright-core');

const [siteDir, loadsArg, baselineDir] = process.argv.slice(2);
if (!siteDir) {
  console.error('usage: node tools/bench_web.mjs SITE_DIR [LOADS [BASELINE_SITE_DIR]]');
  process.exit(2);
}
const kLoads = Number(loadsArg || 10);
const kChromium = process.env.MINIBANA_CHROMIUM || '/usr/bin/chromium';
const kViewport = {width: 1366, height: 768};

// ---- The reference page ------------------------------------------------------

const kReferencePage = `<!doctype html>
<html lang="sv">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>Reference</title>
<script src="frame.js" defer></script>
<style>
  html, body { margin: 0; height: 100%; background: #000; }
  body { display: flex; flex-direction: column; }
  #screen { flex: 1 1 auto; min-height: 0; width: 100%; display: block; }
</style>
</head>
<body>
<canvas id="screen"></canvas>
</body>
</html>
`;

const kReferenceScript = `'use strict';
// One frame: a 640x350 picture of 16 colour bands, scaled to fit the canvas.
const canvas = document.getElementById('screen');
const box = canvas.getBoundingClientRect();
const ratio = window.devicePixelRatio || 1;
canvas.width = Math.round(box.width * ratio);
canvas.height = Math.round(box.height * ratio);
const image = new ImageData(640, 350);
const words = new Uint32Array(image.data.buffer);
for (let band = 0; band < 16; ++band) words.fill(0xff000000 + band * 0x0a0b0c, band * 14000, (band + 1) * 14000);
const source = document.createElement('canvas');
source.width = 640;
source.height = 350;
source.getContext('2d').putImageData(image, 0, 0);
const scale = Math.min(canvas.width / 640, canvas.height / 480);
const w = Math.round(640 * scale);
const h = Math.round(480 * scale);
const ctx = canvas.getContext('2d', {alpha: false});
ctx.fillStyle = '#000';
ctx.fillRect(0, 0, canvas.width, canvas.height);
ctx.drawImage(source, (canvas.width - w) >> 1, (canvas.height - h) >> 1, w, h);
window.minibanaFirstFrame = performance.now();
`;

// ---- The server --------------------------------------------------------------

const kTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript',
  '.wasm': 'application/wasm',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
};
// What a web server compresses: everything but the pictures, which are.
const kCompressed = new Set(['.html', '.js', '.wasm', '.webmanifest']);

function makeServer(dirs) {
  const gzipped = new Map();  // file -> its gzip body, made once
  const sockets = new Set();
  let requests = [];
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, 'http://localhost');
    const name = decodeURIComponent(url.pathname);
    const mount = Object.keys(dirs).find((m) => name.startsWith(m));
    const rest = mount === undefined ? '' : name.slice(mount.length);
    const file = mount === undefined ? '' : path.join(dirs[mount], rest === '' ? 'index.html' : rest);
    const entry = {path: name, status: 404, bytes: 0};
    requests.push(entry);
    if (!file || !path.resolve(file).startsWith(path.resolve(dirs[mount])) || !fs.existsSync(file) ||
        fs.statSync(file).isDirectory()) {
      res.writeHead(404);
      res.end('not found');
      return;
    }
    const ext = path.extname(file);
    const stat = fs.statSync(file);
    const tag = `"${stat.size.toString(16)}-${Math.floor(stat.mtimeMs).toString(16)}"`;
    const headers = {
      'Content-Type': kTypes[ext] || 'application/octet-stream',
      'Cache-Control': 'no-cache',  // use what is kept, but ask first
      'ETag': tag,
      'Last-Modified': stat.mtime.toUTCString(),
    };
    if (req.headers['if-none-match'] === tag) {
      entry.status = 304;
      res.writeHead(304, headers);
      res.end();
      return;
    }
    let body = fs.readFileSync(file);
    if (kCompressed.has(ext) && /\bgzip\b/.test(req.headers['accept-encoding'] || '')) {
      if (!gzipped.has(file)) gzipped.set(file, zlib.gzipSync(body, {level: 9}));
      body = gzipped.get(file);
      headers['Content-Encoding'] = 'gzip';
      headers['Vary'] = 'Accept-Encoding';
    }
    entry.status = 200;
    entry.bytes = body.length;
    res.writeHead(200, {...headers, 'Content-Length': body.length});
    res.end(body);
  });
  server.on('connection', (socket) => {
    sockets.add(socket);
    socket.written = 0;
    socket.on('close', () => (socket.written = socket.bytesWritten));
  });
  return {
    server,
    // Requests and socket bytes since the last call.
    take() {
      let wire = 0;
      for (const s of sockets) {
        const now = s.destroyed ? s.written : s.bytesWritten;
        wire += now - (s.counted || 0);
        s.counted = now;
        if (s.destroyed) sockets.delete(s);
      }
      const taken = requests;
      requests = [];
      return {requests: taken, wire};
    },
  };
}

// ---- Loads ---------------------------------------------------------------------

// Processor time so far of the main thread of every renderer process of the
// browser's pages, in ms, by process id (Linux: the scheduler's count).
function rendererTimes() {
  const times = new Map();
  for (const pid of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(pid)) continue;
    try {
      const cmdline = fs.readFileSync(`/proc/${pid}/cmdline`, 'utf8');
      // Not the renderers of the browser's own interface (its address bar's
      // popup), which headless Chromium runs too and which can run more.
      if (!cmdline.includes('--type=renderer') || cmdline.includes('--top-chrome-webui')) continue;
      times.set(pid, Number(fs.readFileSync(`/proc/${pid}/task/${pid}/schedstat`, 'utf8').split(' ')[0]) / 1e6);
    } catch (e) {
      // gone meanwhile
    }
  }
  return times;
}

const median = (v) => {
  const s = [...v].sort((a, b) => a - b);
  return s[(s.length - 1) >> 1];
};
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

async function until(what, test, ms = 60000) {
  const end = Date.now() + ms;
  for (;;) {
    const value = await test();
    if (value) return value;
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
    await sleep(50);
  }
}

// One cold load of `url` in a fresh context: the first frame's moment from
// navigation, and the processor time the page's main thread took up to then
// (the renderer whose main thread ran most meanwhile), in ms. With `visit`,
// also waits for the service worker to be installed and the network to fall
// quiet, and returns what went over the wire.
async function coldLoad(browser, serverState, url, rate, visit) {
  const context = await browser.newContext({viewport: kViewport});
  try {
    const page = await context.newPage();
    const errors = [];
    page.on('pageerror', (e) => errors.push(e.message));
    const cdp = await context.newCDPSession(page);
    await cdp.send('Emulation.setCPUThrottlingRate', {rate});
    serverState.take();
    const before = rendererTimes();
    await page.goto(url, {waitUntil: 'commit'});
    const frame = await until('the first frame', () => page.evaluate(() => window.minibanaFirstFrame));
    let cpu = 0;
    for (const [pid, ms] of rendererTimes()) cpu = Math.max(cpu, ms - (before.get(pid) || 0));
    if (errors.length) throw new Error(`${url}: ${errors.join('; ')}`);
    let wire = null;
    if (visit) {
      await until('the service worker', () =>
        page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => !!(r && r.active && r.active.state === 'activated'))));
      // Quiet for a second: whatever the browser fetches after the page
      // (the manifest's icons) counts too.
      let last = -1;
      let seen = {requests: [], wire: 0};
      for (;;) {
        await sleep(1000);
        const more = serverState.take();
        seen = {requests: [...seen.requests, ...more.requests], wire: seen.wire + more.wire};
        if (more.requests.length === 0 && seen.requests.length === last) break;
        last = seen.requests.length;
      }
      wire = seen;
    }
    return {frame, cpu, wire};
  } finally {
    await context.close();
  }
}

async function main() {
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'minibana-bench-web-'));
  const refDir = path.join(work, 'reference');
  fs.mkdirSync(refDir);
  fs.writeFileSync(path.join(refDir, 'index.html'), kReferencePage);
  fs.writeFileSync(path.join(refDir, 'frame.js'), kReferenceScript);

  const state = makeServer({'/reference/': refDir, ...(baselineDir ? {'/baseline/': baselineDir} : {}), '/': siteDir});
  await new Promise((r) => state.server.listen(0, '127.0.0.1', r));
  const origin = `http://127.0.0.1:${state.server.address().port}`;
  const browser = await chromium.launch({
    executablePath: kChromium,
    headless: true,
    args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync'],
  });
  const results = {};
  const visits = {};
  const pages = {page: `${origin}/`, ...(baselineDir ? {baseline: `${origin}/baseline/`} : {}), reference: `${origin}/reference/`};
  try {
    // One load of each first, not counted: the browser's own first start.
    for (const url of Object.values(pages)) await coldLoad(browser, state, url, 1, false);
    for (const rate of [4, 1]) {
      results[rate] = Object.fromEntries(Object.keys(pages).map((k) => [k, {frame: [], cpu: []}]));
      for (let i = 0; i < kLoads; ++i) {
        for (const [name, url] of Object.entries(pages)) {
          const visit = rate === 1 && i === 0 && name !== 'reference';
          const load = await coldLoad(browser, state, url, rate, visit);
          results[rate][name].frame.push(load.frame);
          results[rate][name].cpu.push(load.cpu);
          if (visit) visits[name] = load.wire;
        }
      }
    }
  } finally {
    await browser.close();
    state.server.close();
    fs.rmSync(work, {recursive: true, force: true});
  }

  const fmt = (v) => v.map((x) => x.toFixed(0)).join(' ');
  console.log(`Chromium ${kChromium}, ${kLoads} cold loads of each page, by turns, viewport ${kViewport.width}x${kViewport.height}`);
  for (const rate of [4, 1]) {
    console.log(`${rate === 1 ? 'processor as it is' : `processor throttled ${rate}x`}:`);
    for (const what of ['frame', 'cpu']) {
      console.log(what === 'frame' ? '  navigation to the first frame:' : '  processor time of the page\'s main thread to it:');
      const r = median(results[rate].reference[what]);
      for (const [name, times] of Object.entries(results[rate])) {
        const m = median(times[what]);
        const ratio = name === 'reference' ? '' : `, ${(m / r).toFixed(2)}x the reference`;
        console.log(`    ${name.padEnd(9)} median ${m.toFixed(0)} ms${ratio}  (${fmt(times[what])})`);
      }
    }
  }
  for (const [name, visit] of Object.entries(visits)) {
    const counts = {};
    for (const r of visit.requests) counts[r.path] = (counts[r.path] || 0) + 1;
    const twice = Object.entries(counts).filter(([, n]) => n > 1).map(([p, n]) => `${p} x${n}`);
    const body = visit.requests.reduce((sum, r) => sum + r.bytes, 0);
    console.log(`first visit of the ${name}: ${visit.requests.length} requests, ${(visit.wire / 1024).toFixed(1)} KB over the wire ` +
                `(bodies ${(body / 1024).toFixed(1)} KB, the rest headers)`);
    for (const r of visit.requests) console.log(`  ${r.status} ${r.path} ${r.bytes}`);
    console.log(`  fetched more than once: ${twice.length ? twice.join(', ') : 'nothing'}`);
  }
}

main().catch((e) => {
  console.error(`bench_web: ${e.stack || e.message}`);
  process.exit(1);
});
