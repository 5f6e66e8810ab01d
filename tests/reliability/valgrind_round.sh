#!/usr/bin/env bash
# Memcheck on whole headless games: a full round of nine holes into the cup,
# a name on the board, the save, the closing screen, with every output
# written; then a second game that reads that score file back and abandons
# its round. Any memory error or leak fails.
# Usage: valgrind_round.sh VALGRIND MINIBANA FULL_ROUND.keys WORKDIR
set -euo pipefail
valgrind=$1 minibana=$2 round=$3 work=$4

rm -rf "$work"
mkdir -p "$work"
cd "$work"
{ cat "$round"; echo '"Valgrind" Enter Space'; } >first.keys
printf 'Esc Esc\n' >second.keys

memcheck() {
  "$valgrind" -q --error-exitcode=99 --leak-check=full --show-leak-kinds=definite,indirect \
    --errors-for-leak-kinds=definite,indirect --track-origins=yes "$minibana" "$@"
}
status=0
memcheck --headless --keys first.keys --scores GOLF.QO --log first.jsonl --screenshot first.png \
  --audio first.wav || status=$?
if [[ $status -ne 0 ]]; then
  echo "memcheck: the full round failed with status $status" >&2
  exit 1
fi
grep -q '"qualified":true' first.jsonl || { echo "memcheck: the round did not reach the board" >&2; exit 1; }
[[ $(stat -c %s GOLF.QO) -eq 120 ]] || { echo "memcheck: the score file is not 120 bytes" >&2; exit 1; }
memcheck --headless --keys second.keys --scores GOLF.QO --log second.jsonl || status=$?
if [[ $status -ne 0 ]]; then
  echo "memcheck: the second game failed with status $status" >&2
  exit 1
fi
echo "memcheck: clean"
