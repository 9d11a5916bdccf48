#!/usr/bin/env bash
# Builds parsedemo and parses the bundled example sentences with the bundled
# English grammar (data/lorvan.lsp and the files it loads): one dependency
# listing per line of examples/sentences.txt on standard output, the build's
# messages on standard error.  Extra arguments go to parsedemo, e.g. -t for
# triples.  It builds in build-demo/, apart from the tests' build/.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh >&2
cmake -S . -B build-demo -G Ninja -DLORVAN_BUILD_BENCH=OFF >&2
cmake --build build-demo --target parsedemo >&2
build-demo/src/app/parsedemo -p data "$@" -file examples/sentences.txt
