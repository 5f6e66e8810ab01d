#!/usr/bin/env bash
# A game played with a gamepad alone, in a real window: Xvfb for a display,
# SDL's virtual controller in the program's own process (pad_player) for the
# player's hand, which this script writes into a FIFO. Then:
#   - the player's gamecontrollerdb.txt in the config folder names the pad;
#   - hole 1 goes into the cup: eight taps on the D-pad's up-right corner are
#     eight diagonal steps, two taps right, A, both gauges run full; A again;
#   - the pad goes and comes back between the holes (hot-plug);
#   - on hole 2 a held D-pad repeats, the stick steps once, a drifting stick
#     moves nothing, and A stops both gauges;
#   - one B only asks (in the window's title); two abandon the round;
#   - the name takes no A, Start ends it; A on the board starts a new round;
#     two Bs there end the game, and A closes the closing picture, status 0;
#   - the recording (--record) is a key script that replays headless to the
#     same strokes and rounds.
#
# Usage: gamepad_e2e.sh PAD_PLAYER MINIBANA
# Exit status 77 (skipped) when Xvfb or xdotool is missing.
set -uo pipefail

pad_player=$1
minibana=$2
what="the pad"
source "$(dirname "${BASH_SOURCE[0]}")/../support/window_test.sh"
need_tools Xvfb xdotool

start_work gamepad

start_xvfb "$work" || fail "no display"
cd "$work" || exit 1
export HOME=$work/home XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data
mkdir -p "$HOME" config/minibana

# The player's own mapping for this pad, under a name of its own.
guid=$("$pad_player" --guid) || fail "no virtual pad: $guid"
echo "$guid,minibana test pad (mapped by the player),a:b0,b:b1,x:b2,y:b3,back:b4,guide:b5,start:b6,leftstick:b7,rightstick:b8,leftshoulder:b9,rightshoulder:b10,dpup:b11,dpdown:b12,dpleft:b13,dpright:b14,leftx:a0,lefty:a1,rightx:a2,righty:a3,lefttrigger:a4,righttrigger:a5,platform:Linux," \
  >config/minibana/gamecontrollerdb.txt
# Ten rounds of 255 strokes by Qo: an abandoned round's 100 gets on the board.
{ printf '\x02Qo\0\0\0\0\0\0\0\0%.0s' {1..10}; printf '\xff%.0s' {1..10}; } >GOLF.QO
cp GOLF.QO replay.QO

mkfifo hand
"$pad_player" hand --scale 1 --record rec.keys --log live.jsonl --scores GOLF.QO >game.out 2>&1 &
game_pid=$!
exec 4<>hand
pad() { echo "$*" >&4; }
# A press: down for a moment, then up.
tap() {
  for b in "$@"; do pad press "$b"; done
  sleep 0.08
  for b in "$@"; do pad release "$b"; done
  sleep 0.15
}

await_window || fail "no window titled Qo-MINIBANA"
sleep 1
pad attach
sleep 0.5
grep -q "pad: minibana test pad (mapped by the player)" game.out || fail "the player's gamecontrollerdb.txt was not read"

log=live.jsonl
field() { grep '"event":"stroke"' "$log" | sed -n "${1}p" | sed -E "s/.*\"$2\":(\[[-0-9]+,[-0-9]+\]|[0-9]+|true|false).*/\1/"; }
title() { xdotool search --name '^Qo-MINIBANA' getwindowname 2>/dev/null | head -1; }

# Hole 1, from (522, 270): eight corner taps and two to the right put the
# ring at (622, 190); A; both gauges run full. Then A from where the ball
# stopped sinks it.
for _ in $(seq 8); do tap up right; done
tap right
tap right
tap a
events_done stroke 1
[[ $(field 1 aim) == "[622,190]" ]] || fail "stroke 1 aimed at $(field 1 aim), not [622,190]"
[[ $(field 1 speed),$(field 1 spin) == 69,99 ]] || fail "the gauges of stroke 1 did not run full"
tap a
events_done stroke 2
[[ $(field 2 holed) == true ]] || fail "hole 1 was not holed: $(grep stroke "$log" | tail -1)"

# The pad goes away and comes back while the jingle plays and the wipe
# runs; the aim of hole 2 comes about four and a half seconds after the
# stroke.
pad detach
sleep 0.5
pad attach
sleep 5

# Hole 2: Down held for a second and a bit repeats; the stick pushed right
# steps once; a stick resting off centre moves nothing; A, then A stops each
# gauge.
pad press down
sleep 1.2
pad release down
sleep 0.3
pad stick 0.9 0.05
sleep 0.2
pad stick 0.2 -0.15
sleep 1
pad stick 0 0
sleep 0.2
tap a
sleep 0.2
tap a
sleep 0.2
tap a
events_done stroke 3
read -r fx fy < <(field 3 from | tr -d '[]' | tr , ' ')
read -r ax ay < <(field 3 aim | tr -d '[]' | tr , ' ')
((ax == fx + 10)) || fail "the stick did not step the ring once to the right: from $fx, aimed at $ax"
((ay >= fy - 10 + 60)) || fail "the held D-pad did not repeat: from $fy, aimed at $ay"
(($(field 3 speed) < 69 && $(field 3 spin) < 99)) || fail "A did not stop the gauges: $(field 3 speed), $(field 3 spin)"

# Esc: one B only asks, in the title, for two seconds.
tap b
[[ $(title) == *"press B again to abandon the round"* ]] || fail "one B showed no question: \"$(title)\""
sleep 2.3
[[ $(title) == Qo-MINIBANA ]] || fail "the question stayed: $(title)"
grep -q '"event":"round"' "$log" && fail "one B abandoned the round"
tap b
tap b
events_done round 1
grep -q '"event":"round","total":100' "$log" || fail "the round was not abandoned with 100"

# The name: A types nothing and ends nothing; Start ends it, and the score
# file has the round once the board shows.
scores_are() {
  for _ in $(seq 50); do
    [[ $(od -An -tu1 -j110 -N2 GOLF.QO | tr -s ' ') == " $1" ]] && { sleep 0.5; return 0; }
    sleep 0.1
  done
  fail "the score file's first totals are $(od -An -tu1 -j110 -N2 GOLF.QO), not $1"
}
# B, until the title asks what $1 says (a B before the aim or the board
# shows means nothing), then B again.
esc_twice() {
  for _ in $(seq 10); do
    tap b
    [[ $(title) == *"press B again to $1"* ]] && { tap b; return 0; }
    sleep 0.3
  done
  fail "B did not ask to $1: \"$(title)\""
}
tap a
tap a
tap start
scores_are "100 255"
# A on the board starts a new round, abandoned again with two Bs.
tap a
esc_twice "abandon the round"
events_done round 2
# The name again, then two Bs on the board end the game; A closes the
# closing picture once it has faded.
tap start
scores_are "100 100"
esc_twice "end the game"
sleep 2.5
close_by tap a
# Both names were left empty.
[[ $(od -An -tu1 -N1 GOLF.QO | tr -d ' ') == 0 && $(od -An -tu1 -j11 -N1 GOLF.QO | tr -d ' ') == 0 ]] ||
  fail "the pad typed a name: $(od -An -c -N22 GOLF.QO)"

replays_headless

echo "gamepad test passed: $(grep -c '"event":"stroke"' "$log") strokes and $(grep -c '"event":"round"' "$log") rounds by pad, replayed headless"
