#!/usr/bin/env bash
# The round's card in the window, never in the game's picture: two holes of
# the golden round played in a window made wider than the picture, then
#   - the card stands in the right-hand bar, and the picture is the game's
#     screen pixel for pixel;
#   - Tab held shows it over the picture, and F12 meanwhile saves the game's
#     screen without it (as the headless runner's snapshot of the moment);
#   - the title says the ball is in the cup, and a round given up says its
#     100 strokes against the board's tenth best.
#
# Usage: card_e2e.sh MINIBANA PICTURE_CHECK FULL_ROUND_KEYS
# Exit status 77 (skipped) when Xvfb, xdotool or xwd is missing.
set -uo pipefail

minibana=$1
check=$2
full_round=$3
source "$(dirname "${BASH_SOURCE[0]}")/../support/window_test.sh"
need_tools Xvfb xdotool xwd

start_work card
shows="game.out live.jsonl"
start_xvfb "$work" 1920x1000x24 || fail "no display"
export XDG_DATA_HOME=$work/data XDG_CONFIG_HOME=$work/config XDG_PICTURES_DIR=$work LANG=C
cd "$work" || exit 1

# The golden round's first two holes (a stroke each), then the aim on hole 3.
awk '/^# hole 3/ {exit} {print}' "$full_round" >two.keys
"$minibana" --headless --keys two.keys --screenshot hole3.png --scores headless.QO >headless.out 2>&1 ||
  fail "the headless run failed: $(cat headless.out)"

log=live.jsonl
"$minibana" --keys two.keys --log "$log" >game.out 2>&1 &
game_pid=$!
await_window || fail "no window titled Qo-MINIBANA"
xdotool windowmove "$win" 0 0 windowsize "$win" 1900 960

# The first ball in the cup is said in the title while the jingle plays.
said=
for _ in $(seq 100); do
  said=$(xdotool getwindowname "$win" 2>/dev/null)
  [[ $said == *"Hole in one!"* ]] && break
  sleep 0.05
done
[[ $said == *"Hole in one!"* ]] || fail "the title never said the hole in one (last: $said)"
events_done stroke 2
# The jingle, the wipe, and hole 3 drawn: the window shows the picture the
# headless run ended on, with the card in the bar.
for _ in $(seq 40); do
  xwd -silent -id "$win" >bar.xwd || fail "xwd could not capture the window"
  "$check" card bar.xwd hole3.png >bar.out && break
  sleep 0.25
done
"$check" card bar.xwd hole3.png || fail "the card is not in the bar beside the picture"

xdotool keydown Tab
sleep 0.5
xwd -silent -id "$win" >over.xwd || fail "xwd could not capture the window"
"$check" card-over over.xwd hole3.png || fail "Tab held shows no card over the picture"
xdotool key F12
for _ in $(seq 50); do
  grep -q '^minibana: screenshot ' game.out && break
  sleep 0.1
done
xdotool keyup Tab
shot=$(grep '^minibana: screenshot ' game.out | head -1 | sed 's/^minibana: screenshot .* and //')
[[ -f $shot ]] || fail "F12 wrote no screenshot"
"$check" same "$shot" hole3.png || fail "the screenshot taken with the card shown is not the game's screen"
sleep 0.5
xwd -silent -id "$win" >after.xwd || fail "xwd could not capture the window"
"$check" card after.xwd hole3.png || fail "the card did not go back to the bar when Tab was let go"

# Esc at the aim gives the round up: 100 strokes, which the board's tenth
# best beats.
xdotool key Escape
events_done round 1
said=$(xdotool getwindowname "$win")
[[ $said =~ "100 strokes; the tenth best is "[0-9]+ ]] || fail "the title does not say the round's 100 strokes: $said"
grep -q '"total":100,"qualified":false' "$log" || fail "the round was not given up"
xdotool key Escape
sleep 3
xdotool key space
wait "$game_pid"
status=$?
game_pid=
[[ $status -eq 0 ]] || fail "the game ended with status $status"
echo "PASS"
