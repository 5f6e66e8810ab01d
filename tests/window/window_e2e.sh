#!/usr/bin/env bash
# The real program in a real window: Xvfb for a display, xdotool for the
# player's hands, xwd for a look at the window. A stroke is aimed, both
# gauges are stopped, the ball rolls (Ctrl+Left on the way leaves the ring
# alone); a second stroke goes with the keypad,
# a capital letter and a full speed gauge, with keys typed during the roll.
# Then:
#   - the window shows the game's screen at the 4:3 shape, letterboxed, each
#     pixel in its colour, also after a resize;
#   - closing the window ends the program at once with status 0;
#   - the recording (--record) replays headless to the same strokes, and the
#     screenshots taken with F12 match the headless snapshots of the same
#     moments.
# A whole round next, from the golden full-round script played in the window
# (--keys, a demo at real pace), then the player's own keys: a name with
# Swedish letters on the board, Esc, a key on the closing picture; status 0,
# and the recording replays headless to the same strokes, round, board and
# score file.
# Two short runs more: square pixels with --aspect off, and SIGINT at the aim
# ends the program with status 0 and
# leaves the score file as it was; a score file that cannot be made ends the
# program as the headless runner ends it, its message on the terminal and no
# window ever opened.
#
# Before all that, the window's guard against X errors holds (an X error
# about a window already gone must not end the game with status 1), and
# no game's output ever shows Xlib's fatal report.
#
# Usage: window_e2e.sh MINIBANA PICTURE_CHECK CLOSE_WINDOW X_ERROR_CHECK FULL_ROUND_KEYS
# Exit status 77 (skipped) when Xvfb, xdotool or xwd is missing.
set -uo pipefail

minibana=$1
check=$2
close_window=$3
x_error_check=$4
full_round=$5
source "$(dirname "${BASH_SOURCE[0]}")/../support/window_test.sh"
need_tools Xvfb xdotool xwd xwininfo

start_work window
shows="game.out rec.keys"

start_xvfb "$work" || fail "no display"
xdotool getdisplaygeometry >/dev/null 2>&1 || fail "no display at $DISPLAY"
# The player's folders are the test's own: no settings of the machine's
# user are read, and F12 saves its pictures here.
export XDG_DATA_HOME=$work/data XDG_CONFIG_HOME=$work/config XDG_PICTURES_DIR=$work

cd "$work" || exit 1

"$x_error_check" >x_error.out 2>&1 || fail "an X error about a gone window ended a program with status $?: $(cat x_error.out)"

# Starts the program in the background and waits for its window ($win).
start() {
  shots=0
  "$minibana" "$@" >game.out 2>&1 &
  game_pid=$!
  await_window || fail "no window titled Qo-MINIBANA"
  sleep 1  # the game draws the panel and the first hole, then waits at the aim
}

# Waits for the program to end; leaves its exit status in $status.
finish() {
  await_end || fail "the program did not end: $1"
  grep -q 'X Error of failed request' game.out && fail "Xlib reported a fatal X error ($1)"
}

start --scale 2 --record rec.keys --log live.jsonl --scores GOLF.QO

keys() { xdotool key --window "$win" --delay 60 "$@"; }

log=live.jsonl
strokes_done() { events_done stroke "$1"; }

# F12: the picture as seen and the game's own screen, their paths printed by
# the program; leaves the name of the game's own (640x350) in $shot.
shots=0
all_shots=0
shot=
screenshot() {
  keys F12
  shots=$((shots + 1))
  all_shots=$((all_shots + 1))
  for _ in $(seq 50); do
    [[ $(grep -c '^minibana: screenshot ' game.out) -ge $shots ]] && break
    sleep 0.1
  done
  shot=$(grep '^minibana: screenshot ' game.out | sed -n "${shots}p" | sed 's/^minibana: screenshot .* and //')
  shot=$(basename "$shot")
  [[ -n $shot && -f $shot ]] || fail "F12 wrote no screenshot"
}

