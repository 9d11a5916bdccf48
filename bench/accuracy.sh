#!/usr/bin/env bash
# Accuracy and speed of parsedemo on the UD English-EWT development
# sentences, parsed from raw text: the "# text = " lines of the development
# file, one sentence a line, parsed with -conllu and scored against the file
# with scripts/conllu_score.py (words aligned by their characters; F1).
#
# Usage: bench/accuracy.sh [development.conllu]
#
# The development file defaults to shared/ud-english-ewt/en_ewt-ud-dev.conllu
# in the folder beside the repository (../shared), or beside a folder that
# holds it.  parsedemo is $PARSEDEMO_BIN when set, otherwise the newer of
# build-demo/src/app/parsedemo (made by scripts/demo.sh) and
# build/src/app/parsedemo (made by scripts/test.sh); build one of them
# first.  Needs python3.  Files go to bench/out/.
#
# Printed: Tokens, UPOS, Lemmas, UAS and LAS (F1); the share of sentences
# the -conllu output gives as one tree with one root, and the share the
# parser itself analyses as one tree (one analysis at the top of its
# listing and no word but punctuation outside it); words per second of
# -conllu on the sentences five times over (words of its output over
# processor time, start-up left out, best of three runs), and what -conllu
# costs against the dependency listing of the same sentences.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(dirname "$here")"
out="$here/out"
mkdir -p "$out"

find_dev() {
  local dir="$root" file
  while [ "$dir" != "/" ]; do
    file="$(dirname "$dir")/shared/ud-english-ewt/en_ewt-ud-dev.conllu"
    if [ -r "$file" ]; then echo "$file"; return; fi
    dir="$(dirname "$dir")"
  done
  echo "$root/../shared/ud-english-ewt/en_ewt-ud-dev.conllu"
}

find_parsedemo() {
  local best="" candidate
  for candidate in "$root/build-demo/src/app/parsedemo" "$root/build/src/app/parsedemo"; do
    if [ -x "$candidate" ] && { [ -z "$best" ] || [ "$candidate" -nt "$best" ]; }; then
      best=$candidate
    fi
  done
  echo "$best"
}

dev="${1:-$(find_dev)}"
parsedemo="${PARSEDEMO_BIN:-$(find_parsedemo)}"
if [ ! -r "$dev" ]; then
  echo "cannot read the development file $dev" >&2
  exit 1
fi
if [ -z "$parsedemo" ] || [ ! -x "$parsedemo" ]; then
  echo "no parsedemo: run scripts/demo.sh or scripts/test.sh first, or set PARSEDEMO_BIN" >&2
  exit 1
fi

sed -n 's/^# text = //p' "$dev" > "$out/dev.txt"
: > "$out/empty.txt"

# Runs parsedemo on $1 with the options after it, output to $out/run.out;
# sets secs to the least processor time (user + system) of three runs.
# Processor time, not wall time: the machines that run this are shared.
run() {
  local input=$1 s i
  shift
  secs=""
  for i in 1 2 3; do
    /usr/bin/time -f '%U %S' -o "$out/time.txt" \
      "$parsedemo" -p "$root/data" -file "$input" "$@" > "$out/run.out"
    s=$(awk '{ printf "%.4f", $1 + $2 }' "$out/time.txt")
    if [ -z "$secs" ] || awk -v a="$s" -v b="$secs" 'BEGIN { exit !(a < b) }'; then secs=$s; fi
  done
}

"$parsedemo" -p "$root/data" -file "$out/dev.txt" -conllu > "$out/dev.conllu"
"$parsedemo" -p "$root/data" -file "$out/dev.txt" > "$out/dev.listing"
# Timed on the sentences five times over, so that the clock's ticks do not
# matter.
for i in 1 2 3 4 5; do cat "$out/dev.txt"; done > "$out/dev5.txt"
run "$out/empty.txt"
startup=$secs
run "$out/dev5.txt" -conllu
conllu_secs=$secs
words=$(grep -c $'^[0-9][0-9]*\t' "$out/run.out" || true)
run "$out/dev5.txt"
listing_secs=$secs

echo "parsedemo: $parsedemo"
echo "development file: $dev ($(grep -c . "$out/dev.txt") sentences)"
python3 "$root/scripts/conllu_score.py" "$dev" "$out/dev.conllu" | tee "$out/score.txt"

# The parser's own trees: per sentence of the listing ("0(" ... ")"), the
# nodes under the top ("*" in the fifth column) that are not words placed
# outside the analysis (relation "punc"), and such outside words that are
# more than punctuation.
awk -F'\t' '
  /^0\($/ { tops = 0; outside = 0; words = 0; next }
  /^\)$/ { if (words) { n++; if (tops == 1 && outside == 0) one++ }; next }
  NF >= 6 {
    words++
    if ($6 == "punc") { if ($2 ~ /[[:alnum:]]/) outside++ }
    else if ($5 == "*") tops++
  }
  END { printf "Parser: %d of %d sentences analysed as one tree (%.2f%%)\n", one, n, n ? 100 * one / n : 0 }
' "$out/dev.listing"

awk -v w="$words" -v c="$conllu_secs" -v l="$listing_secs" -v s="$startup" 'BEGIN {
  tc = c - s; tl = l - s
  if (tc <= 0) tc = 0.001
  if (tl <= 0) tl = 0.001
  printf "Speed: %d words in %.3f s of processor time: %.0f words/s (start-up %.3f s left out)\n", w, tc, w / tc, s
  printf "-conllu against the listing: %.3f s against %.3f s (%+.1f%%)\n", tc, tl, 100 * (tc - tl) / tl
}'
