#!/usr/bin/env bash
# Builds the save-slot generator into a scratch program folder, puts a saved
# game into one slot and deletes another, touches every source the generator
# is built from, rebuilds, and checks that the saved game is byte for byte
# what it was while the deleted slot came back.
#   rebuild_keeps_saves.sh SOURCE_TOP SCRATCH GENERATOR CXX [LAUNCHER]
set -euo pipefail
top="$1" scratch="$2" generator="$3" cxx="$4" launcher="${5:-}"

rm -rf "$scratch"
mkdir -p "$scratch/src/data" "$scratch/build"
cp -r "$top/core" "$top/platform" "$scratch/src/"
cp -r "$top/data/saves" "$scratch/src/data/"
cat >"$scratch/src/CMakeLists.txt" <<'CMAKE'
cmake_minimum_required(VERSION 3.25)
project(SaveSlots LANGUAGES CXX)
set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(LF_GAME_DIR ${CMAKE_BINARY_DIR}/game)
file(MAKE_DIRECTORY ${LF_GAME_DIR})
add_subdirectory(data/saves)
CMAKE

fail=0
check() {  # check DESCRIPTION COMMAND...
  local what="$1"
  shift
  if ! "$@"; then
    echo "FAILED: $what" >&2
    fail=1
  fi
}

build() { cmake --build "$scratch/build" >"$scratch/build.log" 2>&1 || { cat "$scratch/build.log" >&2; exit 1; }; }

cmake -S "$scratch/src" -B "$scratch/build" -G "$generator" -DCMAKE_CXX_COMPILER="$cxx" \
  ${launcher:+-DCMAKE_CXX_COMPILER_LAUNCHER="$launcher"} >/dev/null
build
game="$scratch/build/game"
for n in 1 2 3; do
  check "a fresh build creates Save$n.sav" test -s "$game/Save$n.sav"
done

# A saved game: the empty slot's record with a different hero name and level,
# the same length as every record.
cp "$game/Save1.sav" "$scratch/saved.sav"
printf 'SAVED\x07' | dd of="$scratch/saved.sav" bs=1 seek=16 conv=notrunc status=none
check "the saved game differs from an empty slot" bash -c "! cmp -s '$scratch/saved.sav' '$game/Save2.sav'"
cp "$scratch/saved.sav" "$game/Save1.sav"
cp "$game/Save2.sav" "$scratch/empty.sav"
rm "$game/Save3.sav"

generator_before="$(stat -c %Y.%y "$scratch/build/data/saves/savegen")"
touch "$scratch/src/data/saves/savegen.cpp" "$scratch/src/core/GameState.h" "$scratch/src/core/GameState.cpp" \
  "$scratch/src/platform/Text.h" "$scratch/src/platform/Text.cpp"
build
check "the touched sources rebuilt the generator" \
  test "$(stat -c %Y.%y "$scratch/build/data/saves/savegen")" != "$generator_before"
check "the saved game in Save1.sav is byte for byte the same" cmp "$scratch/saved.sav" "$game/Save1.sav"
check "the empty Save2.sav is byte for byte the same" cmp "$scratch/empty.sav" "$game/Save2.sav"
check "the deleted Save3.sav is created again, empty" cmp "$scratch/empty.sav" "$game/Save3.sav"

# A build with nothing changed writes nothing either.
build
check "a second rebuild keeps the saved game" cmp "$scratch/saved.sav" "$game/Save1.sav"
check "a build with every slot there says nothing about slots" bash -c "! grep -q 'save slot' '$scratch/build.log'"

[ "$fail" -eq 0 ] && echo "save slots: a rebuild keeps every saved game"
exit "$fail"
