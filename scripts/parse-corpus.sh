#!/usr/bin/env bash
# Parses a large corpus, one sentence per line, with GNU parallel on the
# local cores or on several machines, and writes the results in input order.
#
#   scripts/parse-corpus.sh [options] -o OUTPUT [INPUT|-]
#
# The input is read once, as a stream, and cut into chunks of whole lines
# under the work folder (default OUTPUT.work).  Each chunk is parsed by one
# parsedemo process; its result is written to a temporary file and renamed,
# so a chunk result that exists is complete.  Run the same command again
# after an interruption: chunks already parsed are not parsed again (the
# corpus is read again only when it was not cut up completely).  A chunk
# whose parse fails is retried; if it still fails it is named on standard
# error, the status is 1 and the work folder stays for the next run.
#
# Every input line gives exactly one result (parsedemo on a whole file adds
# one more for the empty line after a final line break; this does not).
set -euo pipefail

usage() {
  cat <<'EOF'
Usage: parse-corpus.sh [options] -o OUTPUT [INPUT|-]
Parses INPUT (default: standard input), one sentence per line, in chunks with
GNU parallel, and writes the results in input order to OUTPUT ('-': standard
output, then -w is needed).

  -o OUTPUT      where the results go
  -f FORMAT      conllu (default), triples or listing
  -n LINES       lines per chunk (default 5000)
  -j SLOTS       jobs at a time on each machine (default: one per core)
  -S LOGIN       parse on this machine too, as parallel's --sshlogin takes it
                 (user@host, N/host for N slots, ':' for this machine);
                 repeat it or separate logins with commas.  Every machine
                 needs bash, parsedemo and the data at the paths of -P and -p.
                 Beside other machines, name this one by its host name:
                 ':' works only on its own.
  -P PARSEDEMO   the program (default: build/src/app/parsedemo of this
                 checkout, else parsedemo on PATH)
  -p DATA        data search path (default: $LORVANPATH, else data/ of
                 this checkout)
  -w DIR         work folder, kept until the run is complete (default OUTPUT.work)
  -r N           retries of a failed chunk (default 2)
  -k             keep the work folder after a complete run
  -h             this help
EOF
}

die() { echo "parse-corpus: $*" >&2; exit 1; }

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
repo=$(dirname "$here")
output="" format=conllu lines=5000 slots="" parsedemo="" data="${LORVANPATH:-}" work=""
retries=2 keep=0
logins=()
while getopts "o:f:n:j:S:P:p:w:r:kh" opt; do
  case $opt in
    o) output=$OPTARG ;;
    f) format=$OPTARG ;;
    n) lines=$OPTARG ;;
    j) slots=$OPTARG ;;
    S) logins+=("$OPTARG") ;;
    P) parsedemo=$OPTARG ;;
    p) data=$OPTARG ;;
    w) work=$OPTARG ;;
    r) retries=$OPTARG ;;
    k) keep=1 ;;
    h) usage; exit 0 ;;
    *) usage >&2; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
[ $# -le 1 ] || die "one input at most"
input=${1:--}

[ -n "$output" ] || die "name the output with -o (see -h)"
case $format in
  conllu) mode=-conllu ;;
  triples) mode=-t ;;
  listing) mode="" ;;
  *) die "unknown format '$format': conllu, triples or listing" ;;
esac
[[ $lines =~ ^[1-9][0-9]*$ ]] || die "-n takes a positive number of lines"
[[ $retries =~ ^[0-9]+$ ]] || die "-r takes a number"
[ -z "$slots" ] || [[ $slots =~ ^[1-9][0-9]*$ ]] || die "-j takes a positive number of slots"
if [ -z "$work" ]; then
  [ "$output" != - ] || die "with -o - name a work folder with -w"
  work=$output.work
fi
if [ -z "$parsedemo" ]; then
  if [ -x "$repo/build/src/app/parsedemo" ]; then parsedemo=$repo/build/src/app/parsedemo
  else parsedemo=$(command -v parsedemo) || die "no parsedemo: build it or name it with -P"; fi
fi
[ -n "$data" ] || data=$repo/data
command -v parallel >/dev/null || die "GNU parallel is missing (scripts/install-deps.sh installs it)"
if [ "$input" != - ]; then
  [ -r "$input" ] || die "cannot read '$input'"
  input=$(realpath "$input")
fi
# Paths as every job sees them, whichever folder it runs in (each folder
# of the search path on its own).
absolute_path_list() {
  local folder folders list=()
  IFS=: read -ra folders <<<"$1"
  for folder in "${folders[@]}"; do list+=("$(realpath -m "$folder")"); done
  (IFS=:; echo "${list[*]}")
}
if [[ ${logins[*]-} != *[!:0-9/\ ]* ]]; then
  parsedemo=$(realpath "$parsedemo")
  data=$(absolute_path_list "$data")
