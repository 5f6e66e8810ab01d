// The browser module's courses, in Node, held against the desktop program:
//   - the site's list (courses/index.json) holds every course of courses/,
//     with the name, hash and score file that `minibana --check-course`
//     gives, and the course files themselves;
//   - mb_course sets a course from its text and tells its name, hash and
//     score file; a broken course is refused with its lines and the course
//     set before stays; null sets the built-in course again; the text
//     mb_course_text gives (a shared link's content) sets the same holes;
//   - a key script made on another course is refused by mb_start before
//     anything runs.
//
// Usage: node courses_e2e.mjs SITE_DIR MINIBANA COURSES_DIR
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import {createRequire} from 'node:module';
import path from 'node:path';
import {before, describe, it} from 'node:test';

const [siteDir, minibana, coursesDir] = process.argv.slice(2);
if (!siteDir || !minibana || !coursesDir) {
  console.error('usage: node courses_e2e.mjs SITE_DIR MINIBANA COURSES_DIR');
  process.exit(2);
}

let module;
const said = [];

function text(ptr) {
  return module.UTF8ToString(ptr);
}

function call(fn, string) {
  const size = module.lengthBytesUTF8(string) + 1;
  const ptr = module._malloc(size);
  module.stringToUTF8(string, ptr, size);
  const answer = fn(ptr);
  module._free(ptr);
  return answer;
}

// A course file's bytes, as the page hands them over (a string as UTF-8).
function setCourse(content) {
  if (content === null) return text(module._mb_course(0, 0));
  const bytes = typeof content === 'string' ? new TextEncoder().encode(content) : content;
  const ptr = module._malloc(bytes.length + 1);
  module.HEAPU8.set(bytes, ptr);
  const answer = text(module._mb_course(ptr, bytes.length));
  module._free(ptr);
  return answer;
}

function current() {
  return {
    name: text(module._mb_course_name()),
    hash: text(module._mb_course_hash()),
    scores: text(module._mb_course_scores()),
  };
}

before(async () => {
  // The page's side of the module, as far as these calls reach it.
  globalThis.minibanaPage = {say: (t) => said.push(t), phase: () => {}};
  const require = createRequire(import.meta.url);
  const Minibana = require(path.resolve(siteDir, 'minibana.js'));
  module = await Minibana({wasmBinary: fs.readFileSync(path.join(siteDir, 'minibana.wasm'))});
});

describe('courses in the site', () => {
  it('lists every course file with what the desktop program says of it', () => {
    const list = JSON.parse(fs.readFileSync(path.join(siteDir, 'courses', 'index.json'), 'utf8'));
    const files = fs.readdirSync(coursesDir).filter((f) => f.endsWith('.course')).sort();
    assert.deepEqual(list.map((c) => c.file), files);
    assert.ok(files.includes('original.course'));
    for (const c of list) {
      assert.equal(c.id, path.basename(c.file, '.course'));
      assert.deepEqual(fs.readFileSync(path.join(siteDir, 'courses', c.file)),
                       fs.readFileSync(path.join(coursesDir, c.file)));
      const checked = execFileSync(minibana, ['--check-course', path.join(coursesDir, c.file)], {encoding: 'utf8'});
      assert.match(checked, new RegExp(`"${c.name}" can be played: nine holes, course ${c.hash}, its scores in ${c.scores.replace('.', '\\.')}`));
    }
    assert.equal(list.find((c) => c.id === 'original').scores, 'GOLF.QO');
  });
});

describe('mb_course', () => {
  const original = fs.readFileSync(path.join(coursesDir, 'original.course'), 'utf8');
  const moved = original.replace('course Original', 'course Flyttad Start').replace('start 522 280', 'start 521 280');

  it('sets a course and tells its name, hash and score file', () => {
    assert.deepEqual(current(), {name: 'Original', hash: current().hash, scores: 'GOLF.QO'});
    const builtIn = current().hash;
    assert.equal(setCourse(moved), '');
    const now = current();
    assert.equal(now.name, 'Flyttad Start');
    assert.match(now.hash, /^[0-9a-f]{8}$/);
    assert.notEqual(now.hash, builtIn);
    assert.equal(now.scores, `flyttad-start-${now.hash}.QO`);
    // The holes as a course file: a shared link's content sets the same course.
    const shared = text(module._mb_course_text());
    assert.ok(!shared.includes('#'));
    assert.equal(setCourse(null), '');
    assert.equal(setCourse(shared), '');
    assert.deepEqual(current(), now);
    assert.equal(setCourse(null), '');
    assert.deepEqual(current(), {name: 'Original', hash: builtIn, scores: 'GOLF.QO'});
  });

  it('refuses a broken course with its lines and keeps the course it had', () => {
    assert.equal(setCourse(moved), '');
    const before = current();
    const broken = original.replace('fill 576 279', 'fill 605 279');
    const line = broken.slice(0, broken.indexOf('fill 605')).split('\n').length;
    assert.equal(setCourse(broken), `course:${line}: hole 1: the fill seed (605, 279) lies on a wall: put it inside the walls`);
    assert.match(setCourse(''), /^course:1: the file is empty/);
    assert.match(setCourse(new Uint8Array([0x63, 0x00, 0xff])), /^course:1: a NUL byte/);
    assert.match(setCourse(new Uint8Array([0x63, 0x0a, 0xff])), /^course:2: the byte 0xFF is not UTF-8/);
    assert.deepEqual(current(), before);
    setCourse(null);
  });

  it('refuses a key script made on another course', () => {
    const made = `# course: ${current().hash} Original\nEnter\n`;
    assert.equal(setCourse(moved), '');
    said.length = 0;
    assert.equal(call(module._mb_start, made), 0);
    assert.match(said.join('\n'), /the key script, line 1: the key script was made on the course [0-9a-f]{8}, not on "Flyttad Start"/);
    setCourse(null);
  });
});
