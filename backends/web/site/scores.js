// The score files in the browser's storage: each course's board under its
// score file's name (minibanaCourses.course().scores), read and written by
// the game through library.js, downloaded as the desktop's file, and loaded
// from one with a look first and an Undo after.
'use strict';

const minibanaScores = (() => {
  const scoreKey = (name) => `minibana/${name}`;
  // The board a load replaced ('' when there was none), and the name of the
  // file loaded, which the page tells of once it has started again.
  const undoKey = (name) => `minibana/${name}.before-load`;
  const kLoadedKey = 'minibana/loaded';
  const kScoreBytes = 120;

  const $ = (id) => document.getElementById(id);
  const scoresNow = () => minibanaCourses.course().scores;

  const toBase64 = (bytes) => btoa(String.fromCharCode(...bytes));
  function fromBase64(text) {
    try {
      return Uint8Array.from(atob(text), (c) => c.charCodeAt(0));
    } catch (e) {
      return null;
    }
  }

  // A score file: 120 bytes, kept whole as base64 text; the course's own
  // unless named.
  function read(name = scoresNow()) {
    const text = minibanaPage.stored(scoreKey(name));
    if (text === null) return null;
    const bytes = fromBase64(text);
    return bytes && bytes.length === kScoreBytes ? bytes : null;
  }

  function write(bytes, name = scoresNow()) {
    if (bytes.length !== kScoreBytes) return false;
    return minibanaPage.store(scoreKey(name), toBase64(bytes));
  }

  function download() {
    const bytes = read();
    if (!bytes) {
      minibanaPage.say('There is no score file yet: it is made when the game starts.');
      return;
    }
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], {type: 'application/octet-stream'}));
    link.download = scoresNow();
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
  }

  // A score file from elsewhere: one of the wrong size is refused; one of
  // the right size is shown, with what makes it look like no score board,
  // and replaces ours only when the player says so. The board it replaces
  // is kept for Undo. The game reads the file at its start, which follows
  // at once.
  let pending = null;  // {name, bytes}
  async function picked(file) {
    const bytes = new Uint8Array(await file.arrayBuffer());
    if (bytes.length !== kScoreBytes) {
      minibanaPage.say(`"${file.name}" is not a score file: it has ${bytes.length} bytes, a GOLF.QO has exactly ${kScoreBytes}. Nothing was changed.`);
      return;
    }
    const preview = previewOf(bytes);
    if (!preview) return;
    pending = {name: file.name, bytes};
    $('load-what').textContent = `"${file.name}"`;
    const warnings = $('load-warnings');
    warnings.replaceChildren(...preview.warnings.map((w) => Object.assign(document.createElement('li'), {textContent: w})));
    if (preview.warnings.length) {
      warnings.append(Object.assign(document.createElement('li'), {textContent: 'It may not be a score file at all.'}));
    }
    fillTable($('load-table'), preview.entries);
    $('board').hidden = true;
    $('load-preview').hidden = false;
    minibanaPage.openPanel($('scores-panel'));
    $('load-cancel').focus();
  }

  // A score file read as the game would (mb_score_preview): its entries
  // and what makes it look like no score board; null before the module.
  function previewOf(bytes) {
    const module = minibanaPage.module;
    if (!module) return null;
    const ptr = module._malloc(bytes.length);
    module.HEAPU8.set(bytes, ptr);
    const preview = JSON.parse(module.UTF8ToString(module._mb_score_preview(ptr, bytes.length)));
    module._free(ptr);
    return preview;
  }

  function fillTable(table, entries) {
    table.replaceChildren(...entries.map((e, i) => {
      const row = document.createElement('tr');
      for (const text of [`${i + 1}.`, e.name, String(e.total)]) row.append(Object.assign(document.createElement('td'), {textContent: text}));
      return row;
    }));
  }

  // The board of the course being played, as its score file stands now.
  function showBoard() {
    const bytes = read();
    const preview = bytes && previewOf(bytes);
    const {name} = minibanaCourses.course();
    $('board-what').textContent = name ? `The board of ${name}` : 'The board';
    $('board-none').hidden = Boolean(preview);
    fillTable($('board-table'), preview ? preview.entries : []);
    $('board').hidden = false;
  }

  function endPreview() {
    pending = null;
    $('load-preview').hidden = true;
  }

  function replace() {
    if (!pending) return;
    const {name, bytes} = pending;
    endPreview();
    const before = read();
    if (!minibanaPage.store(undoKey(scoresNow()), before ? toBase64(before) : '') || !write(bytes)) {
      minibanaPage.say('The score file could not be kept: this browser does not let the page keep data. Nothing was changed.');
      return;
    }
    minibanaPage.store(kLoadedKey, name);
    minibanaPage.say(`Scores loaded from "${name}"; the game starts again with them.`);
    setTimeout(() => location.reload(), 600);
  }

  // After a load, once the page has started again: the offer to undo it.
  function offerUndo() {
    const name = minibanaPage.stored(kLoadedKey);
    if (name === null) return;
    minibanaPage.store(kLoadedKey, null);
    minibanaPage.say(`Scores loaded from "${name}".`, {label: 'Undo', run: undoLoad});
  }

  function undoLoad() {
    const name = scoresNow();
    const before = minibanaPage.stored(undoKey(name));
    if (before === null) return;
    const bytes = before === '' ? null : fromBase64(before);
    if (bytes ? !write(bytes) : !minibanaPage.store(scoreKey(name), null)) return;
    minibanaPage.store(undoKey(name), null);
    minibanaPage.say('The earlier scores are back; the game starts again with them.');
    setTimeout(() => location.reload(), 600);
  }

  // The scores panel's buttons; `back` gives the keyboard back to the game.
  function wire(back) {
    $('scores').addEventListener('click', () => {
      endPreview();
      showBoard();
      minibanaPage.openPanel($('scores-panel'));
    });
    $('scores-close').addEventListener('click', () => minibanaPage.closePanel($('scores-panel')));
    $('scores-panel').addEventListener('close', () => {
      endPreview();
      back();
    });
    $('download').addEventListener('click', download);
    minibanaPage.pickFile('load', 'load-file', picked, 'The file could not be read');
    $('load-cancel').addEventListener('click', () => {
      endPreview();
      minibanaPage.closePanel($('scores-panel'));
    });
    $('load-confirm').addEventListener('click', () => {
      minibanaPage.closePanel($('scores-panel'));
      replace();
    });
  }

  return {read, write, offerUndo, wire};
})();
