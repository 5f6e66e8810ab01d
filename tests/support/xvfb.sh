# A display of our own for a window under test. Source this file, then
# `start_xvfb WORK [WxHxDEPTH]`: Xvfb picks a free display number itself
# and names it on a file descriptor, so runs side by side never share one.
# -noreset: by default the server resets whenever its last client goes, and
# a program started in that moment finds no display.
# Sets xvfb_pid (the caller's cleanup kills it) and exports DISPLAY, and
# SDL_AUDIODRIVER=dummy: a sound device that plays into nothing, so the
# sound thread runs as on a desktop. Returns 1, with Xvfb's words on
# standard error, when no display came up.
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
