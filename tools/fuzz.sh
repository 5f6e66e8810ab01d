#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, ASan + UBSan) in build-fuzz and runs
# each for a bounded time from its seed corpus. Any crash, sanitizer report,
# leak, timeout or out-of-memory fails the run; the input that did it is left
# in build-fuzz/fuzz-work/TARGET/ (replay it with build-fuzz/tests/fuzz/fuzz_TARGET FILE).
#
# Usage: tools/fuzz.sh [-t SECONDS] [-j JOBS] [TARGET...]
#   -t  seconds per target (default $MINIBANA_FUZZ_SECONDS, else 60)
#   -j  targets run side by side (default: the number of processors)
#   TARGET: draw_path command_line score_board game course_file (default: all)
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${MINIBANA_FUZZ_SECONDS:-60}
jobs=$(nproc)
while getopts "t:j:" opt; do
  case $opt in
    t) seconds=$OPTARG ;;
    j) jobs=$OPTARG ;;
    *) sed -n '2,12p' "$0" >&2; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
targets=("$@")
[[ ${#targets[@]} -gt 0 ]] || targets=(draw_path command_line score_board game course_file)

CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DMINIBANA_FUZZ=ON -DMINIBANA_TESTS=OFF -DMINIBANA_WINDOW=OFF >/dev/null
cmake --build build-fuzz $(printf -- '--target fuzz_%s ' "${targets[@]}")

# Options of single targets: the whole game is slow per input, so its inputs
# stay short enough to play many of them.
extra_options() {
  case $1 in
    game) echo "-max_len=384" ;;
    draw_path) echo "-max_len=320" ;;
    *) echo "" ;;
  esac
}

run_one() {
  local t=$1 work=build-fuzz/fuzz-work/$1
  rm -rf "$work"
  mkdir -p "$work/corpus"
  local dict=()
  [[ -f tests/fuzz/$t.dict ]] && dict=(-dict="tests/fuzz/$t.dict")
  # New inputs go to the scratch corpus; the committed seeds are only read.
  # shellcheck disable=SC2046
  if build-fuzz/tests/fuzz/fuzz_"$t" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=2048 \
      -print_final_stats=1 -artifact_prefix="$work/" "${dict[@]}" $(extra_options "$t") \
      "$work/corpus" "tests/fuzz/corpus/$t" >"$work/log" 2>&1; then
    echo ok >"$work/status"
  else
    echo "FAILED (exit $?)" >"$work/status"
  fi
}

running=0
for t in "${targets[@]}"; do
  [[ -d tests/fuzz/corpus/$t ]] || { echo "fuzz: no target $t" >&2; exit 2; }
  echo "fuzz: $t for ${seconds}s" >&2
  run_one "$t" &
  running=$((running + 1))
  if [[ $running -ge $jobs ]]; then
    wait -n || true
    running=$((running - 1))
  fi
done
wait

status=0
passed=0
failed=0
printf '%-14s %-10s %12s %10s %8s\n' target result executions "exec/s" corpus
for t in "${targets[@]}"; do
  work=build-fuzz/fuzz-work/$t
  result=$(cat "$work/status" 2>/dev/null || echo "FAILED (no status)")
  stat() { sed -n "s/^stat::$1: *//p" "$work/log" | tail -1; }
  printf '%-14s %-10s %12s %10s %8s\n' "$t" "${result%% *}" "$(stat number_of_executed_units)" \
    "$(stat average_exec_per_sec)" "$(find "$work/corpus" -type f | wc -l)"
  if [[ $result == ok ]]; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    status=1
    echo "---- $t: $result; the end of its log ($work/log):" >&2
    tail -n 60 "$work/log" >&2
    ls "$work"/crash-* "$work"/leak-* "$work"/timeout-* "$work"/oom-* 2>/dev/null >&2 || true
  fi
done
echo "fuzz: $passed passed, $failed failed"
exit $status
