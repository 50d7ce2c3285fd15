#!/usr/bin/env bash
# Installs the Debian packages the game needs, skipping whatever is already
# there. Safe to run again and again.
#   deps.sh play   what building and playing the game needs (tools/play.sh)
#   deps.sh test   that and what the tests, benchmarks and fuzzing need on
#                  top (tools/test.sh); the default
set -euo pipefail

# Building and playing.
play_packages=(
  cmake g++ make pkg-config
  qt6-base-dev
  libsdl2-mixer-dev
  libfluidsynth-dev
  timgm6mb-soundfont
  fonts-ipafont-gothic fonts-ipafont-mincho
)

# Testing on top: GoogleTest, Google Benchmark, clang with libFuzzer, and a
# virtual display for the tests that start the real program on one.
test_packages=(
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev
  xvfb xauth
)

case "${1:-test}" in
  play) packages=("${play_packages[@]}") ;;
  test) packages=("${play_packages[@]}" "${test_packages[@]}") ;;
  *)
    echo "usage: deps.sh [play|test]" >&2
    exit 2
    ;;
esac

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
