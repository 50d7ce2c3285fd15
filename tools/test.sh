#!/usr/bin/env bash
# Builds everything and runs every test: the normal build offscreen and on a
# virtual X server, the same suite under AddressSanitizer and
# UndefinedBehaviorSanitizer, a smoke start of the real program offscreen,
# then a short run of every fuzz target when clang is here.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
bash "$top/tools/deps.sh" test
export QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy
jobs="$(nproc)"

cmake -S "$top" -B "$top/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$top/build" -j "$jobs"
ctest --test-dir "$top/build" --output-on-failure -j "$jobs"
# The same suite again on a virtual X server: there a window's pixels carry
# alpha and reach the server through shared memory, as on a desktop.
xvfb-run -a -s '-screen 0 1024x768x24' env QT_QPA_PLATFORM=xcb \
  ctest --test-dir "$top/build" --output-on-failure -j "$jobs"

cmake -S "$top" -B "$top/build-asan" -DCMAKE_BUILD_TYPE=Debug -DLF_SANITIZE=ON >/dev/null
cmake --build "$top/build-asan" -j "$jobs"
ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  ctest --test-dir "$top/build-asan" --output-on-failure -j "$jobs"

bash "$top/tools/smoke.sh" "$top/build/game"

# A fixed seed, so that the same commit mutates the same inputs every time.
if command -v clang++ >/dev/null; then
  LF_FUZZ_SEED=1 bash "$top/tools/fuzz.sh" 15
fi
