// What the page's browser tests share: a static server for the built site
// (and a test's own files at /test/), and waiting for what the page does.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';

const kTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript',
  '.mjs': 'text/javascript',
  '.css': 'text/css',
  '.wasm': 'application/wasm',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
  '.json': 'application/json',
  '.keys': 'text/plain; charset=utf-8',
  '.course': 'text/plain; charset=utf-8',
};

// Serves `siteDir` at / and, when given, `testDir` at /test/, on a port of
// its own: {origin, close}. Nothing outside the two folders is served.
export async function serveSite(siteDir, testDir = null) {
  const server = http.createServer((req, res) => {
    let name;
    try {
      name = decodeURIComponent(new URL(req.url, 'http://localhost').pathname);
    } catch (e) {
      res.writeHead(400);
      res.end('bad address');
      return;
    }
    const test = testDir !== null && name.startsWith('/test/');
    const root = path.resolve(test ? testDir : siteDir);
    const file = path.resolve(root, test ? name.slice(6) : name === '/' ? 'index.html' : name.slice(1));
    if (!file.startsWith(root + path.sep) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      res.writeHead(404);
      res.end('not found');
      return;
    }
    res.writeHead(200, {'Content-Type': kTypes[path.extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-cache'});
    res.end(fs.readFileSync(file));
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return {origin: `http://127.0.0.1:${server.address().port}`, close: () => server.close()};
}

// Waits for `test` to give something; a page that is navigating meanwhile
// (its context gone) is asked again.
export async function until(what, test, ms = 30000) {
  const end = Date.now() + ms;
  for (;;) {
    let value;
    let trouble = '';
    try {
      value = await test();
    } catch (e) {
      if (!/context was destroyed|navigat/i.test(e.message)) throw e;
      trouble = ` (${e.message})`;
    }
    if (value) return value;
    if (Date.now() > end) assert.fail(`timed out waiting for ${what}${trouble}`);
    await new Promise((r) => setTimeout(r, 20));
  }
}

// The game waits for a key with none to read.
export const idle = (page) => until('the game to wait for a key', () => page.evaluate(() => minibanaPage.idle()));
