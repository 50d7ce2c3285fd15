#!/usr/bin/env bash
# Builds the game and starts it.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
bash "$top/tools/deps.sh"
cmake -S "$top" -B "$top/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$top/build" -j "$(nproc)"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "No display found. Lanternfield is a desktop game and needs one." >&2
  echo "On a machine without a screen, run it under a virtual display:" >&2
  echo "    xvfb-run -s '-screen 0 1024x768x24' bash tools/play.sh" >&2
  exit 1
fi
exec "$top/build/game/lanternfield"
