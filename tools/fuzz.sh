#!/usr/bin/env bash
# Builds the fuzz targets with clang and libFuzzer (in build-fuzz/) and runs
# them side by side, one core each, for SECONDS (default 600) each, starting
# from the seed corpus in fuzz/corpus/ and whatever earlier runs kept in
# build-fuzz/corpus/. A target stops at its first finding; the input that
# found it is kept in build-fuzz/findings/<target>/ and the log in
# build-fuzz/logs/<target>.log.
#
#   bash tools/fuzz.sh [SECONDS] [save|items|map|mci|midi ...]
#
# LF_FUZZ_SEED=N fixes the run (the test command uses 1): libFuzzer's random
# seed, and a start from the seed corpus alone, its new inputs kept in
# build-fuzz/corpus-seeded/ (emptied first) rather than with the others, so
# that the same seed on the same build mutates and runs the same inputs.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-600}"
[ $# -gt 0 ] && shift
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(save items map mci midi)

if ! command -v clang++ >/dev/null; then
  echo "fuzz: clang++ is not installed (bash tools/deps.sh installs it)" >&2
  exit 1
fi
out="$top/build-fuzz"
cmake -S "$top" -B "$out" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DLF_FUZZ=ON >/dev/null
cmake --build "$out" -j "${LF_BUILD_JOBS:-$(nproc)}"
if [ ! -x "$out/fuzz/save_fuzzer" ]; then
  echo "fuzz: this clang cannot link libFuzzer targets (is libclang-rt-14-dev installed?)" >&2
  exit 1
fi

export SDL_AUDIODRIVER=dummy QT_QPA_PLATFORM=offscreen
# Memory stays flat over a long run. Every freed block is held back (so that
# a late use of it is caught) in a pool of 64 MB instead of 256 MB, which
# still spans many inputs. Each allocation keeps only the two innermost
# frames of its call stack: the rest is walked through Qt's libraries, which
# keep no frame pointers, so it is mostly stray words, and each new set of
# them is stored for good. A bad access is still reported with its whole
# stack; to see where a finding's block was made or freed in full, run the
# target on the kept input with ASAN_OPTIONS=malloc_context_size=30.
export ASAN_OPTIONS="quarantine_size_mb=64:malloc_context_size=2${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
# The same addresses in every run: the sanitizers' check of each virtual
# call looks its class up in a small cache placed by the address of the
# class's table, and whether it is found there is a branch the fuzzer counts
# as coverage. With addresses drawn anew each run, the same input covers a
# little more or less from run to run, and runs with the same seed part.
fixed=()
if setarch "$(uname -m)" -R true 2>/dev/null; then fixed=(setarch "$(uname -m)" -R); fi
pids=()
for t in "${targets[@]}"; do
  kept="$out/corpus/$t"
  if [ -n "${LF_FUZZ_SEED:-}" ]; then
    kept="$out/corpus-seeded/$t"
    rm -rf "$kept"
  fi
  mkdir -p "$kept" "$out/findings/$t" "$out/logs"
  # Leak checks after every input would slow the game targets tenfold;
  # AddressSanitizer still catches every bad access. -reload=0: each target
  # runs alone on its corpus folder, so there is nothing to read back from
  # it, and reading it back every second runs inputs at wall-clock moments.
  "${fixed[@]}" "$out/fuzz/${t}_fuzzer" -max_total_time="$seconds" -timeout=60 -detect_leaks=0 -reload=0 \
    -print_final_stats=1 ${LF_FUZZ_SEED:+-seed=$LF_FUZZ_SEED} \
    -artifact_prefix="$out/findings/$t/" "$kept" "$top/fuzz/corpus/$t" >"$out/logs/$t.log" 2>&1 &
  pids+=($!)
done

failed=0
for i in "${!targets[@]}"; do
  t="${targets[$i]}"
  if wait "${pids[$i]}"; then result="no finding"; else result="FINDING (see build-fuzz/logs/$t.log)"; failed=1; fi
  runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$out/logs/$t.log")"
  rate="$(sed -n 's/^stat::average_exec_per_sec: *//p' "$out/logs/$t.log")"
  # Each battle or scene that never ended says so on a line of its own.
  endless="$(grep -c '^fuzz: .* has not ended' "$out/logs/$t.log" || true)"
  # A battle nobody could win that the player gave up (not a finding).
  givenUp="$(grep -c '^fuzz: a battle given up' "$out/logs/$t.log" || true)"
  echo "fuzz $t: ${runs:-?} inputs in ${seconds}s, ${rate:-?} per second, $endless without end, $givenUp given up: $result"
done
exit "$failed"
