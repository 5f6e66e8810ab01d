// The page's start measured beside two reference pages, in one run: Debian's
// Chromium (headless) over the DevTools protocol, a local server that
// compresses with gzip as a web server would, cold loads (a fresh browser
// context each, so no cache, no service worker, no compiled code), the pages
// taken by turns. Run once with the processor as it is and once with
// Chromium's renderer slowed 4x (Emulation.setCPUThrottlingRate), which
// stands in for a mid-range phone.
//
// The bare page is what any page showing this picture has to do: the same
// canvas in the same place, and one frame drawn on it from a tiny script (a
// 640x350 picture put up and scaled to the canvas, as the game shows its
// frames). Its time is what the browser itself costs on this machine.
// The module page is what any page that runs WebAssembly has to do as well:
// the bare page, but it fetches a 34-byte module from its head and compiles
// it as it comes, as the game's page fetches its own, then instantiates it
// and calls its one export before it draws the same frame. On a machine with
// few cores the fetch alone costs a page a good part of the bare page's time,
// whatever the module's size; the game's page is measured against this one.
//
// Beside each first frame it gives the processor time the page's main thread
// took up to it (Linux), which other work on the machine moves far less than
// the wall time. Ratios are given two ways: of the medians, and the median of
// the ratios within each turn (the loads of one turn come one after another,
// so whatever else the machine does falls on them alike).
//
// It also counts the bytes that went over the wire on a first visit, the
// service worker's install included, at the server: each request, its
// status and its body as sent, and every byte the sockets wrote.
//
// With a second site (another build's), that site is loaded by turns with
// the others and given beside them, and its first visit counted too.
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

// ---- The reference pages -----------------------------------------------------

// A page with the game's canvas in the same place, its head given `head`.
const referencePage = (head) => `<!doctype html>
<html lang="sv">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>Reference</title>
${head}<script src="frame.js" defer></script>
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

// One frame: a 640x350 picture of `bands` colour bands of `span` pixels each,
// scaled to fit the canvas; then the mark the benchmark waits for.
const drawFrame = (bands, span, indent) => `const canvas = document.getElementById('screen');
const box = canvas.getBoundingClientRect();
const ratio = window.devicePixelRatio || 1;
canvas.width = Math.round(box.width * ratio);
canvas.height = Math.round(box.height * ratio);
const image = new ImageData(640, 350);
const words = new Uint32Array(image.data.buffer);
for (let band = 0; band < ${bands}; ++band) words.fill(0xff000000 + band * 0x0a0b0c, band * ${span}, (band + 1) * ${span});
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
`.replace(/^(?=.)/gm, indent);

const kBarePage = referencePage('');
const kBareScript = `'use strict';
// One frame: a 640x350 picture of 16 colour bands, scaled to fit the canvas.
${drawFrame('16', '14000', '')}`;

// The smallest module that does something: one function, no imports, that
// returns 16 (the frame's number of colour bands). 34 bytes.
const kModule = Uint8Array.from([
  0x00, 0x61, 0x73, 0x6d, 0x01, 0x00, 0x00, 0x00,  // "\0asm", version 1
  0x01, 0x05, 0x01, 0x60, 0x00, 0x01, 0x7f,        // types: () -> i32
  0x03, 0x02, 0x01, 0x00,                          // functions: one, of type 0
  0x07, 0x05, 0x01, 0x01, 0x66, 0x00, 0x00,        // exports: "f", function 0
  0x0a, 0x06, 0x01, 0x04, 0x00, 0x41, 0x10, 0x0b,  // code: i32.const 16, end
]);
const kModuleFile = 'frame.wasm';

// The module is fetched and compiled from the page's head as the game's page
// does it (index.html), while the rest of the page is read.
const kModulePage = referencePage(`<script>
  window.referenceWasm = fetch('${kModuleFile}').then((r) => {
    if (!r.ok) throw new Error('cannot load ${kModuleFile}: ' + r.status);
    const whole = () => r.arrayBuffer().then((b) => WebAssembly.compile(b));
    return WebAssembly.compileStreaming ? WebAssembly.compileStreaming(r.clone()).catch(whole) : whole();
  });
