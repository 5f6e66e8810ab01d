// The round's card beside the picture: the strokes of each hole, the hole
// being played, the total and the course, as the module's card keeps them
// (host::Scorecard, told through mb_js_card in library.js); and its word at
// the moments that matter, a ball in the cup and the round's end, shown by
// the card and in the hint line, so that a player who cannot hear the
// jingle sees it too.
'use strict';

const minibanaCard = (() => {
  const kWords = {
    en: {card: 'Scorecard', total: 'Total'},
    sv: {card: 'Scorekort', total: 'Totalt'},
  };
  const $ = (id) => document.getElementById(id);
  let card = null;  // as the module last told it
  let noteStands = false;  // the card's word shows by the card
  let justHoled = false;  // a ball has dropped: the hint line says so while it rolls in

  // The module's card (host::ScorecardJson); `fresh` when its word is new.
  function show(c, fresh) {
    card = c;
    $('card-course').textContent = c.course || kWords[minibanaPage.lang].card;
    $('card-total-word').textContent = kWords[minibanaPage.lang].total;
    for (const cell of document.querySelectorAll('#scorecard [data-hole]')) {
      const hole = Number(cell.dataset.hole);
      const strokes = c.strokes[hole - 1];
      cell.textContent = strokes ? String(strokes) : '';
      cell.classList.toggle('holed', c.holed[hole - 1]);
      if (hole === c.hole) cell.setAttribute('aria-current', 'step');
      else cell.removeAttribute('aria-current');
    }
    $('scorecard').querySelector('[data-total]').textContent = String(c.total);
    if (fresh) {
      noteStands = true;
      justHoled = !c.over;
    }
    if (!c.note) noteStands = justHoled = false;
    $('card-note').textContent = noteStands ? c.note : '';
    minibanaStage.showHint();
  }

  // The game's phase, by name (minibanaStage): a ball holed is news until
  // the next hole's aim, and by the card until the next stroke; the
  // round's word stays until a new card.
  function phase(name) {
    if (name === 'aim') justHoled = false;
    if (name === 'speed' && card && !card.over) {
      noteStands = false;
      $('card-note').textContent = '';
    }
  }

  // What the hint line says now in place of its own line for `phase`, or
  // before it: the ball in the cup while it drops and the jingle plays; on
  // the board, why no name was asked for a round that got no place.
  function hint(name, line) {
    if (!card || !card.note) return line;
    if (justHoled && name === 'roll') return card.note;
    if (card.over && !card.qualified && name === 'board') return `${card.note}. ${line}`;
    return line;
  }

  // Strokes played in a round that is not over: leaving it loses them.
  function inPlay() {
    return card !== null && !card.over && card.total > 0;
  }

  return {show, phase, hint, inPlay, get now() { return card; }};
})();
