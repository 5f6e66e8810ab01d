#!/usr/bin/env bash
# A round played with the mouse alone, in a real window: Xvfb for a display,
# xdotool for the player's hand. The window is resized so that the picture
# sits between bars. Then:
#   - a click aims: the stroke's aim is the ring's grid point nearest the
#     click; a click on the ring confirms; a click anywhere stops each gauge;
#   - a drag aims the second stroke;
#   - one right-click only asks (in the window's title), and the question
#     goes after two seconds; two within two seconds abandon the round;
#   - a click on the board starts a new round; two right-clicks there end
#     the game, and a click on the closing picture closes it, status 0;
#   - the recording (--record) is a key script that replays headless to the
#     same strokes and rounds.
#
# Usage: pointer_e2e.sh MINIBANA
# Exit status 77 (skipped) when Xvfb or xdotool is missing.
set -uo pipefail

minibana=$1
what="the mouse"
source "$(dirname "${BASH_SOURCE[0]}")/../support/window_test.sh"
need_tools Xvfb xdotool

start_work pointer

start_xvfb "$work" || fail "no display"
xdotool getdisplaygeometry >/dev/null 2>&1 || fail "no display at $DISPLAY"
cd "$work" || exit 1

"$minibana" --scale 1 --record rec.keys --log live.jsonl --scores GOLF.QO >game.out 2>&1 &
game_pid=$!
await_window || fail "no window titled Qo-MINIBANA"
# Wider and taller than 4:3 in turn would do; this one puts bars above and
# below a picture of 1000x750.
xdotool windowmove "$win" 0 0
xdotool windowsize "$win" 1000 900
sleep 1.5

log=live.jsonl

# The window point over the middle of screen pixel ($1, $2): the picture's
# 4:3 shape fitted into the window, centred (the window's own layout rule).
at() {
  local w h
  eval "$(xdotool getwindowgeometry --shell "$win")"
  w=$WIDTH h=$HEIGHT
  awk -v w="$w" -v h="$h" -v gx="$1" -v gy="$2" 'BEGIN {
    if (w * 480 <= h * 640) { dw = w; dh = int(w * 480 / 640 + 0.5) } else { dh = h; dw = int(h * 640 / 480 + 0.5) }
    dx = int((w - dw) / 2); dy = int((h - dh) / 2)
    printf "%d %d\n", dx + (gx + 0.5) * dw / 640, dy + (gy + 0.5) * dh / 350
  }'
}
move() { xdotool mousemove --window "$win" $(at "$1" "$2"); }
click() { move "$1" "$2"; xdotool click 1; }
right_click() { xdotool click 3; }
# The ring's grid point nearest to a click at ($3, $4), for a ring standing
# at ($1, $2): its middle (5, 5 from its corner) as near the click as 10-pixel
# steps allow.
nearest() {
  awk -v rx="$1" -v ry="$2" -v cx="$3" -v cy="$4" 'function r(v) { return v < 0 ? -int(-v + 0.5) : int(v + 0.5) }
    BEGIN { printf "[%d,%d]\n", rx + 10 * r((cx - 5 - rx) / 10), ry + 10 * r((cy - 5 - ry) / 10) }'
}
field() { grep '"event":"stroke"' "$log" | sed -n "${1}p" | sed -E "s/.*\"$2\":(\[[-0-9]+,[-0-9]+\]|[0-9]+).*/\1/"; }

# Stroke 1 on hole 1: the ring starts at (522, 270), above the ball.
click 400 153
sleep 1.2  # 13 keys, one a pass of the aim's loop
expect=$(nearest 522 270 400 153)
read -r ax ay < <(tr -d '[]' <<<"$expect" | tr , ' ')
# Confirm on the ring, then stop the gauges, one on the bar above the
# picture: one xdotool, so that a busy machine does not let a gauge run full.
xdotool mousemove --window "$win" $(at $((ax + 5)) $((ay + 5))) click 1 sleep 0.25 \
  mousemove --window "$win" 500 30 click 1 sleep 0.3 mousemove --window "$win" $(at 600 10) click 1
events_done stroke 1
[[ $(field 1 aim) == "$expect" ]] || fail "stroke 1 aimed at $(field 1 aim), not $expect nearest the click"
(($(field 1 speed) < 69 && $(field 1 spin) < 99)) || fail "the clicks did not stop the gauges: $(field 1 speed), $(field 1 spin)"

# Stroke 2: a drag from the ball to a point, then a click on the ring.
read -r bx by < <(field 1 rest | tr -d '[]' | tr , ' ')
xdotool mousemove --window "$win" $(at $((bx + 5)) $((by + 5))) mousedown 1
sleep 0.3
for p in "450 200" "380 230" "333 247"; do
  move $p
  sleep 0.4
done
xdotool mouseup 1
sleep 0.8
expect=$(nearest "$bx" $((by - 10)) 333 247)
read -r ax ay < <(tr -d '[]' <<<"$expect" | tr , ' ')
xdotool mousemove --window "$win" $(at $((ax + 5)) $((ay + 5))) click 1 sleep 0.3 \
  mousemove --window "$win" $(at 320 175) click 1 sleep 0.3 click 1
events_done stroke 2
[[ $(field 2 aim) == "$expect" ]] || fail "stroke 2 aimed at $(field 2 aim), not $expect where the drag ended"

# Esc: one right-click asks, in the title, for two seconds.
right_click
sleep 0.3
title=$(xdotool getwindowname "$win")
[[ $title == Qo-MINIBANA*right-click* ]] || fail "one right-click showed no question: \"$title\""
sleep 2.3
[[ $(xdotool getwindowname "$win") == Qo-MINIBANA ]] || fail "the question stayed: $(xdotool getwindowname "$win")"
grep -q '"event":"round"' live.jsonl && fail "one right-click abandoned the round"
# Two within two seconds abandon the round: 100 on the board.
right_click
sleep 0.4
right_click
events_done round 1
grep -q '"event":"round","total":100' live.jsonl || fail "the round was not abandoned with 100"

# The board: a click goes on to a new round, where two right-clicks abandon
# that one too.
sleep 0.5
click 320 175
sleep 1.5
right_click
sleep 0.3
right_click
events_done round 2
# The board again: two right-clicks end the game, a click ends the closing picture.
sleep 0.5
right_click
sleep 0.3
right_click
sleep 2.5
close_by click 320 175
replays_headless

echo "pointer test passed: $(grep -c '"event":"stroke"' live.jsonl) strokes and $(grep -c '"event":"round"' live.jsonl) rounds by mouse, replayed headless"
