#!/usr/bin/env bash
# The game at rest beside DOSBox at rest: processor time and wake-ups of the
# window game waiting for a key at hole 1's aim, then of the same game with a
# gamepad connected (SDL's virtual controller, through the test program
# pad_player), then of DOSBox running a DOS program that polls the keyboard
# in a loop (mov ah,1; int 16h; jmp $-6: B4 01 CD 16 EB FA), each for the
# same time on the same Xvfb display, with SDL's dummy sound device as in the
# window test.
# Usage: tools/idle.sh [MINIBANA [SECONDS [PAD_PLAYER]]]
#   (default build/app/minibana, 30 s, and tests/window/pad_player of the
#   same build when it is there)
# Needs Xvfb and dosbox (apt-get install xvfb dosbox).
set -euo pipefail
minibana=$(realpath "${1:-build/app/minibana}")
seconds=${2:-30}
pad_player=${3:-$(dirname "$minibana")/../tests/window/pad_player}
[[ -x $pad_player ]] && pad_player=$(realpath "$pad_player") || pad_player=
for tool in Xvfb dosbox; do
  command -v "$tool" >/dev/null || { echo "idle: $tool is missing (apt-get install ${tool,,})" >&2; exit 1; }
done

source "$(dirname "$(realpath "${BASH_SOURCE[0]}")")/../tests/support/window_test.sh"
start_work idle
start_xvfb "$work" 1920x1080x24 || exit 1
# Nothing of the player's own is read or written.
export HOME=$work/home XDG_DATA_HOME=$work/data XDG_CONFIG_HOME=$work/config
mkdir -p "$HOME"

# Processor time of every thread of $game_pid so far, in nanoseconds.
cpu_ns() {
  local sum=0 ns _ f
  for f in /proc/"$game_pid"/task/*/schedstat; do
    read -r ns _ <"$f" 2>/dev/null && sum=$((sum + ns))
  done
  echo "$sum"
}
# Times any thread of $game_pid was switched to (it woke up or was pre-empted).
switches() {
  awk '/^(non)?voluntary_ctxt_switches:/ {n += $2} END {print n + 0}' /proc/"$game_pid"/task/*/status 2>/dev/null
}
now_ns() { date +%s%N; }

# Measures $game_pid for $seconds after it settled; prints "percent wakeups/s
# microseconds".
measure() {
  sleep 3
  local c0 s0 t0 c1 s1 t1
  c0=$(cpu_ns) s0=$(switches) t0=$(now_ns)
  sleep "$seconds"
  c1=$(cpu_ns) s1=$(switches) t1=$(now_ns)
  awk -v c=$((c1 - c0)) -v s=$((s1 - s0)) -v t=$((t1 - t0)) \
    'BEGIN {printf "%.4f %.1f %d\n", 100 * c / t, s / (t / 1e9), c / 1000}'
}

# Starts the game ($@ before its options) and waits for its first frame.
start_game() {
  MINIBANA_REPORT_FIRST_FRAME=1 "$@" --scores "$work/GOLF.QO" 2>"$work/game.err" &
  game_pid=$!
  for _ in $(seq 2000); do
    grep -q "first frame at" "$work/game.err" && return 0
    kill -0 "$game_pid" 2>/dev/null || { echo "idle: the game ended: $(cat "$work/game.err")" >&2; exit 1; }
    sleep 0.01
  done
}
stop_game() { kill "$game_pid"; wait "$game_pid" 2>/dev/null || true; game_pid=; }

start_game "$minibana"
threads=$(ls /proc/"$game_pid"/task | wc -l)
read -r game_cpu game_wakes game_us < <(measure)
stop_game

if [[ -n $pad_player ]]; then
  # The pad connected once the game waits, and left at rest.
  mkfifo "$work/hand"
  start_game "$pad_player" "$work/hand"
  exec 4<>"$work/hand"
  echo attach >&4
  pad_threads=$(ls /proc/"$game_pid"/task | wc -l)
  read -r pad_cpu pad_wakes pad_us < <(measure)
  grep -q "^pad: " "$work/game.err" || { echo "idle: no pad came: $(cat "$work/game.err")" >&2; exit 1; }
  stop_game
  exec 4>&-
fi

printf '\xB4\x01\xCD\x16\xEB\xFA' >"$work/POLL.COM"
printf '[sdl]\noutput=surface\n[mixer]\nnosound=false\n[render]\nframeskip=0\n' >"$work/dosbox.conf"
dosbox -conf "$work/dosbox.conf" -c "mount c $work" -c "c:" -c "POLL.COM" >"$work/dosbox.log" 2>&1 &
game_pid=$!
sleep 1
kill -0 "$game_pid" 2>/dev/null || { echo "idle: DOSBox ended: $(cat "$work/dosbox.log")" >&2; exit 1; }
read -r dosbox_cpu dosbox_wakes dosbox_us < <(measure)
kill "$game_pid"; wait "$game_pid" 2>/dev/null || true; game_pid=

echo "minibana waiting for a key: $game_cpu % of a core ($game_us µs), $game_wakes wake-ups/s ($threads threads), over $seconds s"
[[ -n $pad_player ]] &&
  echo "minibana waiting with a gamepad connected: $pad_cpu % of a core ($pad_us µs), $pad_wakes wake-ups/s ($pad_threads threads), over $seconds s"
echo "DOSBox polling the keyboard: $dosbox_cpu % of a core ($dosbox_us µs), $dosbox_wakes wake-ups/s, over $seconds s"
awk -v g="$game_us" -v d="$dosbox_us" 'BEGIN {
  if (g > 0) printf "DOSBox takes %.0f times the processor time\n", d / g
  else printf "minibana did not run at all; DOSBox took %d µs\n", d }'
