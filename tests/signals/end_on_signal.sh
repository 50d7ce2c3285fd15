#!/usr/bin/env bash
# Starts the real program from a copy of its folder, offscreen, lets it show
# its title, then sends SIGTERM (and in a second run SIGINT): it must end
# within a second, with status 0 and without a word.
set -uo pipefail
src="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp -r "$src" "$work/game"
export QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR="$work/runtime"
failed=0
for sig in TERM INT; do
  "$work/game/lanternfield" >"$work/out.txt" 2>"$work/err.txt" &
  pid=$!
  sleep 1.5
  if ! kill -0 "$pid" 2>/dev/null; then
    echo "end_on_signal: the program ended by itself before SIG$sig" >&2
    cat "$work/err.txt" >&2
    exit 1
  fi
  kill -s "$sig" "$pid"
  sent=$(date +%s%N)
  for _ in $(seq 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.01
  done
  took=$(( ($(date +%s%N) - sent) / 1000000 ))
  if kill -0 "$pid" 2>/dev/null; then
    echo "end_on_signal: SIG$sig did not end the program within a second" >&2
    kill -s KILL "$pid"
    wait "$pid"
    failed=1
    continue
  fi
  wait "$pid"
  rc=$?
  if [ "$rc" -ne 0 ]; then
    echo "end_on_signal: SIG$sig ended the program with status $rc, not 0" >&2
    failed=1
  fi
  if [ -s "$work/err.txt" ] || [ -s "$work/out.txt" ]; then
    echo "end_on_signal: the program printed something:" >&2
    cat "$work/out.txt" "$work/err.txt" >&2
    failed=1
  fi
  echo "end_on_signal: SIG$sig ended it in $took ms with status $rc"
done
exit "$failed"
