#!/usr/bin/env bash
# Runs every libFuzzer target of tests/fuzz for SECONDS each (default 60),
# starting from the committed seeds in tests/fuzz/corpus/<target>/, and
# reports every crash, hang or sanitizer finding with the input that
# reproduces it.  The targets are built with clang in build-fuzz (or
# $FUZZ_BUILD_DIR) first.  What a run finds is kept under
# <build>/fuzz/<target>/ (corpus/ grows from run to run, crashes/ holds the
# reproducing inputs).  Exit status 1 when any target found something.
#
#   scripts/fuzz.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
build=${FUZZ_BUILD_DIR:-build-fuzz}
targets=(sentence command lexicon token dictindex distance deps_text deps_binary attvec_text attvec_binary
  database counts badtriples simword)

if [ ! -f "$build/build.ninja" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Fuzz -DCMAKE_CXX_FLAGS=-O1 -DCMAKE_CXX_COMPILER=clang++ \
    -DLORVAN_FUZZ=ON -DLORVAN_BUILD_TESTS=OFF -DLORVAN_BUILD_BENCH=OFF >/dev/null
fi
cmake --build "$build" -j2 --target "${targets[@]/%/_fuzz}" >/dev/null
# The targets work in a scratch folder of their own: every path they get
# must be absolute.
build=$(cd "$build" && pwd)
seeds=$(pwd)/tests/fuzz/corpus

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}
found=0
for t in "${targets[@]}"; do
  dir="$build/fuzz/$t"
  mkdir -p "$dir/corpus" "$dir/crashes"
  log="$dir/last.log"
  status=0
  # A database file holds at least one 4 KB stretch of free blocks.
  max_len=4096
  [ "$t" = database ] && max_len=8192
  "$build/tests/fuzz/${t}_fuzz" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -max_len="$max_len" -print_final_stats=1 -artifact_prefix="$dir/crashes/" \
    "$dir/corpus" "$seeds/$t" >"$log" 2>&1 || status=$?
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo "?")
  cov=$(grep -o 'cov: [0-9]* ft: [0-9]*' "$log" | tail -1 || true)
  if [ "$status" -eq 0 ]; then
    echo "$t: ok, $runs runs, ${cov:-no coverage line}"
    continue
  fi
  found=1
  echo "$t: FAILED (status $status) after $runs runs; log: $log"
  # The report goes on whatever these pipes end with (no match, or head
  # closing early).
  { grep -E 'ERROR: |runtime error|SUMMARY|deadly signal|timeout|out-of-memory' "$log" | head -5 | sed 's/^/  /'; } || true
  artifact=$(grep -o "Test unit written to [^ ]*" "$log" | tail -1 | sed 's/Test unit written to //')
  if [ -n "$artifact" ] && [ -f "$artifact" ]; then
    echo "  input ($artifact), as C string:"
    { od -An -c "$artifact" | head -20 | sed 's/^/   /'; } || true
    echo "  reproduce: $build/tests/fuzz/${t}_fuzz $artifact"
  fi
done
exit "$found"
