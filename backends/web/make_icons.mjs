// Writes the site's icons, drawn by the game's own module (mb_icon): a patch
// of fairway in its walls with the cup, the ring and the ball, at each size
// asked for. Node runs the module from its file, so that the build needs no
// other drawing tool.
// Usage: node make_icons.mjs SITE_DIR SIZE...
import fs from 'node:fs';
import {createRequire} from 'node:module';
import path from 'node:path';
import zlib from 'node:zlib';

const [site, ...sizes] = process.argv.slice(2);
const require = createRequire(import.meta.url);
const Minibana = require(path.resolve(site, 'minibana.js'));
// Node has fetch, but not for a file: the module is handed its bytes.
const module = await Minibana({wasmBinary: fs.readFileSync(path.join(site, 'minibana.wasm'))});

const kCrcTable = Array.from({length: 256}, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});

function crc32(bytes) {
  let c = 0xffffffff;
  for (const b of bytes) c = kCrcTable[(c ^ b) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}

function chunk(type, data) {
  const head = Buffer.alloc(8);
  head.writeUInt32BE(data.length, 0);
  head.write(type, 4, 'latin1');
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(Buffer.concat([head.subarray(4), data])), 0);
  return Buffer.concat([head, data, crc]);
}

// An 8-bit RGBA PNG, each row with filter 0.
function png(size, rgba) {
  const header = Buffer.alloc(13);
  header.writeUInt32BE(size, 0);
  header.writeUInt32BE(size, 4);
  header.set([8, 6, 0, 0, 0], 8);
  const rows = Buffer.alloc(size * (1 + size * 4));
  for (let y = 0; y < size; ++y) rows.set(rgba.subarray(y * size * 4, (y + 1) * size * 4), y * (1 + size * 4) + 1);
  return Buffer.concat([Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]), chunk('IHDR', header),
                        chunk('IDAT', zlib.deflateSync(rows, {level: 9})), chunk('IEND', Buffer.alloc(0))]);
}

for (const size of sizes.map(Number)) {
  const ptr = module._mb_icon(size);
  if (!ptr) throw new Error(`no icon of ${size} pixels`);
  fs.writeFileSync(path.join(site, `icon-${size}.png`), png(size, module.HEAPU8.slice(ptr, ptr + size * size * 4)));
}
