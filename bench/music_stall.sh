#!/usr/bin/env bash
# What the music costs the main thread, on real windows under Xvfb: the real
# program's start-up to its title window (median of 5 starts), then
# lf_bench's music benchmarks (battle start, victory back to the field, one
# track's open and play, peak memory), first on every core, then with every
# thread of the program on one core. Needs xvfb-run, xdotool and taskset
# (developer tools, not the game's dependencies).
#   bash bench/music_stall.sh BUILD_DIR [SOUNDFONT]
# BUILD_DIR is a build folder holding game/ and bench/lf_bench. SOUNDFONT,
# when given, is used instead of the installed one (LANTERNFIELD_SOUNDFONT).
set -euo pipefail
if [ -z "${LF_IN_XVFB:-}" ]; then
  export LF_IN_XVFB=1
  exec xvfb-run -a -s '-screen 0 1024x768x24' bash "$0" "$@"
fi
build="$(cd "$1" && pwd)"
[ -n "${2:-}" ] && export LANTERNFIELD_SOUNDFONT="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp -r "$build/game" "$work/game"
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR="$work/runtime" SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}" QT_QPA_PLATFORM=xcb

echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
starts=()
for _ in 1 2 3 4 5; do
  t0=$(date +%s%N)
  "$work/game/lanternfield" >/dev/null 2>&1 &
  pid=$!
  until xdotool search --onlyvisible --name '^Lanternfield$' >/dev/null 2>&1; do
    if ! kill -0 "$pid" 2>/dev/null; then
      echo "the program ended before its window showed" >&2
      exit 1
    fi
    sleep 0.005
  done
  t1=$(date +%s%N)
  kill -KILL "$pid"; wait "$pid" 2>/dev/null || true
  starts+=($(( (t1 - t0) / 1000000 )))
done
sorted=($(printf '%s\n' "${starts[@]}" | sort -n))
echo "start-up to the title window: median ${sorted[2]} ms, worst ${sorted[4]} ms (${starts[*]})"

filter='BattleStart|VictoryToField|MusicOpenAndPlay'
echo "--- every core"
"$build/bench/lf_bench" --benchmark_filter="$filter" 2>/dev/null | grep '^BM_'
echo "--- every thread on one core"
taskset -c 0 "$build/bench/lf_bench" --benchmark_filter="$filter" 2>/dev/null | grep '^BM_'
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
