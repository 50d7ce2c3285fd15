#!/usr/bin/env bash
# Builds the game (only the program and the files of its folder, no tests or
# developer's tools) and starts it.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"

# A desktop game needs a screen: say so before spending minutes on a build.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "No display found. Lanternfield is a desktop game: start it from a graphical session." >&2
  echo "To check that it starts on a machine without a screen, run it under a virtual display" >&2
  echo "(the xvfb and xauth packages; bash tools/test.sh installs them):" >&2
  echo "    xvfb-run -s '-screen 0 1024x768x24' bash tools/play.sh" >&2
  exit 1
fi

bash "$top/tools/deps.sh" play
cmake -S "$top" -B "$top/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$top/build" --target lf_program -j "$(nproc)"
exec "$top/build/game/lanternfield"
