#!/usr/bin/env python3
"""Scores a system CoNLL-U file against a gold one.

    scripts/conllu_score.py GOLD SYSTEM [--verbose]

Words are matched by their characters: the forms of both files, with all
white space removed, must spell the same text; a word covers the stretch
of that text its form spells (the words of a multi-word token whose forms
spell the token's form cover their own parts of it, other words of such a
token share the token's stretch and are paired in order of their forms).
A system word and a gold word are aligned when they cover the same
stretch.

Printed, as precision, recall and F1 (in %; precision over the system's
words, recall over the gold words):
  Tokens  aligned words
  UPOS    aligned words with the gold part of speech
  Lemmas  aligned words with the gold lemma
  UAS     aligned words whose head is aligned with the gold head (or both
          are the root)
  LAS     UAS, and the relation agrees before any ":" subtype
and then how many system sentences are one tree: every word has a head
within its sentence, exactly one word is the root, and there is no cycle.
With --verbose the sentences that are not are listed.

Empty nodes (IDs such as 5.1) are left out.  A line that is not a comment
and does not have ten tab-separated columns, or texts that differ, end the
run with a message and exit status 1.
"""

import sys


class Word:
    __slots__ = ("sentence", "id", "form", "lemma", "upos", "head", "deprel",
                 "begin", "end", "head_word", "aligned")

    def __init__(self, sentence, cols):
        self.sentence = sentence
        self.id = int(cols[0])
        self.form = cols[1]
        self.lemma = cols[2]
        self.upos = cols[3]
        self.head = cols[6]
        self.deprel = cols[7]
        self.begin = self.end = 0
        self.head_word = None
        self.aligned = None


class Sentence:
    def __init__(self, index):
        self.index = index
        self.line = 0         # the line number of its first word
        self.words = []       # in order
        self.tokens = []      # (form, [words]) in order
        self.sent_id = None


class Problem(Exception):
    pass


def read_conllu(path):
    """The sentences of a CoNLL-U file."""
    sentences = []
    current = None
    pending_range = None  # (last id, form, words) of a multi-word token
    # Bytes that are no UTF-8 are kept as they are (surrogate escapes);
    # only a line feed ends a line.
    with open(path, encoding="utf-8", errors="surrogateescape", newline="\n") as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip("\r\n")
            if not line.strip():
                current = None
                continue
            if current is None:
                current = Sentence(len(sentences))
                sentences.append(current)
            if line.startswith("#"):
                if line.startswith("# sent_id = "):
                    current.sent_id = line[len("# sent_id = "):]
                continue
            cols = line.split("\t")
            if len(cols) != 10:
                raise Problem("%s:%d: %d columns instead of 10" % (path, number, len(cols)))
            ident = cols[0]
            if "." in ident:
                continue
            if "-" in ident:
                first, last = ident.split("-")
                pending_range = (int(last), cols[1], [])
                current.tokens.append((cols[1], pending_range[2]))
                continue
            try:
                word = Word(current, cols)
            except ValueError:
                raise Problem("%s:%d: bad ID %r" % (path, number, ident))
            if not current.words:
                current.line = number
            current.words.append(word)
            if pending_range is not None and word.id <= pending_range[0]:
                pending_range[2].append(word)
            else:
                pending_range = None
                current.tokens.append((word.form, [word]))
    return sentences


def strip_white(text):
    return "".join(text.split())


def place_words(sentences):
    """Gives every word its stretch of the text; returns the text."""
    text = []
    at = 0
    for s in sentences:
        for form, words in s.tokens:
            form = strip_white(form)
            parts = [strip_white(w.form) for w in words]
            if len(words) > 1 and "".join(parts) == form:
                for w, p in zip(words, parts):
                    w.begin, w.end = at, at + len(p)
                    at += len(p)
            else:
                for w in words:
                    w.begin, w.end = at, at + len(form)
                at += len(form)
            text.append(form)
    return "".join(text)


def link_heads(sentences):
    """Points every word at its head word (None for the root or a head
    outside the sentence)."""
    for s in sentences:
        by_id = {w.id: w for w in s.words}
        for w in s.words:
            try:
                w.head_word = by_id.get(int(w.head))
            except ValueError:
                w.head_word = None


