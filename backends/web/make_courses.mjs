// Puts the courses into the site: each course file of courses/ checked by
// the game's own module (mb_course, as the page will check it) and copied
// into SITE_DIR/courses/, with index.json listing them for the page:
//   [{"id": "original", "file": "original.course", "name": "Original",
//     "hash": "4dc11af2", "scores": "GOLF.QO"}, ...]
// A course the module refuses stops the build with its problems.
// Usage: node make_courses.mjs SITE_DIR COURSES_DIR
import fs from 'node:fs';
import {createRequire} from 'node:module';
import path from 'node:path';

const [site, courses] = process.argv.slice(2);
const require = createRequire(import.meta.url);
const Minibana = require(path.resolve(site, 'minibana.js'));
const module = await Minibana({wasmBinary: fs.readFileSync(path.join(site, 'minibana.wasm'))});

// mb_course with a file's bytes: "" when the course is set, else its problems.
function setCourse(bytes) {
  const ptr = module._malloc(bytes.length + 1);
  module.HEAPU8.set(bytes, ptr);
  const answer = module.UTF8ToString(module._mb_course(ptr, bytes.length));
  module._free(ptr);
  return answer;
}

const out = path.join(site, 'courses');
fs.mkdirSync(out, {recursive: true});
const list = [];
for (const file of fs.readdirSync(courses).filter((f) => f.endsWith('.course')).sort()) {
  const problems = setCourse(fs.readFileSync(path.join(courses, file)));
  if (problems) {
    console.error(problems.replaceAll('course:', `${file}:`));
    process.exit(1);
  }
  list.push({
    id: path.basename(file, '.course'),
    file,
    name: module.UTF8ToString(module._mb_course_name()),
    hash: module.UTF8ToString(module._mb_course_hash()),
    scores: module.UTF8ToString(module._mb_course_scores()),
  });
  fs.copyFileSync(path.join(courses, file), path.join(out, file));
}
fs.writeFileSync(path.join(out, 'index.json'), JSON.stringify(list, null, 2) + '\n');
