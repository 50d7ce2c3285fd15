#!/usr/bin/env bash
# Runs the real program from a copy of its folder and checks every way it
# starts and ends outside the game's own windows:
#  - no display at all, and a display that cannot be opened: the same clear
#    message and exit status 1 (never a Qt abort);
#  - the display going away while it runs (Qt leaves through exit()): status
#    1 and no sanitizer report, never death by SIGPIPE (skipped when Xvfb is
#    not installed);
#  - a program folder whose name holds '"', '\' and bytes that are not
#    UTF-8, started from another folder: it finds its files and prints nothing.
set -uo pipefail
src="$1"
work="$(mktemp -d)"
xvfb_pid=""
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
cp -r "$src" "$work/game"
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR="$work/runtime" SDL_AUDIODRIVER=dummy
failed=0
passed=0
fail() {
  echo "FAIL: $1" >&2
  [ -s "$work/err.txt" ] && sed 's/^/    /' "$work/err.txt" >&2
  failed=$((failed + 1))
}

# No display.
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$work/game/lanternfield" >"$work/out.txt" 2>"$work/err.txt"
rc=$?
cp "$work/err.txt" "$work/nodisplay.txt"
if [ "$rc" -ne 1 ] || ! grep -q "needs a display" "$work/err.txt"; then
  fail "without a display: exit $rc"
else
  passed=$((passed + 1))
fi

# A display that nobody serves.
n=90
while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=":$n" timeout 30 "$work/game/lanternfield" \
  >"$work/out.txt" 2>"$work/err.txt"
rc=$?
if [ "$rc" -ne 1 ] || ! cmp -s "$work/err.txt" "$work/nodisplay.txt"; then
  fail "with a dead display :$n: exit $rc, or not the no-display message"
else
  passed=$((passed + 1))
fi

# The display goes away while the title shows.
if command -v Xvfb >/dev/null; then
  exec 3>"$work/display.txt"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  exec 3>&-
  for _ in $(seq 1 100); do [ -s "$work/display.txt" ] && break; sleep 0.1; done
  display=":$(cat "$work/display.txt")"
  env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY="$display" "$work/game/lanternfield" \
    >"$work/out.txt" 2>"$work/err.txt" &
  game=$!
  # Wait until the title window is on the display.
  for _ in $(seq 1 150); do
    DISPLAY="$display" xwininfo -root -tree 2>/dev/null | grep -q '"Lanternfield"' && break
    sleep 0.1
  done
  # A write to the display's connection after the server has gone must fail
  # rather than kill the program with SIGPIPE (status 141): the program
  # ignores that signal. Which comes first, that write or Qt noticing the
  # broken connection, is a race, so the setting itself is checked.
  ignored=$(awk '/^SigIgn:/ { print $2 }' "/proc/$game/status")
  if (( (16#${ignored:-0} >> 12) & 1 )); then
    passed=$((passed + 1))
  else
    fail "SIGPIPE is not ignored (SigIgn ${ignored:-?}): a write to a display that has gone would kill the program"
  fi
  kill "$xvfb_pid"
  wait "$xvfb_pid" 2>/dev/null
  xvfb_pid=""
  timeout 30 tail --pid="$game" -f /dev/null
  wait "$game"
  rc=$?
  if [ "$rc" -ne 1 ] || grep -qE "Sanitizer|runtime error" "$work/err.txt"; then
    fail "when the display went away: exit $rc"
  else
    passed=$((passed + 1))
  fi
else
  echo "skipped: the display going away (Xvfb is not installed)"
fi

# A folder with an odd name, started from elsewhere.
odd="$work/$(printf 'odd "quoted" back\\slash \xff\xfe')"
mv "$work/game" "$odd"
mkdir "$work/elsewhere"
(cd "$work/elsewhere" && QT_QPA_PLATFORM=offscreen timeout -s TERM 4 "$odd/lanternfield" \
  >"$work/out.txt" 2>"$work/err.txt")
rc=$?
cat "$work/out.txt" >>"$work/err.txt"
if [ "$rc" -ne 124 ] || [ -s "$work/err.txt" ]; then
  fail "from an oddly named folder: exit $rc (124 means it stayed on its title), or it printed something"
else
  passed=$((passed + 1))
fi

echo "program: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
