#!/usr/bin/env bash
# The window game and the player's own folders, with XDG_DATA_HOME,
# XDG_CONFIG_HOME and XDG_PICTURES_DIR pointed at a fresh folder:
#   - without a display the program ends with status 1 and leaves no file or
#     folder anywhere;
#   - the settings file is read (a damaged line named once, the others kept),
#     the sound keys and F11 change what is saved at the end, and every other
#     line stays as it was written;
#   - the score file lands in the data folder, none in the current folder;
#   - F12 saves the picture as seen (1280x960) and the game's own (640x350)
#     in the pictures folder, and the title says so;
#   - a score file marked read-only: the game plays, says once that scores
#     will not be saved, and leaves the file's bytes and mode as they were;
#   - a data folder that cannot be made: status 1, the message with the path
#     and the reason (in a message box too, closed here), nothing created.
# Usage: player_files_e2e.sh MINIBANA CLOSE_WINDOW
# Exit status 77 (skipped) when Xvfb, xdotool or xwininfo is missing.
set -uo pipefail

minibana=$1
close_window=$2
source "$(dirname "${BASH_SOURCE[0]}")/../support/window_test.sh"
need_tools Xvfb xdotool xwininfo

start_work files
fail() {
  echo "FAIL: $*"
  echo "--- game's output"; cat "$work/run/game.out" 2>/dev/null
  echo "--- files"; (cd "$work" && find . | sort)
  keep=1
  exit 1
}

export HOME=$work/home XDG_DATA_HOME=$work/data XDG_CONFIG_HOME=$work/config XDG_PICTURES_DIR=$work/pictures
export SDL_AUDIODRIVER=dummy
mkdir -p "$HOME" "$work/run" "$XDG_PICTURES_DIR"
cd "$work/run" || exit 1

# No display: status 1, and nothing made anywhere.
env -u DISPLAY -u WAYLAND_DISPLAY "$minibana" >game.out 2>&1
status=$?
[[ $status -eq 1 ]] || fail "without a display the status was $status"
grep -q "no display" game.out || fail "no word of the missing display"
[[ -e $XDG_DATA_HOME || -e $XDG_CONFIG_HOME || -n $(ls -A) && $(ls -A) != game.out ]] &&
  fail "a run without a display left files behind"

start_xvfb "$work" || fail "no display"

finish() { await_end || fail "the program did not end: $1"; }
keys() { xdotool key --window "$win" --delay 80 "$@"; }

mkdir -p "$XDG_CONFIG_HOME/minibana"
conf=$XDG_CONFIG_HOME/minibana/minibana.conf
printf '# my settings\nvolume = 30\nscale = banana\naspect = on\n' >"$conf"

"$minibana" >game.out 2>&1 &
game_pid=$!
await_window || fail "no window titled Qo-MINIBANA"
sleep 1
[[ $(grep -c 'minibana.conf:3: "scale = banana"' game.out) -eq 1 ]] || fail "the damaged line was not named once"
[[ -f $XDG_DATA_HOME/minibana/GOLF.QO ]] || fail "no score file in the data folder"
[[ $(stat -c %s "$XDG_DATA_HOME/minibana/GOLF.QO") -eq 120 ]] || fail "the score file is not 120 bytes"
[[ -e GOLF.QO ]] && fail "a score file in the current folder"

keys ctrl+F12 ctrl+F12 Pause Pause F11
sleep 0.5
keys F12
for _ in $(seq 30); do
  [[ $(xdotool getwindowname "$win") == *"screenshot saved"* ]] && break
  sleep 0.1
done
[[ $(xdotool getwindowname "$win") == *"screenshot saved"* ]] || fail "the title did not say \"screenshot saved\""
seen=$(ls "$XDG_PICTURES_DIR"/minibana-*.png | grep -v -- -640x350.png)
original=$(ls "$XDG_PICTURES_DIR"/minibana-*-640x350.png)
[[ -f $seen && -f $original ]] || fail "F12 did not save both pictures in the pictures folder"
size() { od -An -tu1 -j16 -N8 "$1" | awk '{print $3 * 256 + $4 "x" $7 * 256 + $8}'; }
[[ $(size "$seen") == 1280x960 ]] || fail "the picture as seen is $(size "$seen")"
[[ $(size "$original") == 640x350 ]] || fail "the game's own picture is $(size "$original")"

"$close_window" "$win"
finish "the window closed"
[[ $status -eq 0 ]] || fail "closing the window gave status $status"
expected=$'# my settings\nvolume = 50\nscale = banana\naspect = on\nfullscreen = yes'
[[ $(cat "$conf") == "$expected" ]] || fail "the settings file holds: $(cat "$conf")"

# The command line wins, and what it set is not written back.
"$minibana" --volume 10 --fullscreen=no >game.out 2>&1 &
game_pid=$!
await_window || fail "no window titled Qo-MINIBANA"
sleep 1
"$close_window" "$win"
finish "the window closed"
[[ $(cat "$conf") == "$expected" ]] || fail "options of one run were saved: $(cat "$conf")"

# A score file the player marked read-only: the game plays with it, says
# once (on the terminal and in the title) that no score will be saved, enters
# a qualifying round, and leaves the file as it was, bytes and mode.
scores=$XDG_DATA_HOME/minibana/GOLF.QO
for _ in $(seq 10); do printf '\001P\0\0\0\0\0\0\0\0\0'; done >"$scores"
printf '\310\310\310\310\310\310\310\310\310\310' >>"$scores"  # totals of 200: an abandoned round beats them
cp "$scores" "$work/scores.before"
chmod 444 "$scores"
"$minibana" --log run.jsonl >game.out 2>&1 &
game_pid=$!
await_window '^Qo-MINIBANA' || fail "no window titled Qo-MINIBANA"
[[ $(xdotool getwindowname "$win") == *"scores will not be saved"* ]] || fail "the title did not say so"
sleep 1
keys Escape
sleep 1
keys A B Return
sleep 0.5
keys Escape
sleep 1.5
keys space
finish "a key on the closing picture"
[[ $status -eq 0 ]] || fail "a read-only score file gave status $status"
[[ $(grep -c "can be read but not written" game.out) -eq 1 ]] || fail "the note was not given once"
grep -q '"event":"round","total":100,"qualified":true' run.jsonl || fail "the abandoned round did not qualify"
cmp -s "$scores" "$work/scores.before" || fail "the read-only score file was changed"
[[ $(stat -c %a "$scores") == 444 ]] || fail "the score file's mode is now $(stat -c %a "$scores")"
chmod 644 "$scores"
rm -f run.jsonl

# A data folder that cannot be made (a file stands in its way): the message
# box, status 1, nothing made.
: >"$work/blocked"
rm -f game.out
XDG_DATA_HOME=$work/blocked/data "$minibana" >game.out 2>&1 &
game_pid=$!
await_message_box || fail "no message box (xfonts-base installed?)"
"$close_window" "$box"
finish "the message box closed"
[[ $status -eq 1 ]] || fail "an unmakeable data folder gave status $status"
grep -q "$work/blocked/data/minibana" game.out || fail "the message names no path"
grep -q "Not a directory" game.out || fail "the message gives no reason"
[[ -f $work/blocked && ! -s $work/blocked ]] || fail "the file in the way was changed"
[[ -z $(find . -mindepth 1 ! -name game.out) ]] || fail "files were made in the current folder"
echo "player files test passed"
