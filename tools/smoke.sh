#!/usr/bin/env bash
# Starts the real program from a copy of its folder, offscreen, for a few
# seconds: it must still be running (showing its title) and print nothing.
set -euo pipefail
src="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp -r "$src" "$work/game"
export QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR="$work/runtime"
set +e
timeout -s TERM 4 "$work/game/lanternfield" >"$work/out.txt" 2>"$work/err.txt"
rc=$?
set -e
if [ "$rc" -ne 124 ]; then
  echo "smoke: the program ended by itself (exit $rc) instead of staying on its title" >&2
  cat "$work/err.txt" >&2
  exit 1
fi
if [ -s "$work/err.txt" ] || [ -s "$work/out.txt" ]; then
  echo "smoke: the program printed something while starting:" >&2
  cat "$work/out.txt" "$work/err.txt" >&2
  exit 1
fi
echo "smoke: 1 passed, 0 failed"
