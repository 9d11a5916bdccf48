#!/usr/bin/env bash
# Opens a page of treesvg in headless Chromium and checks that it renders:
# every word and every relation label of the sentences is in the rendered
# document, every text has a width on the page and every arc a length.
# Installs the Debian package chromium when it is missing, unless
# --no-install is given; exits 77 (skipped) when there is no browser.
# Usage: svg_in_chromium.sh TREESVG [--no-install]
set -euo pipefail
treesvg=$1
install=1
[ "${2:-}" = "--no-install" ] && install=0

find_browser() { command -v chromium || command -v chromium-browser || true; }
browser=$(find_browser)
if [ -z "$browser" ] && [ "$install" = 1 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo -n"
  echo "svg_in_chromium: installing the Debian package chromium" >&2
  if ! { $sudo apt-get update -qq && DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq chromium; } >&2; then
    echo "svg_in_chromium: SKIPPED, chromium cannot be installed here (apt-get failed)" >&2
    exit 77
  fi
  browser=$(find_browser)
fi
if [ -z "$browser" ]; then
  echo "svg_in_chromium: SKIPPED, no chromium; run 'bash tests/app/svg_in_chromium.sh TREESVG' to install it" >&2
  exit 77
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat > "$work/trees.conllu" <<'CONLLU'
# sent_id = 1
# text = The dog chased the cat.
1	The	the	DET	Det	_	2	det	_	_
2	dog	dog	NOUN	N	_	3	nsubj	_	_
3	chased	chase	VERB	V	_	0	root	_	_
4	the	the	DET	Det	_	5	det	_	_
5	cat	cat	NOUN	N	_	3	obj	_	SpaceAfter=No
6	.	.	PUNCT	_	_	3	punct	_	_

# sent_id = 2
# text = Tom & "Jerry" ran
1	Tom	Tom	PROPN	_	_	4	nsubj	_	_
2	&	&	CCONJ	_	_	3	cc	_	_
3	"Jerry"	Jerry	PROPN	_	_	1	conj	_	_
4	ran	run	VERB	_	_	0	root	_	_
CONLLU
"$treesvg" "$work/trees.conllu" > "$work/trees.html"

# The check runs in the page once it is laid out and leaves its findings in
# an attribute of the body.
sed 's|</body>|<script>\
const texts = [...document.querySelectorAll("svg text")];\
const arcs = [...document.querySelectorAll("svg path.arc")];\
document.body.setAttribute("data-check", "texts=" + texts.length + " flat-texts=" +\
  texts.filter(t => t.getBBox().width <= 0).length + " arcs=" + arcs.length + " flat-arcs=" +\
  arcs.filter(p => p.getTotalLength() <= 0).length);\
</script></body>|' "$work/trees.html" > "$work/checked.html"

run_browser() {
  timeout 90 "$browser" --headless --no-sandbox --disable-gpu --disable-dev-shm-usage \
    --user-data-dir="$work/profile" "$@" 2>/dev/null
}
run_browser --dump-dom "file://$work/checked.html" > "$work/dom.html"
run_browser --screenshot="$work/shot.png" --window-size=900,700 "file://$work/trees.html" >/dev/null || true

fail=0
check() { grep -qF -- "$1" "$work/dom.html" || { echo "svg_in_chromium: not rendered: $1" >&2; fail=1; }; }
check 'data-check="texts=20 flat-texts=0 arcs=10 flat-arcs=0"'
for word in The dog chased the cat . Tom '&amp;' '"Jerry"' ran; do check ">$word</text>"; done
for label in det nsubj root obj punct cc conj; do check ">$label</text>"; done
[ -s "$work/shot.png" ] || { echo "svg_in_chromium: no screenshot" >&2; fail=1; }
if [ "$fail" = 0 ]; then
  echo "svg_in_chromium: ok ($("$browser" --version 2>/dev/null | head -1))"
else
  grep -o 'data-check="[^"]*"' "$work/dom.html" >&2 || true
fi
exit "$fail"