def lcs_pairs(a, b):
    """The pairs of a longest common subsequence of two word lists, by
    lower-case form."""
    n, m = len(a), len(b)
    table = [[0] * (m + 1) for _ in range(n + 1)]
    for i in range(n - 1, -1, -1):
        for j in range(m - 1, -1, -1):
            if a[i].form.lower() == b[j].form.lower():
                table[i][j] = table[i + 1][j + 1] + 1
            else:
                table[i][j] = max(table[i + 1][j], table[i][j + 1])
    pairs = []
    i = j = 0
    while i < n and j < m:
        if a[i].form.lower() == b[j].form.lower():
            pairs.append((a[i], b[j]))
            i += 1
            j += 1
        elif table[i + 1][j] >= table[i][j + 1]:
            i += 1
        else:
            j += 1
    return pairs


def align(gold, system):
    by_span = {}
    for s in gold:
        for w in s.words:
            by_span.setdefault((w.begin, w.end), ([], []))[0].append(w)
    for s in system:
        for w in s.words:
            by_span.setdefault((w.begin, w.end), ([], []))[1].append(w)
    for g, y in by_span.values():
        if not g or not y:
            continue
        pairs = [(g[0], y[0])] if len(g) == 1 and len(y) == 1 else lcs_pairs(g, y)
        for gw, yw in pairs:
            gw.aligned, yw.aligned = yw, gw


def first_difference(a, b):
    k = 0
    while k < len(a) and k < len(b) and a[k] == b[k]:
        k += 1
    return k


def universal(deprel):
    return deprel.split(":")[0]


def score(gold, system):
    counts = dict.fromkeys(("Tokens", "UPOS", "Lemmas", "UAS", "LAS"), 0)
    for s in system:
        for w in s.words:
            g = w.aligned
            if g is None:
                continue
            counts["Tokens"] += 1
            counts["UPOS"] += w.upos == g.upos
            counts["Lemmas"] += w.lemma == g.lemma
            if w.head_word is None:
                head_ok = g.head_word is None and w.head == "0" and g.head == "0"
            else:
                head_ok = g.head_word is not None and w.head_word.aligned is g.head_word
            counts["UAS"] += head_ok
            counts["LAS"] += head_ok and universal(w.deprel) == universal(g.deprel)
    return counts


def tree_problem(s):
    """Why sentence s is not one tree, or None."""
    if not s.words:
        return "no words"
    ids = [w.id for w in s.words]
    if ids != list(range(1, len(ids) + 1)):
        return "IDs are not 1..%d in order" % len(ids)
    roots = 0
    for w in s.words:
        if w.head == "0":
            roots += 1
        elif w.head_word is None:
            return "word %d has head %r outside the sentence" % (w.id, w.head)
    if roots != 1:
        return "%d roots" % roots
    for w in s.words:
        seen = set()
        x = w
        while x is not None:
            if x.id in seen:
                return "word %d is in a cycle" % w.id
            seen.add(x.id)
            x = x.head_word
    return None


def f1_line(name, correct, system_total, gold_total):
    p = correct / system_total if system_total else 0.0
    r = correct / gold_total if gold_total else 0.0
    f = 2 * p * r / (p + r) if p + r else 0.0
    return "%-10s | %9.2f | %9.2f | %9.2f" % (name, 100 * p, 100 * r, 100 * f)


def main(argv):
    args = [a for a in argv[1:] if a != "--verbose"]
    verbose = len(args) != len(argv) - 1
    if len(args) != 2:
        sys.stderr.write(__doc__)
        return 2
    try:
        gold = read_conllu(args[0])
        system = read_conllu(args[1])
    except (OSError, Problem) as e:
        print(e, file=sys.stderr)
        return 1
    gold_text = place_words(gold)
    system_text = place_words(system)
    if gold_text != system_text:
        k = first_difference(gold_text, system_text)
        print("The texts differ at character %d: gold %r, system %r"
              % (k, gold_text[k:k + 20], system_text[k:k + 20]), file=sys.stderr)
        return 1
    link_heads(gold)
    link_heads(system)
    align(gold, system)
    counts = score(gold, system)
    system_words = sum(len(s.words) for s in system)
    gold_words = sum(len(s.words) for s in gold)
    print("Metric     | Precision |    Recall |  F1 Score")
    print("-----------+-----------+-----------+-----------")
    for name, correct in counts.items():
        print(f1_line(name, correct, system_words, gold_words))
    trees = 0
    for s in system:
        problem = tree_problem(s)
        if problem is None:
            trees += 1
        elif verbose:
            print("sentence %s (line %d): %s" % (s.sent_id or s.index + 1, s.line, problem))
    share = 100.0 * trees / len(system) if system else 0.0
    print("Trees: %d of %d system sentences are one tree with one root (%.2f%%)"
          % (trees, len(system), share))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