# The window as X shows it, against the game's screen.
window_check() {
  xwd -silent -id "$win" >window.xwd || fail "xwd could not capture the window"
  "$check" window window.xwd "$1" on || fail "the window does not show the screen ($2)"
}

# The first aim: the window as it opened.
screenshot
start_png=$shot
window_check "$start_png" "at the start"

# Stroke 1: aim with the arrows, stop both gauges. Ctrl+Left (0 and 115)
# and Ctrl+Enter (10) are keys the aim ignores, as it did under DOS: the
# ring goes two steps
# left and two up from above the ball, to (502, 250).
keys ctrl+Left ctrl+Return Left Left Up Up Return
sleep 0.35
keys space
sleep 0.55
keys space
strokes_done 1
grep '"event":"stroke"' live.jsonl | head -1 | grep -q '"aim":\[502,250\]' ||
  fail "Ctrl+Left moved the ring: $(grep '"event":"stroke"' live.jsonl | head -1)"
screenshot
shot1_png=$shot

# Stroke 2: keypad and a capital H (which the old keyboard made Up), the
# speed gauge runs full, the spin gauge stopped; a key typed in the roll is
# thrown away by the next aim.
keys KP_Right KP_Home shift+h Return
sleep 1.2
keys Return
sleep 0.3
keys x
strokes_done 2
screenshot
shot2_png=$shot

# A window of another shape: the picture letterboxed in it. (Moved to the
# corner first: xwd sees only what lies on the screen.)
xdotool windowmove "$win" 0 0
xdotool windowsize "$win" 1500 1000
sleep 0.8
window_check "$shot2_png" "after a resize"

"$close_window" "$win"
finish "its window was closed"
[[ $status -eq 0 ]] || fail "closing the window ended the program with status $status"
grep -q '"event":"end","reason":"window-closed"' live.jsonl || fail "the log does not end with the window's close"

# The recording, played headless, gives the same strokes and pictures.
sed -E 's|^# screenshot (.*/)?([^/]*)$|snap:replay-\2|' rec.keys >replay.keys
"$minibana" --headless --keys replay.keys --log replay.jsonl --scores replay.QO >replay.out 2>&1 ||
  fail "the headless replay failed: $(cat replay.out)"
grep '"event":"stroke"' live.jsonl >live.strokes
grep '"event":"stroke"' replay.jsonl >replay.strokes
[[ $(wc -l <live.strokes) -eq 2 ]] || fail "the live game logged $(wc -l <live.strokes) strokes, not 2"
diff live.strokes replay.strokes || fail "the replay's strokes differ from the live game's"
for png in "$start_png" "$shot1_png" "$shot2_png"; do
  "$check" same "$png" "replay-$png" || fail "screenshot $png differs from the headless snapshot"
done

# A whole round: the script plays it, the player takes over at the name.
log=round.jsonl
start --scale 1 --keys "$full_round" --record round.keys --log round.jsonl --scores round.QO
events_done round 1 1500
grep -q '"event":"round","total":11,"qualified":true' round.jsonl || fail "the round did not go as the script plays it"
grep -q 'the keyboard is yours' game.out || fail "the script did not hand over the keyboard"
# "Åsa Öst", with a slip mended by Backspace.
keys shift+aring s a space shift+Odiaeresis s x BackSpace t Return
sleep 1
screenshot
board_png=$shot
keys Escape
sleep 2  # the closing screen's fade and ramp
screenshot
closing_png=$shot
keys space 2>/dev/null  # the window goes while the key is let go
finish "a key on the closing picture"
# The display outlives its clients (no reset): the key went up with no
# window to hear it, and would otherwise stay held down for the next game.
xdotool keyup space 2>/dev/null
[[ $status -eq 0 ]] || fail "the game ended with status $status"
grep -q '"event":"end","reason":"quit"' round.jsonl || fail "the log does not end with the quit"

sed -E 's|^# screenshot (.*/)?([^/]*)$|snap:replay-\2|' round.keys >round-replay.keys
"$minibana" --headless --keys round-replay.keys --log round-replay.jsonl --scores round-replay.QO \
  --screenshot replay-final.png >replay.out 2>&1 ||
  fail "the headless replay of the round failed: $(cat replay.out)"
