// The round's card beside the picture: the strokes of each hole, the hole
// being played, the total and the course, as the module's card keeps them
// (host::Scorecard, told through mb_js_card in library.js); and its word at
// the moments that matter, a ball in the cup and the round's end, shown by
// the card and in the hint line, so that a player who cannot hear the
// jingle sees it too. Several players get a row each, the one at the ring
// marked, and the hint line names whoever plays.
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

  // One player's cells (the one of a game for one, or a row of several's):
  // strokes per hole, the hole being played marked where `current`.
  function fill(box, row, hole, current) {
    for (const cell of box.querySelectorAll('[data-hole]')) {
      const h = Number(cell.dataset.hole);
      cell.textContent = row.strokes[h - 1] || '';
      cell.classList.toggle('holed', row.holed[h - 1]);
      if (current && h === hole) cell.setAttribute('aria-current', 'step');
      else cell.removeAttribute('aria-current');
    }
    box.querySelector('[data-total]').textContent = row.total;
  }

  // The rows of several players, a head of hole numbers over them; made
  // anew when other players play.
  function rows(players) {
    const box = $('card-rows');
    const names = JSON.stringify(players.map((p) => p.name));
    if (box.dataset.names === names) return box;
    box.dataset.names = names;
    const el = (tag, text) => Object.assign(document.createElement(tag), {textContent: text});
    const line = (name, cell, last) => {
      const row = el('div');
      row.append(el('span', name));
      for (let h = 1; h <= 9; ++h) row.append(cell(h));
      row.append(last);
      return row;
    };
    const head = line('', (h) => el('span', h), el('span', kWords[minibanaPage.lang].total));
    head.className = 'card-head';
    box.replaceChildren(head, ...players.map((p, i) => {
      const row = line(p.name, () => el('b'), el('b'));
      row.className = 'card-row';
      row.dataset.player = i + 1;
      row.lastChild.dataset.total = '';
      row.querySelectorAll('b:not([data-total])').forEach((b, h) => (b.dataset.hole = h + 1));
      return row;
    }));
    return box;
  }

  // The module's card (host::ScorecardJson); `fresh` when its word is new.
  function show(c, fresh) {
    card = c;
    $('card-course').textContent = c.course || kWords[minibanaPage.lang].card;
    $('card-total-word').textContent = kWords[minibanaPage.lang].total;
    const several = c.players.length > 1;
    $('scorecard').classList.toggle('several', several);
    if (several) {
      for (const row of rows(c.players).querySelectorAll('[data-player]')) {
        const at = Number(row.dataset.player) === c.atRing;
        fill(row, c.players[row.dataset.player - 1], c.hole, at);
        if (at) row.setAttribute('aria-current', 'true');
        else row.removeAttribute('aria-current');
      }
    } else {
      delete $('card-rows').dataset.names;
      $('card-rows').replaceChildren();
      fill($('scorecard').querySelector('.card-holes'), c, c.hole, true);
    }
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
    if (!card) return line;
    if (justHoled && name === 'roll') return card.note;
    if (card.turn && ['aim', 'speed', 'spin', 'roll'].includes(name)) return `${card.turn} · ${line}`;
    if (!card.note) return line;
    if (card.over && !card.qualified && name === 'board') return `${card.note}. ${line}`;
    return line;
  }

  // Strokes played in a round that is not over, or a round given up by one
  // of several: leaving it loses them.
  function inPlay() {
    return card !== null && !card.over && card.players.some((p) => p.total > 0 || p.gaveUp);
  }

  return {show, phase, hint, inPlay, get now() { return card; }};
})();
