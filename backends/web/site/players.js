// The players: one to four names taking turns on each hole, kept in the
// browser across visits; one name or none is the game for one. The module
// reads the names (host::ReadPlayers) and says what is wrong with them, so
// that names it would refuse never reach a game. Other players mid-round
// ask first, as another course does, then play a new game.
'use strict';

const minibanaPlayers = (() => {
  const kKey = 'minibana/players';
  const $ = (id) => document.getElementById(id);
  let chosen = '';  // the names asked about while the question stands

  // "" when `names` can play; else why not. With `play`, a new game for
  // them starts in place of the one in play.
  function check(names, play) {
    const module = minibanaPage.module;
    const ptr = minibanaPage.passString(names);
    const why = module.UTF8ToString(module._mb_players(ptr, play ? 1 : 0));
    module._free(ptr);
    return why;
  }

  // The names the first game plays for: those kept, unless the module
  // refuses them (storage written by hand, say), which the page then says.
  function kept() {
    const names = minibanaPage.stored(kKey) || '';
    const why = names && check(names, false);
    if (why) minibanaPage.say(`The players kept here cannot play (${why}); one player plays.`);
    return why ? '' : names;
  }

  function open() {
    $('players-names').value = minibanaPage.stored(kKey) || '';
    $('players-problem').hidden = $('players-leave').hidden = true;
    minibanaPage.openPanel($('players-panel'));
    $('players-names').focus();
  }

  function play(names) {
    minibanaPage.store(kKey, names || null);
    check(names, true);
    minibanaPage.closePanel($('players-panel'));
  }

  // The names typed: refused with the module's reason and nothing changed,
  // or kept and played, after the question where a round is in play.
  function choose(event) {
    event.preventDefault();
    const names = $('players-names').value.trim();
    const why = minibanaPage.module ? check(names, false) : 'the game has not started yet';
    $('players-problem').textContent = why && `These names cannot play: ${why}`;
    $('players-problem').hidden = !why;
    $('players-leave').hidden = true;
    if (why) return;
    if (!minibanaCard.inPlay()) {
      play(names);
      return;
    }
    chosen = names;
    $('players-leave-what').textContent =
      `Play a new game for ${names || 'one player'}? The round in play ends and goes on no board.`;
    $('players-leave').hidden = false;
    $('players-stay').focus();
  }

  // The bar's button and the panel's; `back` gives the keyboard back to
  // the game.
  function wire(back) {
    $('players').addEventListener('click', open);
    $('players-form').addEventListener('submit', choose);
    $('players-go').addEventListener('click', () => play(chosen));
    for (const id of ['players-close', 'players-stay']) $(id).addEventListener('click', () => minibanaPage.closePanel($('players-panel')));
    $('players-panel').addEventListener('close', back);
  }

  return {wire, kept};
})();
