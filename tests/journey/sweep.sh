#!/usr/bin/env bash
# Plays the whole game once for each of many sequences of random draws and
# sums up how each run went: the player must finish every one without a game
# over. Not part of CI (twenty whole games take minutes); run it by hand after
# changing the player or anything that changes how many draws the game takes.
#
#   bash tests/journey/sweep.sh [build dir] [first seed] [last seed] [jobs]
#
# defaults: build 0 19 3. The fixed seed of the CI run is played as well.
# Each run's whole output is kept in $LF_SWEEP_OUT (default /tmp/lf-sweep).
set -u
build=${1:-build}
first=${2:-0}
last=${3:-19}
jobs=${4:-3}
out=${LF_SWEEP_OUT:-/tmp/lf-sweep}
binary="$build/tests/journey/journey_tests"
[ -x "$binary" ] || { echo "no $binary: build first" >&2; exit 2; }
mkdir -p "$out"
export QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy

play() {
  local seed=$1 env=()
  [ "$seed" != fixed ] && env=(LF_JOURNEY_SEED="$seed")
  env "${env[@]}" "$binary" --gtest_filter=WholeGameTest.FromTheTitleToTheLastFrameOfTheEnding \
    > "$out/seed-$seed.txt" 2>&1
  echo "$?" > "$out/seed-$seed.rc"
}
export -f play
export binary out

seeds=(fixed $(seq "$first" "$last"))
printf '%s\n' "${seeds[@]}" | xargs -P "$jobs" -I{} bash -c 'play {}'

passed=0
printf '%-6s %-4s %8s %10s %9s %7s %s\n' seed ok battles game-overs play-min wall-s "levels at the last boss"
for seed in "${seeds[@]}"; do
  f="$out/seed-$seed.txt"
  rc=$(cat "$out/seed-$seed.rc")
  [ "$rc" = 0 ] && passed=$((passed + 1))
  battles=$(sed -n 's/^battles fought: //p' "$f")
  overs=$(sed -n 's/^game-overs: \([0-9]*\).*/\1/p' "$f")
  minutes=$(sed -n 's/.* ms, \([0-9.]*\) minutes of play/\1/p' "$f")
  wall=$(sed -n 's/^wall time: \([0-9.]*\) s/\1/p' "$f")
  levels=$(grep -A2 '^last boss' "$f" | sed -n 's/^  \(hero\|heroine\) LV \([0-9]*\).*/\2/p' | paste -sd/)
  printf '%-6s %-4s %8s %10s %9s %7s %s\n' "$seed" "$([ "$rc" = 0 ] && echo yes || echo NO)" "${battles:--}" \
    "${overs:--}" "${minutes:--}" "${wall:--}" "${levels:--}"
done
echo "finished without a game over: $passed of ${#seeds[@]}"
[ "$passed" = "${#seeds[@]}" ]
