// The shot finder for the editor, off the page's thread: a hole's text in,
// the fewest strokes it holes in (or null) out. A search takes seconds; the
// editor ends this worker when the hole changes meanwhile.
'use strict';

importScripts('minibana-editor.js');

const ready = self.MinibanaEditor();

self.onmessage = async (event) => {
  const {text, hole} = event.data;
  const m = await ready;
  const size = m.lengthBytesUTF8(text) + 1;
  const p = m._malloc(size);
  m.stringToUTF8(text, p, size);
  let strokes = null;
  try {
    strokes = JSON.parse(m.UTF8ToString(m._ed_find_shots(p, hole))).strokes;
  } finally {
    m._free(p);
  }
  self.postMessage({text, strokes: Number.isInteger(strokes) ? strokes : null});
};
