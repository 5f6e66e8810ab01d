# Shell helpers for running the window in tests and measurements: the
# programs a test needs, a work folder cleaned up at exit, a display of our
# own, and the waits for the game ($game_pid): for its window, its message
# box and its end. Source this file.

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
