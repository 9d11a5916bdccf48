#!/usr/bin/env bash
# Builds a triple database on disk from parsed text, in stages, with memory
# bounded whatever the size of the input.
#
#   scripts/build-tripledb.sh [options] -o DB.hdr INPUT...
#
# Inputs are CoNLL-U (parsedemo -conllu, or treebank files with gold trees)
# or parsedemo -t output, in any mix; '-' is standard input.  The steps:
#  1. every dependency becomes one line head, relation, modifier, 1; from
#     CoNLL-U the words are the lemmas (the form when there is none) and the
#     relation is HEADPOS:DEPREL:DEPPOS, POS being the XPOS column (which
#     holds parsedemo's category) or, with -u, UPOS, and a ":" in DEPREL
#     becomes "_"; roots, multi-word token lines and empty nodes give none;
#  2. the lines are cut into stages; each stage is one parsedemo process
#     that adds its triples to a database with a clean-up threshold, which
#     dumps its contents to two sorted files and empties itself whenever
#     the threshold is reached, and once more at the end;
#  3. all relation dumps, and all detail dumps, are merged with sort -m;
#     lines that several dumps hold for the same word, relation and word
#     are summed into one;
#  4. the merged files are populated into a new database linked to the
#     disk file, with the thresholds given with -T.
# A stage already dumped is not redone when the command is run again after
# an interruption.  The database appears under its name only when complete.
set -euo pipefail
export LC_ALL=C

usage() {
  cat <<'EOF'
Usage: build-tripledb.sh [options] -o DB.hdr INPUT...
Builds a triple database (header DB.hdr, data file DB.db beside it) from
CoNLL-U files or parsedemo -t output ('-': standard input).

  -o HEADER      header file of the database to build
  -u             relations from the UPOS column of CoNLL-U (default XPOS)
  -T THRESHOLDS  for populating, e.g. ':min-freq 2 :min-info 0.5 :min-logl 0'
                 (keywords :min-inst :min-freq :min-rel-freq
                 :max-discard-freq :min-info :min-logl; default: none, every
                 triple is kept)
  -n TRIPLES     triples per stage process (default 2000000)
  -c TRIPLES     clean-up threshold: a stage dumps and empties its database
                 after this many triples (default 500000); it bounds memory
  -j SLOTS       stages at a time (default: one per core)
  -P PARSEDEMO   the program (default: build/src/app/parsedemo of this
                 checkout, else parsedemo on PATH)
  -w DIR         work folder (default HEADER.work), removed at the end
  -k             keep the work folder
  -x             only write the triples of step 1 on standard output
  -h             this help
EOF
}

die() { echo "build-tripledb: $*" >&2; exit 1; }

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
repo=$(dirname "$here")
header="" pos=xpos thresholds="" stage_size=2000000 cleanup=500000 slots="" parsedemo="" work=""
keep=0 extract_only=0
while getopts "o:uT:n:c:j:P:w:kxh" opt; do
  case $opt in
    o) header=$OPTARG ;;
    u) pos=upos ;;
    T) thresholds=$OPTARG ;;
    n) stage_size=$OPTARG ;;
    c) cleanup=$OPTARG ;;
    j) slots=$OPTARG ;;
    P) parsedemo=$OPTARG ;;
    w) work=$OPTARG ;;
    k) keep=1 ;;
    x) extract_only=1 ;;
    h) usage; exit 0 ;;
    *) usage >&2; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