diff <(grep -v '"event":"end"' round.jsonl) <(grep -v '"event":"end"' round-replay.jsonl) ||
  fail "the replay's round differs from the live game's"
LC_ALL=C grep -qa $'\x07\x8fsa \x99st' round.QO || fail "the score file does not hold the name \"Åsa Öst\""
cmp round.QO round-replay.QO || fail "the replay's score file differs from the live game's"
"$check" same "$board_png" "replay-$board_png" || fail "the board differs from the headless snapshot"
"$check" same "$closing_png" replay-final.png || fail "the closing picture differs from the headless one"

# Square pixels (--aspect off) at the aim, then SIGINT (Ctrl+C in the
# terminal): status 0, the score file as it was. Drawn through SDL's
# renderer, as with a graphics card (the picture blown up into a texture),
# where the runs before drew into the window's surface.
cp GOLF.QO scores.before
SDL_RENDER_DRIVER=software start --aspect off --scale 2 --scores GOLF.QO
screenshot
xwd -silent -id "$win" >window.xwd || fail "xwd could not capture the window"
"$check" window window.xwd "$shot" off || fail "the window does not show the screen with square pixels"
kill -INT "$game_pid"
finish "SIGINT"
[[ $status -eq 0 ]] || fail "SIGINT ended the program with status $status"
cmp -s GOLF.QO scores.before || fail "the score file changed"

# A score file that can be neither opened nor created (its folder is a
# file): the game's own message as the headless runner gives it, then the
# path and the reason, in a message box too (closed here), and the status
# of a headless run; the game's window never opens.
: >not-a-folder
"$minibana" --headless --keys /dev/null --scores not-a-folder/GOLF.QO >headless.out 2>&1
expected=$?
"$minibana" --scores not-a-folder/GOLF.QO >game.out 2>&1 &
game_pid=$!
await_message_box || fail "no message box (xfonts-base installed?)"
xdotool search --name '^Qo-MINIBANA' >/dev/null 2>&1 && fail "the game's window opened"
"$close_window" "$box"
finish "the score file failed"
[[ $status -eq $expected ]] || fail "the score file's failure ended the program with $status, headless with $expected"
grep -v '^minibana: no sound' game.out | head -1 >game.msg
cmp -s game.msg headless.out || fail "the message differs from the headless runner's: $(cat game.msg)"
grep -q '^minibana: cannot make the score file not-a-folder/GOLF.QO: Not a directory$' game.out ||
  fail "no path and reason: $(cat game.out)"

# Ctrl+C in the terminal while that box shows ends the program at once, with
# the same status.
"$minibana" --scores not-a-folder/GOLF.QO >game.out 2>&1 &
game_pid=$!
await_message_box || fail "no message box (xfonts-base installed?)"
kill -INT "$game_pid"
finish "SIGINT at the message box"
[[ $status -eq $expected ]] || fail "SIGINT at the message box ended the program with $status, not $expected"

# A key script's snapshot that cannot be written ends the window's run as
# it ends a headless one: the same words, status 1.
printf 'snap:no-folder/start.png\nEnter\n' >snap.keys
"$minibana" --headless --keys snap.keys --scores snap-headless.QO >snap-headless.out 2>&1
expected=$?
timeout 60 "$minibana" --keys snap.keys --scores snap.QO >snap.out 2>&1
status=$?
[[ $status -eq 1 && $expected -eq 1 ]] || fail "a failed snapshot ended the window with $status, headless with $expected"
grep -q '^minibana: cannot write the snapshot no-folder/start.png: ' snap.out || fail "no word of the snapshot: $(cat snap.out)"
grep -x -F -f snap-headless.out snap.out >/dev/null || fail "the window's words differ from headless: $(cat snap.out)"

echo "window test passed: $(wc -l <live.strokes) strokes and a round of $(grep -c '"event":"stroke"' round.jsonl) replayed, $all_shots screenshots matched"