</script>
`);
const kModuleScript = `'use strict';
// The module the page's head began to compile, instantiated as the game's
// page instantiates its own; its export gives the number of colour bands.
window.referenceWasm
  .then((compiled) => WebAssembly.instantiate(compiled, {}))
  .then((instance) => {
    const bands = instance.exports.f();
    const span = 640 * 350 / bands;
${drawFrame('bands', 'span', '    ')}  });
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
    // Whether `file` has been sent whole since the last take().
    sent: (file) => requests.some((r) => r.path === file && r.status === 200),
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
// (the renderer whose main thread ran most meanwhile), in ms. With `fetches`,
// the file of that path must have been sent by then. With `visit`, also waits
// for the service worker to be installed and the network to fall quiet, and
// returns what went over the wire.
async function coldLoad(browser, serverState, url, rate, {visit = false, fetches = null} = {}) {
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
    const frame = await until('the first frame', () => {
      if (errors.length) throw new Error(`${url}: ${errors.join('; ')}`);
      return page.evaluate(() => window.minibanaFirstFrame);
    });
    let cpu = 0;
    for (const [pid, ms] of rendererTimes()) cpu = Math.max(cpu, ms - (before.get(pid) || 0));
    if (errors.length) throw new Error(`${url}: ${errors.join('; ')}`);
    if (fetches && !serverState.sent(fetches)) throw new Error(`${url}: drew its frame without fetching ${fetches}`);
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

const kReferences = ['module', 'bare'];
const kWhat = {frame: 'navigation to the first frame', cpu: 'processor time of the page\'s main thread to it'};
const kRates = [4, 1];
const rateName = (rate) => (rate === 1 ? 'processor as it is' : `processor throttled ${rate}x`);

// a over b: the ratio of the medians, and the median of the ratios turn by
// turn with their range.
function ratios(a, b) {
  const turns = a.map((x, i) => x / b[i]);
  return {ofMedians: median(a) / median(b), byTurns: median(turns), low: Math.min(...turns), high: Math.max(...turns)};
}
const x2 = (v) => `${v.toFixed(2)}x`;

async function main() {
  if (!WebAssembly.validate(kModule)) throw new Error('the module page\'s module is not valid WebAssembly');
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'minibana-bench-web-'));
  const dirs = {};
  for (const [name, files] of Object.entries({
    bare: {'index.html': kBarePage, 'frame.js': kBareScript},
    module: {'index.html': kModulePage, 'frame.js': kModuleScript, [kModuleFile]: kModule},
  })) {
    dirs[`/${name}/`] = path.join(work, name);
    fs.mkdirSync(dirs[`/${name}/`]);
    for (const [file, text] of Object.entries(files)) fs.writeFileSync(path.join(dirs[`/${name}/`], file), text);
  }

  const state = makeServer({...dirs, ...(baselineDir ? {'/baseline/': baselineDir} : {}), '/': siteDir});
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
  const pages = {page: `${origin}/`, ...(baselineDir ? {baseline: `${origin}/baseline/`} : {}),
                 module: `${origin}/module/`, bare: `${origin}/bare/`};
  const fetches = {module: `/module/${kModuleFile}`};
  try {
    // One load of each first, not counted: the browser's own first start.
    for (const [name, url] of Object.entries(pages)) await coldLoad(browser, state, url, 1, {fetches: fetches[name]});
    for (const rate of kRates) {
      results[rate] = Object.fromEntries(Object.keys(pages).map((k) => [k, {frame: [], cpu: []}]));
      for (let i = 0; i < kLoads; ++i) {
        // Every other turn the other way round, so that no page always
        // follows the same one.
        const order = Object.entries(pages);
        if (i % 2) order.reverse();
        for (const [name, url] of order) {
          const visit = rate === 1 && i === 0 && !kReferences.includes(name);
          const load = await coldLoad(browser, state, url, rate, {visit, fetches: fetches[name]});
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
  const compared = (a, b, times) => {
    const r = ratios(times[a], times[b]);
    return `${x2(r.ofMedians)} of the medians, ${x2(r.byTurns)} by turns (${x2(r.low)} to ${x2(r.high)})`;
  };
  console.log(`Chromium ${kChromium}, ${kLoads} cold loads of each page, by turns, viewport ${kViewport.width}x${kViewport.height}`);
  console.log(`module page: the bare page, and a ${kModule.length}-byte module fetched, compiled and instantiated before its frame`);
  for (const rate of kRates) {
    console.log(`${rateName(rate)}:`);
    for (const what of Object.keys(kWhat)) {
      console.log(`  ${kWhat[what]}:`);
      const times = Object.fromEntries(Object.entries(results[rate]).map(([name, r]) => [name, r[what]]));
      for (const [name, v] of Object.entries(times)) {
        console.log(`    ${name.padEnd(9)} median ${median(v).toFixed(0)} ms  (${fmt(v)})`);
      }
      for (const name of Object.keys(pages).filter((n) => !kReferences.includes(n))) {
        for (const ref of kReferences) console.log(`    ${name} over ${ref}: ${compared(name, ref, times)}`);
      }
      console.log(`    module over bare: ${compared('module', 'bare', times)}`);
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

  // The summary: the game's page against both references (the target: its
  // first frame, slowed 4x, within 1.5x of the module page's).
  console.log('');
  console.log('Summary (medians in ms; ratios of the medians, by turns in brackets)');
  const names = Object.keys(pages);
  const cols = [...names.map((n) => n), ...names.filter((n) => !kReferences.includes(n)).flatMap((n) => kReferences.map((r) => `${n}/${r}`))];
  console.log(`${''.padEnd(34)}${cols.map((c) => c.padStart(c.includes('/') ? 16 : 9)).join('')}`);
  for (const rate of kRates) {
    for (const what of Object.keys(kWhat)) {
      const times = Object.fromEntries(Object.entries(results[rate]).map(([name, r]) => [name, r[what]]));
      const label = `${what === 'frame' ? 'first frame' : 'main-thread processor'}, ${rate === 1 ? 'as it is' : `slowed ${rate}x`}`;
      const cells = names.map((n) => median(times[n]).toFixed(0).padStart(9));
      for (const n of names.filter((m) => !kReferences.includes(m))) {
        for (const ref of kReferences) {
          const r = ratios(times[n], times[ref]);
          cells.push(`${x2(r.ofMedians)} (${x2(r.byTurns)})`.padStart(16));
        }
      }
      console.log(`${label.padEnd(34)}${cells.join('')}`);
    }
  }
  const target = ratios(results[4].page.frame, results[4].module.frame);
  console.log(`The page's first frame slowed 4x over the module page's: ${x2(target.ofMedians)} (by turns ${x2(target.byTurns)}); ` +
              `target 1.50x: ${target.ofMedians <= 1.5 ? 'met' : 'not met'}`);
}

main().catch((e) => {
  console.error(`bench_web: ${e.stack || e.message}`);
  process.exit(1);
});