[ $# -gt 0 ] || set -- -

# Step 1: the triples of every input, one per line with the count 1.  A
# line of ten fields with a numeric id is a CoNLL-U word; a line of three
# fields is a parsedemo -t triple, whose first one in a result carries the
# digit parsedemo writes before every result (alone on its line when the
# result is empty).
extract_triples() {
  # shellcheck disable=SC2016  # an awk program
  awk -v pos="$pos" '
    BEGIN { FS = "\t"; col = pos == "upos" ? 4 : 5 }
    function flush(   i, d, h) {
      for (i = 1; i <= n; i++) {
        d = ids[i]; h = head[d]
        if (h in lemma && rel[d] != "root" && tag[h] != "_" && tag[d] != "_")
          print lemma[h] "\t" tag[h] ":" rel[d] ":" tag[d] "\t" lemma[d] "\t1"
      }
      n = 0; split("", lemma)
    }
    FNR == 1 { flush(); fresh = 1 }
    NF == 10 && $1 ~ /^[0-9]+$/ {
      ids[++n] = $1; lemma[$1] = $3 == "_" ? $2 : $3; tag[$1] = $col; head[$1] = $7
      rel[$1] = $8; gsub(/:/, "_", rel[$1])
      next
    }
    NF == 10 && $1 ~ /^[0-9]+[-.]/ { next }
    NF == 3 {
      if (fresh) sub(/^[0-9]/, "", $1)
      fresh = 0
      if ($1 != "" && $3 != "") print $1 "\t" $2 "\t" $3 "\t1"
      next
    }
    { flush(); fresh = $0 ~ /^[0-9]?$/ }
    END { flush() }' "$@"
}

if [ "$extract_only" -eq 1 ]; then extract_triples "$@"; exit 0; fi

[ -n "$header" ] || die "name the database's header file with -o (see -h)"
[[ $header == *.hdr ]] || die "the header file's name ends in .hdr"
for n in "$stage_size" "$cleanup"; do [[ $n =~ ^[1-9][0-9]*$ ]] || die "-n and -c take positive numbers"; done
[ -z "$slots" ] || [[ $slots =~ ^[1-9][0-9]*$ ]] || die "-j takes a positive number of slots"
[[ $thresholds =~ ^([[:space:]]*:(min-inst|min-freq|min-rel-freq|max-discard-freq|min-info|min-logl)[[:space:]]+-?[0-9.]+)*[[:space:]]*$ ]] ||
  die "-T takes keywords with numbers, e.g. ':min-freq 2 :min-info 0.5'"
if [ -z "$parsedemo" ]; then
  if [ -x "$repo/build/src/app/parsedemo" ]; then parsedemo=$repo/build/src/app/parsedemo
  else parsedemo=$(command -v parsedemo) || die "no parsedemo: build it or name it with -P"; fi
fi
parsedemo=$(realpath "$parsedemo")
command -v parallel >/dev/null || die "GNU parallel is missing (scripts/install-deps.sh installs it)"
inputs=()
for input in "$@"; do
  if [ "$input" = - ]; then inputs+=(-); else
    [ -r "$input" ] || die "cannot read '$input'"
    inputs+=("$(realpath "$input")")
  fi
done
mkdir -p "$(dirname "$header")"
header=$(realpath "$header")
[ -n "$work" ] || work=$header.work
mkdir -p "$work/stages"
work=$(realpath "$work")
case $work$header in *[\"\\]*) die "no quote or backslash in the file names, please" ;; esac
exec 9>"$work/lock"
flock -n 9 || die "another run is using $work"
cd "$work"
find stages \( -name '*.part' -o -name '*.log' \) -delete

# Runs the command file $1 (written as the start-up file of its folder)
# with parsedemo; its messages go to $1's log, and one that says a file
# could not be used is a failure.
run_commands() {
  local dir
  dir=$(dirname "$1")
  cp "$1" "$dir/lorvan.lsp"
  if ! "$parsedemo" -p "$dir" -file /dev/null >/dev/null 2>"$1.log" ||
    grep -E "cannot be opened|^Can't|format error in data|is not found|stay in memory" "$1.log" >/dev/null; then
    cat "$1.log" >&2
    return 1
  fi
}

# Step 2: stages.  A stage's folder holds its triples, its command file and
# its dumps; "done" beside it says its dumps are complete.
stage_commands() {
  cat <<EOF
(make-tripledb stage 200003 :clean-up-after $cleanup :tmp-file-prefix "$work/$1/")
(add-tripledb-entry stage "$work/$1/triples")
(tripledb-dump-and-clear stage)
EOF
}

cut_stages() {
  # shellcheck disable=SC2016  # $FILE is split's, for the filter's shell
  extract_triples "${inputs[@]}" | split -l "$stage_size" -d -a 7 --filter='
    mkdir -p "$FILE" && cat > "$FILE/triples.part"
    if cmp -s "$FILE/triples.part" "$FILE/triples"; then rm -f "$FILE/triples.part"
    else mv -f "$FILE/triples.part" "$FILE/triples"; rm -f "$FILE.done"; fi
    echo "$FILE"' - stages/s
  touch stages/.complete
}

stage_names() {
  if [ -e stages/.complete ]; then find stages -mindepth 1 -maxdepth 1 -type d | sort
  else cut_stages; fi
}

start=$(date +%s)
export -f run_commands
export parsedemo
options=(--will-cite --halt "now,fail=1")
[ -z "$slots" ] || options+=(-j "$slots")
stage_names | while read -r stage; do
  [ -e "$stage.done" ] && continue
  rm -f "$stage"/tmprels.* "$stage"/tmpdeps.*
  stage_commands "$stage" >"$stage/commands"
  echo "$stage"
done | parallel "${options[@]}" 'run_commands {}/commands && touch {}.done' ||
  die "a stage failed (above); run the same command again to go on"
[ -e stages/.complete ] || die "the input was not read to its end"
echo "build-tripledb: $(find stages -name '*.done' | wc -l) stages dumped" >&2

# Step 3: merge the sorted dumps; equal lines of different stages are summed.
# The dumps are ordered by word regardless of letter case, and within a
# word the lines whose second field is a blank come first: sort -f on the
# tab-separated fields keeps that order.
merge() {
  local kind=$1
  find stages -name "$kind.*" -print0 | sort -z |
    xargs -0 -r sort -m -f -t "$(printf '\t')" -k1,1 -k2,2 -k3,3 --batch-size=64 -T . |
    awk 'BEGIN { FS = OFS = "\t" }
      function put(   s) {
        s = sprintf("%f", sum); sub(/0+$/, "", s); sub(/\.$/, "", s)
        print first, second, third, s
      }
      { key = toupper($1); k = key FS toupper($2) FS toupper($3) }
      k == last { sum += $4; next }
      NR > 1 { put() }
      key < lastkey { print "build-tripledb: dumps out of order at " $0 > "/dev/stderr"; exit 1 }
      key != lastkey { keys++ }
      { last = k; lastkey = key; first = $1; second = $2; third = $3; sum = $4 }
      END { if (NR > 0) put(); print keys + 0 > "keys" }'
}
merge tmprels >rels.txt
merge tmpdeps >deps.txt
keys=$(cat keys)

# Step 4: populate a new data file, then put it and its header in place.
dir=$(dirname "$header")
name=$(basename "$header" .hdr)
size=$(( keys * 13 / 10 | 1 ))
[ "$size" -ge 59999 ] || size=59999
rm -f "$dir/.$name.building.db"
printf '.%s.building.db 128 %d strcasecmp\n' "$name" "$size" >"$dir/.$name.building.hdr"
mkdir -p populate
cat >populate/commands <<EOF
(make-tripledb db $size :id-table-size $size)
(link-file db "$dir/.$name.building.hdr" rw)
(populate-tripledb db "$work/rels.txt" "$work/deps.txt" $thresholds)
EOF
run_commands populate/commands || die "populating failed (above)"
[ -s "$dir/.$name.building.db" ] || die "populating wrote no data file"
mv -f "$dir/.$name.building.db" "$dir/$name.db"
printf '%s.db 128 %d strcasecmp\n' "$name" "$size" >"$dir/.$name.building.hdr"
mv -f "$dir/.$name.building.hdr" "$header"
echo "build-tripledb: $header: $keys words and relations, $(wc -l <deps.txt) details, in $(( $(date +%s) - start )) s" >&2
cd /
[ "$keep" -eq 1 ] || rm -rf "$work"
