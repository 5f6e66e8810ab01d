// The help: how to play, in the page's language. The page opens it by
// itself on a first visit; once closed, it stays closed on later visits.
'use strict';

const minibanaHelp = (() => {
  const kSeenKey = 'minibana/help-seen';

  const $ = (id) => document.getElementById(id);

  function open() {
    const panel = $('help-panel');
    minibanaPage.openPanel(panel);
    $('help-play').focus({preventScroll: true});
    panel.scrollTop = 0;
  }

  // Has the player closed it on an earlier visit?
  function seen() {
    return minibanaPage.stored(kSeenKey) !== null;
  }

  // The help's text in the page's language, and its buttons; `back` gives
  // the keyboard back to the game.
  function wire(back) {
    for (const part of document.querySelectorAll('#help-panel [data-lang]')) part.hidden = part.dataset.lang !== minibanaPage.lang;
    $('help').addEventListener('click', open);
    for (const id of ['help-close', 'help-play']) $(id).addEventListener('click', () => minibanaPage.closePanel($('help-panel')));
    $('help-panel').addEventListener('close', () => {
      minibanaPage.store(kSeenKey, '1');
      back();
    });
  }

  return {wire, open, seen};
})();
