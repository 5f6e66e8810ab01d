# Shell helpers for running the window in tests and measurements: the
# programs a test needs, a work folder cleaned up at exit, a display of our
# own, a test's failure, and the waits for the game ($game_pid): for its
# window, its message box, its events and its end. Source this file.

# Exits with 77 (skipped, for CTest) when one of the programs is missing.
need_tools() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed (tools/deps.sh test installs it)"; exit 77; }
  done
}

# A fresh folder for the run in $work (mktemp, named after $1). At exit the
# game ($game_pid) and the display ($xvfb_pid) are stopped and the folder is
# removed, unless keep=1 (a failure keeps it to look at).
start_work() {
  work=$(mktemp -d "${TMPDIR:-/tmp}/minibana-$1.XXXXXX")
  game_pid= xvfb_pid=
  trap stop_work EXIT
}
stop_work() {
  [[ -n $game_pid ]] && kill "$game_pid" 2>/dev/null
  [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  if [[ ${keep:-0} == 1 ]]; then echo "files kept in $work"; else rm -rf "$work"; fi
}

# The test failed, for the reason $*: says so, shows the run's files named
# in $shows (under $work), keeps them and exits 1.
shows="game.out live.jsonl rec.keys"
fail() {
  echo "FAIL: $*"
  local f
  for f in $shows; do
    echo "--- $f"
    cat "$work/$f" 2>/dev/null
  done
  keep=1
  exit 1
}

# Waits until the game's log $log holds $2 events of the kind $1 (for at
# most $3 tenths of a second, 200 unless given), then a little for the game
# to reach its next wait.
events_done() {
  for _ in $(seq "${3:-200}"); do
    [[ $(grep -c "\"event\":\"$1\"" "$log" 2>/dev/null) -ge $2 ]] && { sleep 0.7; return 0; }
    kill -0 "$game_pid" 2>/dev/null || fail "the program ended before $1 $2"
    sleep 0.1
  done
  fail "$1 $2 did not come"
}

# The closing screen fades for about two seconds, and a press before its
# end is nobody's: runs the command $@ (a click, a button) until the
# program ends, then checks that it ended with status 0 after the game's
# quit in $log. $what names the hand in what is said.
close_by() {
  for _ in $(seq 10); do
    "$@" 2>/dev/null
    sleep 0.4
    kill -0 "$game_pid" 2>/dev/null || break
  done
  kill -0 "$game_pid" 2>/dev/null && fail "$what on the closing picture did not end the program"
  wait "$game_pid"
  local status=$?
  game_pid=
  [[ $status -eq 0 ]] || fail "the game ended with status $status"
  grep -q '"event":"end","reason":"quit"' "$log" || fail "the log does not end with the quit"
}

# The recording rec.keys is keys only, and the headless game ($minibana,
# with the score file replay.QO) plays it to the events of $log.
replays_headless() {
  grep -qvE '^#|^$' rec.keys || fail "nothing was recorded"
  "$minibana" --headless --keys rec.keys --log replay.jsonl --scores replay.QO >replay.out 2>&1 ||
    fail "the headless replay failed: $(cat replay.out)"
  diff <(grep -v '"event":"end"' "$log") <(grep -v '"event":"end"' replay.jsonl) ||
    fail "the replay differs from the game played by $what"
}

# `start_xvfb WORK [WxHxDEPTH]`: a display of our own. Xvfb picks a free
# display number itself and names it on a file descriptor, so runs side by
# side never share one.
# -noreset: by default the server resets whenever its last client goes, and
# a program started in that moment finds no display.
# Sets xvfb_pid and exports DISPLAY, and SDL_AUDIODRIVER=dummy: a sound
# device that plays into nothing, so the sound thread runs as on a desktop.
# Returns 1, with Xvfb's words on standard error, when no display came up.
start_xvfb() {
  local work=$1 screen=${2:-1600x1200x24}
  Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset 3>"$work/display" >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 200); do
    [[ -s $work/display ]] && break
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.05
  done
  if [[ ! -s $work/display ]]; then
    echo "Xvfb did not start: $(cat "$work/xvfb.log")" >&2
    return 1
  fi
  export DISPLAY=":$(head -1 "$work/display")"
  export SDL_AUDIODRIVER=dummy
}

# Waits (up to 10 s) for a window of the game whose title matches the
# pattern $1 (the game's own title when none is given); leaves its id in
# $win. Returns 1 when the game ends first or no window comes.
await_window() {
  win=
  for _ in $(seq 100); do
    win=$(xdotool search --name "${1:-^Qo-MINIBANA$}" 2>/dev/null | head -1)
    [[ -n $win ]] && return 0
    kill -0 "$game_pid" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

# Waits (up to 10 s) for the game's message box (titled "minibana"); leaves
# its window id in $box. Returns 1 when the game ends first or no box comes.
# SDL's message box on X draws with the server's core fonts (xfonts-base).
await_message_box() {
  box=
  for _ in $(seq 100); do
    box=$(xwininfo -root -tree | awk '/"minibana": / {print $1; exit}')
    [[ -n $box ]] && return 0
    kill -0 "$game_pid" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

# Waits (up to 5 s) for the game to end; leaves its exit status in $status.
# Returns 1 when it is still running.
await_end() {
  for _ in $(seq 50); do
    kill -0 "$game_pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$game_pid" 2>/dev/null && return 1
  wait "$game_pid"
  status=$?
  game_pid=
}
