#!/usr/bin/env bash
# Measures minibana's performance figures on this machine:
#   1. the benchmark suite (bench/, Google Benchmark): medians of repeated runs;
#   2. the program as a process: a whole scripted round headless (wall time,
#      peak memory), by turns with another build's program where one is
#      asked for (--baseline); the window under Xvfb: start to first frame,
#      by turns with a bare SDL program that opens the same window with the
#      same hints (bench/window/bare_window.cpp), processor time while
#      waiting for a key, peak memory after a hole played with its jingle.
# `tools/bench.sh web` measures the page instead: its first frame and its
# main thread's processor time beside two reference pages' (a bare page that
# draws one frame on the same canvas, and the same page fetching, compiling
# and instantiating a 34-byte WebAssembly module before it draws), cold loads
# by turns in headless Chromium, with the processor as it is and slowed 4x,
# and the bytes of a first visit (tools/bench_web.mjs).
# It builds in its own folders (build-bench, RelWithDebInfo as play.sh
# builds; build-web for the page) and touches nothing else. Figures are only
# as quiet as the machine: it warns when something else is using the
# processors, and where it may (as root) it measures at a raised priority, so
# that other work disturbs them less. Comparisons are taken by turns, one
# run of each in alternating order, so that whatever else the machine does
# falls on both alike.
#
# Usage: tools/bench.sh [--quick] [--baseline REV]
#          --quick     fewer repetitions
#          --baseline  also builds the program of git revision REV (in
#                      build-bench-REV/) and times its round by turns with
#                      this one's, e.g. --baseline dd29555, the first release
#        tools/bench.sh web [LOADS] [--baseline REV]
#                      LOADS cold loads of each page (10; 7 at least for
#                      steady medians); REV's site (built in
#                      build-bench-REV-web/) by turns with this one's
# Environment: MINIBANA_BUILD (build folder), BENCH_FILTER (benchmark regex).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

