#!/usr/bin/env bash
# The fuzz run (scripts/run-fuzz) on stand-in libFuzzer programs of known time
# (FuzzStandIns.cpp): it passes the linear one, and fails the one that is
# quadratic but fast and the one that takes 12 s of processor time on a small
# input of its corpus, which it keeps.
# Usage: run_fuzz_test.sh <checkout> <folder of the fuzz_standin_* programs>
set -euo pipefail
root=$(cd "$1" && pwd)
programs=$(cd "$2" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# The fuzz scripts with a corpus of the stand-ins' own, and a build of them.
mkdir -p "$tmp/root/scripts" "$tmp/root/tests/fuzz" "$tmp/build/tests/fuzz"
ln -s "$root/scripts/run-fuzz" "$tmp/root/scripts/"
ln -s "$root/tests/fuzz/"*.py "$tmp/root/tests/fuzz/"
targets="standin_linear standin_quadratic standin_hang"
for t in $targets; do
  mkdir -p "$tmp/root/tests/fuzz/corpus/$t"
  printf '1. e4 e5 2. Nf3 Nc6 3. Bb5 a6 *\n' >"$tmp/root/tests/fuzz/corpus/$t/game"
  ln -s "$programs/fuzz_$t" "$tmp/build/tests/fuzz/"
done
hang="hang: twelve seconds of processor time on a small input, 61 b"
printf '%s' "$hang" >"$tmp/root/tests/fuzz/corpus/standin_hang/hang"

status=0
FUZZ_SECONDS=4 FUZZ_JOBS=3 FUZZ_TARGETS=$targets "$tmp/root/scripts/run-fuzz" "$tmp/build" \
  >"$tmp/out" 2>&1 || status=$?
failures=0
fail() {
  echo "FAIL $1"
  failures=$((failures + 1))
}
[ "$status" = 1 ] || fail "run-fuzz ended with $status, expected 1"
grep -q '^fuzz_standin_linear: ok' "$tmp/out" || fail "the linear stand-in failed"
grep -q '^fuzz_standin_quadratic: a large input was slower than linear' "$tmp/out" ||
  fail "the quadratic stand-in was not found slower than linear"
grep -q '^fuzz_standin_hang: FAILED' "$tmp/out" || fail "the hang passed"
grep -q 'an input of 61 bytes took over its' "$tmp/build/fuzz-logs/standin_hang.log" ||
  fail "the hang was not stopped by its processor-time limit"
kept=no
for f in "$tmp/build/fuzz-artifacts/standin_hang/"*; do
  [ -f "$f" ] && [ "$(cat "$f")" = "$hang" ] && kept=yes
done
[ $kept = yes ] || fail "the input that hangs was not kept"
if [ $failures -gt 0 ]; then
  cat "$tmp/out"
  exit 1
fi
