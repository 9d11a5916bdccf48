#!/usr/bin/env bash
# Installs a built tree into a temporary prefix and builds the embedding
# example (examples/embed) against it twice, through the CMake package and
# through pkg-config, then runs it on the installed grammar.
# Usage: scripts/check-install.sh [build-dir]   (default: build, already built)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --build "$build" --target lorvan parsedemo token
cmake --install "$build" --prefix "$prefix/usr" >/dev/null
for f in bin/parsedemo bin/token include/lorvan/lorvan.h include/lorvan/parse_tree.h \
         share/lorvan/lorvan.lsp share/lorvan/LICENSE.md share/man/man1/parsedemo.1 share/man/man1/token.1; do
  [ -e "$prefix/usr/$f" ] || { echo "check-install: $f was not installed" >&2; exit 1; }
done

echo "== the example through find_package(lorvan) =="
cmake -S examples/embed -B "$prefix/embed" -G Ninja -DCMAKE_PREFIX_PATH="$prefix/usr" >/dev/null
cmake --build "$prefix/embed" >/dev/null
out=$("$prefix/embed/embed")
echo "$out"
grep -q "dog" <<<"$out"

echo "== the example through pkg-config =="
pc_dir=$(dirname "$(find "$prefix/usr" -name lorvan.pc)")
export PKG_CONFIG_PATH="$pc_dir"
data=$(pkg-config --variable=datadir lorvan)
# shellcheck disable=SC2046
g++ $(pkg-config --cflags lorvan) -DLORVAN_DATA_DIR="\"$data\"" examples/embed/embed.cpp \
    -o "$prefix/embed-pc" $(pkg-config --libs lorvan)
[ "$("$prefix/embed-pc")" = "$out" ]

echo "== the installed parsedemo =="
# The whole output is taken before it is searched: grep -q would stop
# reading at the first match and end parsedemo with a broken pipe.
listing=$(echo "The dog barked." | "$prefix/usr/bin/parsedemo" -p "$prefix/usr/share/lorvan" -file -)
grep -q "barked" <<<"$listing"
echo "check-install: ok"
