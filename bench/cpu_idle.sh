#!/usr/bin/env bash
# Measures the real program's CPU under Xvfb, as a desktop runs it: its main
# thread and the whole process over a still field (the hero standing), then
# in a battle waiting for a command. Needs xvfb-run and xdotool (developer
# tools, not the game's dependencies).
#   bash bench/cpu_idle.sh GAME_FOLDER [SECONDS]
# GAME_FOLDER is a built program folder such as build/game.
set -euo pipefail
if [ -z "${LF_IN_XVFB:-}" ]; then
  export LF_IN_XVFB=1
  exec xvfb-run -a -s '-screen 0 1024x768x24' bash "$0" "$@"
fi
src="$(cd "$1" && pwd)"
secs="${2:-30}"
work="$(mktemp -d)"
cp -r "$src" "$work/game"
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR="$work/runtime" SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
unset QT_QPA_PLATFORM
"$work/game/lanternfield" >"$work/out.txt" 2>&1 &
pid=$!
# SIGKILL: once sound has started the program does not end on SIGTERM yet.
trap 'kill -KILL "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; rm -rf "$work"' EXIT
hz=$(getconf CLK_TCK)

# CPU seconds used so far (utime + stime) of a /proc stat file.
cpu() { awk -v hz="$hz" '{ sub(/^.*\) /, ""); print ($12 + $13) / hz }' "$1"; }

measure() {
  local what="$1"
  local m0 p0 m1 p1
  m0=$(cpu "/proc/$pid/task/$pid/stat"); p0=$(cpu "/proc/$pid/stat")
  sleep "$secs"
  m1=$(cpu "/proc/$pid/task/$pid/stat"); p1=$(cpu "/proc/$pid/stat")
  awk -v w="$what" -v s="$secs" -v m0="$m0" -v m1="$m1" -v p0="$p0" -v p1="$p1" \
    'BEGIN { printf "%s over %d s: main thread %.2f %% of a core, whole process %.2f %%\n", w, s, (m1-m0)/s*100, (p1-p0)/s*100 }'
}

window() { xdotool search --sync --onlyvisible --name "$1" | head -1; }

main=$(window '^Lanternfield$')
sleep 1
# "始めから" has the focus on the title: Enter presses it; Enter again takes
# the names offered by the name entry.
for y in 205 215 225 235; do
  xdotool mousemove --window "$main" 252 "$y" click 1
  sleep 1
  if xdotool search --onlyvisible --name '名前の設定' >/dev/null 2>&1; then break; fi
done
names=$(window '名前の設定')
xdotool mousemove --window "$names" 150 73 click 1 type "yu"
xdotool mousemove --window "$names" 150 129 click 1 type "mia"
xdotool mousemove --window "$names" 280 92 click 1
sleep 1
# The opening: every click on the view advances one line.
main=$(window '^Lanternfield$')
for _ in $(seq 1 25); do
  xdotool mousemove --window "$main" 240 120 click 1
  sleep 0.3
done
sleep 2
[ -n "${LF_SHOT:-}" ] && import -window root "$LF_SHOT.field.png"
measure "still field"

# Walk back and forth until a battle starts, then leave it waiting.
for _ in $(seq 1 200); do
  if xdotool search --onlyvisible --name '^BATTLE !$' >/dev/null 2>&1; then break; fi
  xdotool windowfocus "$main" 2>/dev/null || true
  xdotool keydown Left; sleep 0.4; xdotool keyup Left
  xdotool keydown Right; sleep 0.4; xdotool keyup Right
done
if xdotool search --onlyvisible --name '^BATTLE !$' >/dev/null 2>&1; then
  sleep 3
  [ -n "${LF_SHOT:-}" ] && import -window root "$LF_SHOT.battle.png"
  measure "battle waiting for a command"
else
  echo "no battle started while walking; battle not measured"
fi