if [[ ${1:-} == web ]]; then
  shift
  loads=10 baseline_site=
  while [[ $# -gt 0 ]]; do
    case $1 in
      --baseline)
        [[ $# -ge 2 ]] || { echo "bench: --baseline needs a git revision" >&2; exit 2; }
        rev=$(git rev-parse --short "$2^{commit}")
        # That revision's site, built by its own tools/web.sh from its files alone.
        base_dir=$root/build-bench-$rev-web
        if [[ ! -s $base_dir/src/build-web/site/minibana.wasm ]]; then
          rm -rf "$base_dir"
          mkdir -p "$base_dir/src"
          git archive "$rev" | tar -x -C "$base_dir/src"
          "$base_dir/src/tools/web.sh" build
        fi
        baseline_site=$base_dir/src/build-web/site
        shift
        ;;
      *)
        [[ $1 =~ ^[1-9][0-9]*$ ]] || { echo "usage: tools/bench.sh web [LOADS] [--baseline REV]" >&2; exit 2; }
        loads=$1
        ;;
    esac
    shift
  done
  command -v chromium >/dev/null || { echo "bench: chromium is missing (tools/deps.sh test installs it)" >&2; exit 1; }
  tools/web.sh build
  if ! out=$(tests/web/node_packages.sh); then
    echo "$out" >&2
    echo "bench: the browser test's Node packages (tests/web/package.json) could not be installed" >&2
    exit 1
  fi
  echo
  echo "== The page beside the module page and the bare page (load average $(cut -d' ' -f1 /proc/loadavg))"
  node tools/bench_web.mjs build-web/site "$loads" ${baseline_site:+"$baseline_site"}
  echo "Load average at the end: $(cut -d' ' -f1 /proc/loadavg)"
  exit 0
fi

reps=10 rounds=21 starts=15 baseline=
while [[ $# -gt 0 ]]; do
  case $1 in
    --quick) reps=3 rounds=5 starts=5 ;;
    --baseline)
      [[ $# -ge 2 ]] || { echo "bench: --baseline needs a git revision" >&2; exit 2; }
      baseline=$2
      shift
      ;;
    *) echo "usage: tools/bench.sh [--quick] [--baseline REV] | tools/bench.sh web [LOADS] [--baseline REV]" >&2; exit 2 ;;
  esac
  shift
done

tools/deps.sh test
build=${MINIBANA_BUILD:-build-bench}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMINIBANA_BENCH=ON -DMINIBANA_TESTS=OFF >/dev/null
cmake --build "$build" --target minibana minibana_bench bare_window
minibana=$root/$build/app/minibana
bare_window=$root/$build/bench/window/bare_window

# Another revision's program, built from that revision's files alone.
baseline_program=
if [[ -n $baseline ]]; then
  rev=$(git rev-parse --short "$baseline^{commit}")
  base_dir=$root/build-bench-$rev
  if [[ ! -x $base_dir/build/app/minibana ]]; then
    rm -rf "$base_dir"
    mkdir -p "$base_dir/src"
    git archive "$rev" | tar -x -C "$base_dir/src"
    cmake -S "$base_dir/src" -B "$base_dir/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMINIBANA_TESTS=OFF \
          -DMINIBANA_BENCH=OFF >/dev/null
    cmake --build "$base_dir/build" --target minibana
  fi
  baseline_program=$base_dir/build/app/minibana
fi

source "$root/tests/support/window_test.sh"
start_work bench

# Microseconds of the wall clock, without starting a process.
now_us() { local t=$EPOCHREALTIME; echo "${t/./}"; }
median() { sort -n | awk '{v[NR] = $1} END {if (NR) print v[int((NR + 1) / 2)]}'; }
ms() { awk -v us="$1" 'BEGIN {printf "%.1f", us / 1000}'; }
mb() { awk -v kb="$1" 'BEGIN {printf "%.1f", kb / 1024}'; }

priority="normal priority"
if renice -n -15 -p $$ >/dev/null 2>&1; then priority="raised priority (nice -15)"; fi

echo
echo "== Machine"
lscpu | grep -E '^(Model name|CPU\(s\)):' | sed 's/  */ /g'
load=$(cut -d' ' -f1 /proc/loadavg)
echo "Load average: $load; measuring at $priority"
if awk -v l="$load" 'BEGIN {exit !(l > 0.5)}'; then
  echo "NOTE: something else is using the processors; the figures will be noisy."
fi

echo
echo "== Benchmarks (median of $reps repetitions)"
"$build"/bench/minibana_bench --benchmark_repetitions="$reps" --benchmark_display_aggregates_only=true \
  --benchmark_filter="${BENCH_FILTER:-.}" --benchmark_out="$work/bench.json" --benchmark_out_format=json \
  --benchmark_counters_tabular=false 2>&1 | { grep -E '^(Benchmark|-+$|.*_median)' || echo "(none: BENCH_FILTER matched no benchmark)"; }
cp "$work/bench.json" "$build/bench-results.json"

# A score file with the default table, as a player's would be after the first start.
scores=$work/GOLF.QO.default
(cd "$work" && printf '' | "$minibana" --headless --keys - --scores "$scores" >/dev/null 2>&1) || true
[[ -s $scores ]] || { echo "bench: the headless run made no score file" >&2; exit 1; }

echo
echo "== A whole round headless, as a process ($rounds runs${baseline:+, by turns with $baseline})"
# The nine holes into the cup, a name for the board, Esc to the closing screen.
round_keys=$work/round.keys
{ cat tests/scripts/full_round.keys; echo '"Bench" Enter Esc'; } >"$round_keys"
cp "$scores" "$work/GOLF.QO"
(cd "$work" && "$minibana" --headless --keys "$round_keys" --scores "$work/GOLF.QO" --log "$work/round.jsonl")
if ! tail -1 "$work/round.jsonl" | grep -q '"reason":"quit"'; then
  echo "bench: the round did not reach the closing screen" >&2
  exit 1
fi
# The score file is saved with fsync, which on a disk that other work is
# writing to costs anything from nothing to tens of milliseconds: the round
# keeps its score file in memory (tmpfs) where there is one, so that the
# figures are the program's own.
round_dir=$work
if [[ -d /dev/shm && -w /dev/shm ]]; then
  round_dir=$(mktemp -d /dev/shm/minibana-bench.XXXXXX)
  trap 'rm -rf "$round_dir"; stop_work' EXIT
fi
# One timed round of program $1, its wall time in microseconds added to file $2.
time_round() {
  cp "$scores" "$round_dir/GOLF.QO"
  local t0 t1
  t0=$(now_us)
  "$1" --headless --keys "$round_keys" --scores "$round_dir/GOLF.QO" >/dev/null
  t1=$(now_us)
  echo $((t1 - t0)) >>"$2"
}
: >"$work/round.times"
: >"$work/baseline.times"
for i in $(seq "$rounds"); do
  if [[ -z $baseline_program ]]; then
    time_round "$minibana" "$work/round.times"
  elif ((i % 2)); then
    time_round "$minibana" "$work/round.times"
    time_round "$baseline_program" "$work/baseline.times"
  else
    time_round "$baseline_program" "$work/baseline.times"
    time_round "$minibana" "$work/round.times"
  fi
done
spread() { echo "median $(ms "$(median <"$1")") ms (min $(ms "$(sort -n "$1" | head -1)"), max $(ms "$(sort -n "$1" | tail -1)"))"; }
round_us=$(median <"$work/round.times")
echo "wall time: $(spread "$work/round.times")"
if [[ -n $baseline_program ]]; then
  base_us=$(median <"$work/baseline.times")
  echo "wall time of $baseline's program: $(spread "$work/baseline.times")"
  echo "this build over $baseline's: $(awk -v a="$round_us" -v b="$base_us" 'BEGIN {printf "%.2f", a / b}')"
fi
round_kb=
if [[ -x /usr/bin/time ]]; then
  for _ in 1 2 3; do
    cp "$scores" "$work/GOLF.QO"
    (cd "$work" && /usr/bin/time -f %M -o "$work/rss" "$minibana" --headless --keys "$round_keys" --scores "$work/GOLF.QO")
    cat "$work/rss"
  done | sort -n | tail -1 >"$work/round.kb"
  round_kb=$(cat "$work/round.kb")
  echo "peak memory (resident): $(mb "$round_kb") MB ($round_kb kB)"
else
  echo "peak memory: not measured (/usr/bin/time is missing: apt-get install time)"
fi

echo
echo "== The window, under Xvfb"
start_xvfb "$work" 1920x1080x24 || exit 1
sleep 0.5

# Waits (up to 20 s) for a line on the game's standard error.
await_line() {
  for _ in $(seq 2000); do
    grep -q "$1" "$work/game.err" && return 0
    kill -0 "$game_pid" 2>/dev/null || return 1
    sleep 0.01
  done
  return 1
}
stop_game() {
  kill -TERM "$game_pid" 2>/dev/null || true
  wait "$game_pid" 2>/dev/null || true
  game_pid=
}

# Start to first frame: from just before a program is started to the moment
# it has presented its first picture (the game: hole 1, the panel, the ball;
# the bare SDL program: a black frame in a window of the same size), by turns.
# Waits (up to 20 s) for the first frame of the program just started and
# adds its time in microseconds to file $1.
first_frame() {
  if ! await_line "first frame at"; then
    echo "bench: no first frame:" >&2
    cat "$work/game.err" >&2
    exit 1
  fi
  t1=$(sed -n 's/.*first frame at \([0-9]*\) us.*/\1/p' "$work/game.err")
  stop_game
  echo $((t1 - t0)) >>"$1"
}
# Program $1 (a game) to its first frame, the time added to file $2.
start_game() {
  cp "$scores" "$work/GOLF.QO"
  : >"$work/game.err"
  t0=$(now_us)
  MINIBANA_REPORT_FIRST_FRAME=1 "$1" --scores "$work/GOLF.QO" 2>"$work/game.err" &
  game_pid=$!
  first_frame "$2"
}
start_bare() {
  : >"$work/game.err"
  t0=$(now_us)
  "$bare_window" 1280 960 2>"$work/game.err" &
  game_pid=$!
  first_frame "$work/bare.times"
}
: >"$work/start.times"
: >"$work/bare.times"
: >"$work/baseline-start.times"
for i in $(seq "$starts"); do
  if ((i % 2)); then
    start_game "$minibana" "$work/start.times"
    start_bare
    [[ -z $baseline_program ]] || start_game "$baseline_program" "$work/baseline-start.times"
  else
    [[ -z $baseline_program ]] || start_game "$baseline_program" "$work/baseline-start.times"
    start_bare
    start_game "$minibana" "$work/start.times"
  fi
done
start_us=$(median <"$work/start.times")
bare_us=$(median <"$work/bare.times")
echo "start to first frame: $(spread "$work/start.times")"
echo "a bare SDL window of the same size, by turns: $(spread "$work/bare.times")"
[[ -z $baseline_program ]] || echo "$baseline's program, by turns: $(spread "$work/baseline-start.times")"
echo "the game over the bare window: $(awk -v a="$start_us" -v b="$bare_us" 'BEGIN {printf "%.2f", a / b}')"

# Hole 1 played in the window from its script (aim, gauges, the roll into
# the cup, the jingle, the flash), then the wait at hole 2's aim.
sed -n '/^# hole 1:/,/^# hole 2:/p' tests/scripts/full_round.keys >"$work/hole1.keys"
cp "$scores" "$work/GOLF.QO"
: >"$work/game.err"
"$minibana" --scores "$work/GOLF.QO" --keys "$work/hole1.keys" 2>"$work/game.err" &
game_pid=$!
if ! await_line "key script has ended"; then
  echo "bench: hole 1 did not finish in the window:" >&2
  cat "$work/game.err" >&2
  exit 1
fi
sleep 2
# Processor time of all the game's threads so far, in nanoseconds (the
# scheduler's own count where the kernel keeps it, else clock ticks).
cpu_ns() {
  local sum=0 ns _ f
  if [[ -r /proc/self/schedstat ]]; then
    for f in /proc/"$game_pid"/task/*/schedstat; do
      read -r ns _ <"$f" && sum=$((sum + ns))
    done
  else
    sum=$(awk -v hz="$(getconf CLK_TCK)" '{printf "%d", ($14 + $15) * 1e9 / hz}' "/proc/$game_pid/stat")
  fi
  echo "$sum"
}
c0=$(cpu_ns)
w0=$(now_us)
sleep 10
c1=$(cpu_ns)
w1=$(now_us)
window_kb=$(awk '/^VmHWM:/ {print $2}' "/proc/$game_pid/status")
stop_game
cpu=$(awk -v c=$((c1 - c0)) -v w=$((w1 - w0)) 'BEGIN {printf "%.2f", 100 * (c / 1e9) / (w / 1e6)}')
echo "processor time while waiting for a key: $cpu% of a core ($(ms $(((c1 - c0) / 1000))) ms in $(ms $((w1 - w0))) ms)"
echo "peak memory after hole 1 and the wait (resident): $(mb "$window_kb") MB ($window_kb kB)"

echo
echo "== Summary (medians)"
printf '%-52s %12s %12s\n' "figure" "measured" "target"
printf '%-52s %12s %12s\n' "whole round headless, start to closing screen" "$(ms "$round_us") ms" "< 100 ms"
[[ -n $baseline_program ]] &&
  printf '%-52s %12s %12s\n' "  the same, $baseline's program by turns" "$(ms "$base_us") ms" ""
printf '%-52s %12s %12s\n' "window start to first frame" "$(ms "$start_us") ms" "< 150 ms"
printf '%-52s %12s %12s\n' "  a bare SDL window by turns; the game over it" "$(ms "$bare_us") ms" \
  "$(awk -v a="$start_us" -v b="$bare_us" 'BEGIN {printf "%.2fx", a / b}') (< 1.3x)"
printf '%-52s %12s %12s\n' "processor while waiting for a key" "$cpu %" "< 1 %"
[[ -n $round_kb ]] && printf '%-52s %12s %12s\n' "peak memory, headless round" "$(mb "$round_kb") MB" "< 15 MB"
printf '%-52s %12s %12s\n' "peak memory, window game" "$(mb "$window_kb") MB" "< 60 MB"
echo "(benchmark medians above; all of them in $build/bench-results.json)"
echo "Load average at the end: $(cut -d' ' -f1 /proc/loadavg) (at the start: $load)"
