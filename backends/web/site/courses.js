// Courses. ?course=NAME plays courses/NAME.course of this site; a shared
// link holds a whole course in its fragment, #course=DATA, DATA being the
// course file deflated and in base64url, so that it plays offline and from
// anywhere the link goes. The courses panel lists the site's courses, opens
// the player's own and makes the link of the one being played.
'use strict';

const minibanaCourses = (() => {
  // Each course's scores are kept under its score file's name: this for the
  // original holes, "<slug>-<hash>.QO" for any other.
  const kOriginalScores = 'GOLF.QO';
  // A course file, or a shared link's once inflated, is never longer than
  // the module's checker takes; what is said of a longer one is the
  // checker's too ("WHAT:1: the file is longer than ...").
  const mostBytes = () => minibanaPage.module._mb_course_limit();
  function tooLong(what) {
    const module = minibanaPage.module;
    return Object.assign(new Error(`${what}:1: ${module.UTF8ToString(module._mb_course_too_long())}`), {tooLong: true});
  }

  const $ = (id) => document.getElementById(id);

  // The course being played, as the module has it.
  function course() {
    const module = minibanaPage.module;
    const text = (f) => (module ? module.UTF8ToString(f()) : '');
    return {name: text(module && module._mb_course_name), scores: text(module && module._mb_course_scores) || kOriginalScores,
            get text() { return text(module && module._mb_course_text); }};
  }

  function toBase64Url(bytes) {
    let text = '';
    for (const b of bytes) text += String.fromCharCode(b);
    return btoa(text).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
  }

  async function readCapped(stream, what) {
    const reader = stream.getReader();
    const parts = [];
    let size = 0;
    for (;;) {
      const {done, value} = await reader.read();
      if (done) break;
      size += value.length;
      if (size > mostBytes()) {
        reader.cancel();
        throw tooLong(what);
      }
      parts.push(value);
    }
    const bytes = new Uint8Array(size);
    let at = 0;
    for (const p of parts) bytes.set(p, (at += p.length) - p.length);
    return bytes;
  }

  async function packCourse(text) {
    const stream = new Blob([text]).stream().pipeThrough(new CompressionStream('deflate-raw'));
    return toBase64Url(new Uint8Array(await new Response(stream).arrayBuffer()));
  }

  async function unpackCourse(data) {
    if (!window.DecompressionStream) throw new Error('this browser cannot open a shared course');
    let packed;
    try {
      packed = Uint8Array.from(atob(data.replace(/-/g, '+').replace(/_/g, '/')), (c) => c.charCodeAt(0));
    } catch (e) {
      throw new Error('the link\'s course is damaged (not base64url)');
    }
    try {
      return await readCapped(new Blob([packed]).stream().pipeThrough(new DecompressionStream('deflate-raw')), 'the shared course');
    } catch (e) {
      if (e.tooLong) throw e;
      throw new Error(`the link's course is damaged (${e.message})`);
    }
  }

  // The course asked for by the address, as a file's bytes, or null.
  async function asked(params) {
    const fragment = new URLSearchParams(location.hash.slice(1));
    if (fragment.has('course')) return {what: 'the shared course', bytes: await unpackCourse(fragment.get('course'))};
    if (!params.has('course')) return null;
    const id = params.get('course');
    if (!/^[A-Za-z0-9_-]{1,64}$/.test(id)) throw new Error(`"${id}" is no course of this site`);
    const response = await fetch(`courses/${id}.course`);
    if (!response.ok) throw new Error(`there is no course "${id}" on this site (${response.status})`);
    return {what: `courses/${id}.course`, bytes: await readCapped(response.body, `courses/${id}.course`)};
  }

  // Hands the module a course file's bytes: "" when it is set, else what is
  // wrong with it, a line per problem.
  function set(bytes, what) {
    const module = minibanaPage.module;
    const ptr = module._malloc(bytes.length + 1);
    module.HEAPU8.set(bytes, ptr);
    const problems = module.UTF8ToString(module._mb_course(ptr, bytes.length));
    module._free(ptr);
    return problems.replace(/^course:/gm, `${what}:`);
  }

  // The course's name beside the game's, in the heading and the tab.
  function show() {
    const {name, scores} = course();
    const title = scores === kOriginalScores ? 'Qo-MINIBANA' : `Qo-MINIBANA · ${name}`;
    // Unchanged, the heading is left alone: writing it would lay the page
    // out again before the first picture.
    if ($('title').textContent !== title) $('title').textContent = title;
    if (document.title !== title) document.title = title;
  }

  async function openPanel() {
    const panel = $('courses-panel');
    $('course-problems').hidden = true;
    minibanaPage.openPanel(panel);
    const here = course();
    packCourse(here.text).then((data) => {
      $('share-link').value = new URL(`index.html#course=${data}`, location.href).href;
    }).catch(() => ($('share-link').value = 'This browser cannot make a link of a course.'));
    let list = [];
    try {
      const response = await fetch('courses/index.json');
      if (response.ok) list = await response.json();
    } catch (e) {
      // offline before the first visit cached it: the list stays empty
    }
    $('course-list').replaceChildren(...list.map((c) => {
      const button = Object.assign(document.createElement('button'), {type: 'button', textContent: c.name});
      button.setAttribute('aria-current', String(c.scores === here.scores));
      button.dataset.id = c.id;
      button.addEventListener('click', () => leaveRound(`Play "${c.name}" now?`, () => {
        location.href = c.scores === kOriginalScores ? './' : `./?course=${encodeURIComponent(c.id)}`;
      }));
      const item = document.createElement('li');
      item.append(button);
      return item;
    }));
  }

  // A course file of the player's: checked, then played from a link that
  // holds it, so that a reload or a bookmark plays it again.
  async function openFile(file) {
    const problemsLine = $('course-problems');
    if (file.size > mostBytes()) {
      problemsLine.textContent = tooLong(file.name).message;
      problemsLine.hidden = false;
      return;
    }
    // The course being played, to be set again if the player keeps the round.
    const before = course();
    const beforeText = before.scores === kOriginalScores ? null : before.text;
    const problems = set(new Uint8Array(await file.arrayBuffer()), file.name);
    if (problems) {
      problemsLine.textContent = problems;
      problemsLine.hidden = false;
      return;
    }
    const data = await packCourse(course().text);
    leaveRound(`Play "${course().name}" now?`, () => playShared(data), () => {
      if (beforeText === null) minibanaPage.module._mb_course(0, 0);
      else set(new TextEncoder().encode(beforeText), 'course');
    });
  }

  // Plays a course from a link that holds it, at the page's own address
  // without its query (a ?course= there would name another course). Where only the fragment changes, the
  // page stays and must be reloaded; any other change of address is a new
  // page already. A reload straight after such a change would cancel it and
  // load the old address again, whose course then played on.
  function playShared(data) {
    const url = new URL(location.href);
    url.search = '';
    url.hash = `course=${data}`;
    const samePage = url.origin + url.pathname + url.search === location.origin + location.pathname + location.search;
    if (!samePage) {
      location.assign(url.href);
      return;
    }
    location.hash = url.hash;
    location.reload();
  }

  // Another course ends the round in play: the player is asked first, in
  // the panel, and keeping the round calls `stay`.
  let leaving = null;  // {go, stay} while the question stands
  function leaveRound(question, go, stay = () => {}) {
    if (!minibanaCard.inPlay()) {
      go();
      return;
    }
    $('course-leave-what').textContent =
      `${question} The round in play ends and goes on no board (strokes so far: ${minibanaCard.now.players.reduce((n, p) => n + p.total, 0)}).`;
    leaving = {go, stay};
    $('course-leave').hidden = false;
    $('course-stay').focus();
    $('course-leave').scrollIntoView({block: 'nearest'});
  }

  function answerLeave(goOn) {
    const asked = leaving;
    leaving = null;
    $('course-leave').hidden = true;
    if (!asked) return;
    if (goOn) asked.go();
    else asked.stay();
  }

  // The courses panel's buttons; `back` gives the keyboard back to the game.
  function wire(back) {
    const say = (text) => minibanaPage.say(text);
    $('courses').addEventListener('click', () => openPanel().catch((e) => say(`The courses could not be listed: ${e.message}`)));
    $('courses-close').addEventListener('click', () => minibanaPage.closePanel($('courses-panel')));
    $('courses-panel').addEventListener('close', () => {
      answerLeave(false);
      back();
    });
    $('course-stay').addEventListener('click', () => {
      answerLeave(false);
      minibanaPage.closePanel($('courses-panel'));
    });
    $('course-go').addEventListener('click', () => answerLeave(true));
    $('course-make').addEventListener('click', () => leaveRound('Make a course now?', () => location.assign('./?edit')));
    minibanaPage.pickFile('course-open', 'course-file', openFile, 'The course could not be read');
    $('share-copy').addEventListener('click', () => {
      const field = $('share-link');
      field.select();
      if (navigator.clipboard) navigator.clipboard.writeText(field.value).then(() => say('The link is copied.'), () => {});
    });
    // Another shared course pasted into the address bar.
    window.addEventListener('hashchange', () => {
      if (new URLSearchParams(location.hash.slice(1)).has('course')) location.reload();
    });
  }

  return {course, asked, set, show, wire, pack: packCourse};
})();