fi

mkdir -p "$work/chunks"
exec 9>"$work/lock"
flock -n 9 || die "another run is using $work"
cd "$work"
# What a killed run left half written.
find chunks \( -name '*.tmp' -o -name '*.raw' -o -name '*.part' \) -delete

# Chunk names that the parse still has to produce, as the input is cut up.
# A chunk is rewritten only when its lines differ from a former run's, and
# then its old result goes.
cut_corpus() {
  local source=$1
  [ "$source" = - ] || exec <"$source"
  # shellcheck disable=SC2016  # $FILE is split's, for the filter's shell
  # shellcheck disable=SC1003  # sed's a command adds a missing final line end
  sed -e '$a\' | split -l "$lines" -d -a 7 --filter='
    head -c -1 > "$FILE.part"
    if cmp -s "$FILE.part" "$FILE"; then rm -f "$FILE.part"
    else mv -f "$FILE.part" "$FILE"; rm -f "$FILE.out"; fi
    echo "$FILE"' - chunks/c
  touch chunks/.complete
}

# The chunks cut so far, in order.
chunk_files() { find chunks -type f -name 'c*' ! -name '*.*' | sort; }

chunk_names() {
  if [ -e chunks/.complete ]; then
    chunk_files
  else
    cut_corpus "$input"
  fi
}

# The job for one chunk: parse, renumber the CoNLL-U sentences from the
# chunk's first line, and put the result in place by a rename.  parallel
# puts the chunk's name, quoted, for {}.
run="$(printf '%q -p %q' "$parsedemo" "$data") $mode -file {}"
# shellcheck disable=SC2016  # an awk program
renumber='BEGIN { sub(/.*c/, "", name); off = (name + 0) * lines }
  /^# sent_id = [0-9]+$/ { $4 += off } { print }'
if [ "$format" = conllu ]; then
  job="$run > {}.$$.raw && awk -v name={} -v lines=$lines $(printf '%q' "$renumber") {}.$$.raw > {}.$$.tmp &&
    rm -f {}.$$.raw && mv -f {}.$$.tmp {}.out"
else
  job="$run > {}.$$.tmp && mv -f {}.$$.tmp {}.out"
fi

# The job is written for bash, whatever shell the user logs in with
# (parallel would otherwise take $SHELL, or sh where that is unset).
export PARALLEL_SHELL=$BASH
options=(--will-cite --retries "$((retries + 1))")
[ -z "$slots" ] || options+=(-j "$slots")
for login in "${logins[@]}"; do options+=(--sshlogin "$login"); done
# Other machines get each chunk in a folder of their own and send back its
# result; ':' alone means only this machine, which needs neither.
remote=0
for login in "${logins[@]}"; do [[ $login =~ ^([0-9]+/)?:$ ]] || remote=1; done
[ "$remote" -eq 0 ] || options+=(--wd ... --transferfile {} --return {}.out --cleanup)

start=$(date +%s%N)
status=0
chunk_names | while read -r chunk; do [ -e "$chunk.out" ] || echo "$chunk"; done |
  tee chunks/this-run | parallel "${options[@]}" "$job" >&2 || status=$?
nanoseconds=$(( $(date +%s%N) - start ))

missing=()
while read -r chunk; do
  [ -e "$chunk.out" ] || missing+=("$chunk")
done < <(chunk_files)
if [ ! -e chunks/.complete ] || [ ${#missing[@]} -gt 0 ] || [ "$status" -ne 0 ]; then
  for chunk in "${missing[@]}"; do
    echo "parse-corpus: chunk $chunk (lines from $(( 10#${chunk#chunks/c} * lines + 1 ))) was not parsed" >&2
  done
  [ -e chunks/.complete ] || echo "parse-corpus: the input was not read to its end" >&2
  die "incomplete; run the same command again to parse what is missing (work folder $work)"
fi

words=0
if [ -s chunks/this-run ]; then
  words=$(xargs awk '{ n += NF } END { print n + 0 }' < chunks/this-run | awk '{ n += $1 } END { print n + 0 }')
fi
awk -v n="$(wc -l < chunks/this-run)" -v w="$words" -v ns="$nanoseconds" 'BEGIN {
  s = ns / 1e9; printf "parse-corpus: %d chunks, %d words parsed in %.2f s: %.0f words/s\n", n, w, s, w / (s + 1e-9) }' >&2

cd - >/dev/null
assemble() { (cd "$work" && printf '%s\0' chunks/c*.out | xargs -0 -r cat); }
if [ "$output" = - ]; then
  assemble
else
  assemble >"$output.tmp" && mv -f "$output.tmp" "$output"
fi
[ "$keep" -eq 1 ] || rm -rf "$work"
