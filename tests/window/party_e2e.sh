#!/usr/bin/env bash
# Two players in the window (--players): the golden two-player round's first
# two holes played there at real pace, recorded. The title says whose turn
# it is, the card over the picture (Tab) has a row a player, and the
# recording names the players and replays headless to the same log.
#
# Usage: party_e2e.sh MINIBANA PICTURE_CHECK CLOSE_WINDOW TWO_PLAYERS_KEYS
# Exit status 77 (skipped) when Xvfb, xdotool or xwd is missing.
set -uo pipefail

minibana=$1
check=$2
close_window=$3
two_players=$4
source "$(dirname "${BASH_SOURCE[0]}")/../support/window_test.sh"
need_tools Xvfb xdotool xwd

start_work party
shows="game.out live.jsonl rec.keys"
start_xvfb "$work" || fail "no display"
export XDG_DATA_HOME=$work/data XDG_CONFIG_HOME=$work/config XDG_PICTURES_DIR=$work LANG=C
cd "$work" || exit 1

# Hole 1 for both, hole 2 for Ann; the players named on the command line.
awk '/^# hole 2: Bo/ {exit} !/^# players:/ {print}' "$two_players" >two.keys
log=live.jsonl
"$minibana" --keys two.keys --players "Ann,Bo" --record rec.keys --log "$log" >game.out 2>&1 &
game_pid=$!
await_window "^Qo-MINIBANA" || fail "no window titled Qo-MINIBANA"
events_done stroke 4
# Ann has holed hole 2; Bo is next at the ring.
for _ in $(seq 60); do
  [[ $(xdotool getwindowname "$win") == *"Bo to play"* ]] && break
  sleep 0.1
done
[[ $(xdotool getwindowname "$win") == *"Bo to play"* ]] || fail "the title does not say Bo is at the ring: $(xdotool getwindowname "$win")"
grep -q '^{"event":"players","names":\["Ann","Bo"\]}$' "$log" || fail "the log does not name the players first"
[[ $(grep -c '"event":"stroke","player":' "$log") -eq 4 ]] || fail "a stroke does not say whose it is"

sleep 2  # the wipe, and hole 2 drawn for Bo
xdotool key F12
for _ in $(seq 50); do
  grep -q '^minibana: screenshot ' game.out && break
  sleep 0.1
done
shot=$(grep '^minibana: screenshot ' game.out | head -1 | sed 's/^minibana: screenshot .* and //')
[[ -f $shot ]] || fail "F12 wrote no screenshot"
xdotool keydown Tab
sleep 0.5
xwd -silent -id "$win" >over.xwd || fail "xwd could not capture the window"
xdotool keyup Tab
"$check" card-over over.xwd "$shot" || fail "Tab held shows no card over the picture"

"$close_window" "$win" || fail "the window could not be asked to close"
await_end || fail "the game did not end when its window was closed"
[[ $status -eq 0 ]] || fail "the game ended with status $status"
grep -q '^# players: Ann, Bo$' rec.keys || fail "the recording does not name the players"
what="the two players"
replays_headless
echo "PASS"
