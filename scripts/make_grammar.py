#!/usr/bin/env python3
"""Derive the statistical part of the grammar from the UD English EWT
training treebank.

    scripts/make_grammar.py [TREEBANK] [--data DIR]

TREEBANK defaults to ../shared/ud-english-ewt/en_ewt-ud-train.conllu
(the shared folder beside the repository) and DIR to the data/ folder
beside this script.  Only the training file may be
given.  Writes into DIR:

  relations.lsp  the modifier positions of every category of grammar.lsp:
                 for each part of speech, the (modifier category, UD
                 relation) pairs seen at least MIN_RELATION times before
                 the head and after it, most frequent first; and the roots
                 with their costs.
  dist.txt       per UD relation, the distances between head and
                 dependent, a conjunct's to the first word of its phrase
                 as the parser measures it (four tab-separated fields: relation, distance,
                 share, count; every distance from 1 to the last one seen
                 gets one count more than it has).
  triples.txt    the dependency triples for the triple database: head
                 word, relation key HEAD-POS:relation:DEPENDENT-POS,
                 dependent word, count (tab-separated; words lower-cased).
                 A noun with a preposition is keyed by the preposition
                 instead of its relation (VERB:in:NOUN), as the parser
                 weighs it.
                 A head word's count also holds, at POOL_SHARE, what the
                 other forms of its lemma have and it lacks.
"""

import collections
import math
import os

from ewt_treebank import generator_arguments, usable_word

MIN_RELATION = 100
MAX_DIST = 20
# A dependent before its head stands at most as far from it as this share
# of the treebank's dependents of its kind (the rest are too rare to pay
# for the analyses a longer reach allows).
DIST_QUANTILE = 0.97
# The categories whose phrases are weighed by their preposition.
NOMINALS = ("NOUN", "PROPN", "PRON", "NUM", "SYM")
CATEGORIES = ("ADJ", "ADP", "ADV", "AUX", "CCONJ", "DET", "INTJ", "NOUN", "NUM", "PART",
              "PRON", "PROPN", "PUNCT", "SCONJ", "SYM", "VERB", "X")
# Every root costs ROOT_COST, so that a sentence cut into pieces pays it
# once per piece.
ROOT_COST = 20
# A category that heads fewer than MIN_ROOTS sentences of the treebank is
# no root at all (function words: "the", "to", "and", "of", "if"); a word
# of it that no analysis takes in is left out, and the CoNLL-U output
# hangs it from its neighbours with the part of speech of its reading.
MIN_ROOTS = 20
# The forms of a word share their dependents: a head word gets POOL_SHARE of
# the count by which the other forms of its lemma (same part of speech)
# outnumber it in a triple, when that is at least POOL_MIN ("gave" learns
# from "give" and "gives" what it takes).  Taking over single triples too
# would double the file and its loading time for little more.
POOL_SHARE = 0.5
POOL_MIN = 2
# A key a head word was never seen with costs it as if it had a thousandth
# of a dependent of that kind.  For a frequent word that is about right;
# a word whose lemma is seen at most MAX_SMOOTHED_WORD times (as a given part
# of speech; the forms of frequent lemmas share their triples instead)
# gets SMOOTHING times the count its part of speech predicts, its count
# times the key's dependents per word of that part of speech, with a
# dependent that never occurs (UNSEEN_DEPENDENT).  Predictions below
# MIN_SMOOTHED are left out: they change little and would double the file.
SMOOTHING = 0.5
MIN_SMOOTHED = 0.1
MAX_SMOOTHED_WORD = 30
UNSEEN_DEPENDENT = "<other>"
# A head word's phrases with a preposition, shared out among the
# prepositions it was never seen with (smoothed_prepositions).
PREPOSITION_SMOOTHING = 1.0


def collect(sentences):
    relations = collections.Counter()  # (head, side, dependent, relation)
    spans = collections.defaultdict(list)  # (head, dependent): lengths before the head
    roots = collections.Counter()
    distances = collections.defaultdict(collections.Counter)
    triples = collections.Counter()
    by_lemma = collections.Counter()  # (lemma, part of speech, key, dependent word)
    forms = collections.defaultdict(set)  # (lemma, part of speech): head words
    words = collections.Counter()  # (word, part of speech)
    lemmas = collections.Counter()  # (lemma, part of speech)
    lemma_of = {}  # (word, part of speech): lemma
    preps = set()  # the prepositions that name phrases in the keys
    for sentence in sentences:
        by_id = {t.id: t for t in sentence}
        named = prepositions(sentence)
        first = first_words(sentence)
        for tok in sentence:
            if usable_word(tok.form.lower()):
                words[(tok.form.lower(), tok.upos)] += 1
                lemmas[(tok.lemma.lower(), tok.upos)] += 1
                lemma_of[(tok.form.lower(), tok.upos)] = tok.lemma.lower()
            head = by_id.get(tok.head)
            if head is None:
                roots[tok.upos] += 1
                continue
            side = "L" if tok.id < head.id else "R"
            relations[(head.upos, side, tok.upos, tok.deprel)] += 1
            if side == "L":
                spans[(head.upos, tok.upos)].append(head.id - tok.id)
            distances[tok.deprel][min(measured_distance(tok, head, first), MAX_DIST)] += 1
            # The parser weighs a phrase with a preposition by the
            # preposition instead of the relation ("sit:in:garden").
            relation = named.get(tok.id, tok.deprel)
            if relation != tok.deprel:
                preps.add(relation)
            # The parser knows a word by its lexicon key, the form.
            head_word, dep_word = head.form.lower(), tok.form.lower()
            if usable_word(head_word) and usable_word(dep_word):
                key = "%s:%s:%s" % (head.upos, relation, tok.upos)
                triples[(head_word, key, dep_word)] += 1
                lemma = (head.lemma.lower(), head.upos)
                by_lemma[lemma + (key, dep_word)] += 1
                forms[lemma].add(head_word)
    rare = {w for w in words if lemmas[(lemma_of[w], w[1])] <= MAX_SMOOTHED_WORD}
    return (relations, roots, distances, triples, spans, pooled(triples, by_lemma, forms),
            words, rare, preps)


# The parser measures a conjunct from its head word to the first word of
# the conjunct's phrase ("cats and dogs": 1, from "cats" to "and").
MEASURED_FROM_FIRST_WORD = {"conj"}


def measured_distance(tok, head, first):
    """The distance of a dependency as the parser weighs it."""
    if tok.deprel in MEASURED_FROM_FIRST_WORD and tok.id > head.id:
        return max(first[tok.id] - head.id, 1)
    return abs(tok.id - head.id)


def first_words(sentence):
    """Each word's id -> the id of the first word of its phrase (subtree)."""
    first = {t.id: t.id for t in sentence}
    heads = {t.id: t.head for t in sentence}
    for tok in sentence:
        seen, node = set(), heads.get(tok.id)
        while node in first and node not in seen:
            seen.add(node)
            first[node] = min(first[node], tok.id)
            node = heads.get(node)
    return first


def prepositions(sentence):
    """The preposition that names each nominal with one, by id: of its
    prepositions the one next to it, as the parser passes it up ("out of
    the house": "of"; "because of the rain": "because", which heads
    "of")."""
    named = {}
    for tok in sentence:
        if tok.upos != "ADP" or tok.deprel != "case":
            continue
        owner = tok.head
        nominal = next((t for t in sentence if t.id == owner), None)
        if nominal is None or nominal.upos not in NOMINALS or tok.id > nominal.id:
            continue
        if usable_word(tok.form.lower()) and tok.id > named.get(owner, (0, ""))[0]:
            named[owner] = (tok.id, tok.form.lower())
    return {i: form for i, (_, form) in named.items()}


def smoothed_prepositions(triples, preps):
    """The triples with UNSEEN_DEPENDENT that give every head word the
    prepositions it was never seen with: PREPOSITION_SMOOTHING times its
    phrases with any preposition, shared out as its part of speech shares
    them ("ran" never took "on" in the treebank, but verbs often do)."""
    def preposition(key):
        return key.split(":")[1] in preps
    per_key = collections.Counter()
    per_pos = collections.Counter()
    per_head = collections.Counter()
    seen = set()
    for (head, key, _), n in triples.items():
        if preposition(key):
            pos = key.split(":", 1)[0]
            per_key[key] += n
            per_pos[pos] += n
            per_head[(head, pos)] += n
            seen.add((head, key))
    smoothed = {}
    for (head, pos), total in per_head.items():
        for key, n in per_key.items():
            count = PREPOSITION_SMOOTHING * total * n / per_pos[pos]
            if key.startswith(pos + ":") and count >= MIN_SMOOTHED and (head, key) not in seen:
                smoothed[(head, key, UNSEEN_DEPENDENT)] = round(count, 3)
    return smoothed


def smoothed_keys(triples, words, rare):
    """The triples with UNSEEN_DEPENDENT that give the rare words the keys
    their part of speech predicts (see SMOOTHING).  words counts the
    (word, part of speech) pairs; rare holds those to smooth."""
    keys = collections.Counter()
    seen = set()
    for (head, key, _), n in triples.items():
        keys[key] += n
        seen.add((head, key))
    per_pos = collections.Counter()
    for (_, pos), n in words.items():
        per_pos[pos] += n
    by_pos = collections.defaultdict(list)  # part of speech: (key, dependents per word)
    for key, n in keys.items():
        pos = key.split(":", 1)[0]
        by_pos[pos].append((key, n / per_pos[pos]))
    smoothed = {}
    for word, pos in rare:
        n = words[(word, pos)]
        for key, per_word in by_pos[pos]:
            count = SMOOTHING * n * per_word
            if count >= MIN_SMOOTHED and (word, key) not in seen:
                smoothed[(word, key, UNSEEN_DEPENDENT)] = round(count, 3)
    return smoothed


def pooled(triples, by_lemma, forms):
    """The counts each head word takes over from the other forms of its
    lemma (see POOL_SHARE)."""
    shared = collections.Counter()
    for (lemma, pos, key, dep), n in by_lemma.items():
        for form in forms[(lemma, pos)]:
            others = n - triples.get((form, key, dep), 0)
            if others >= POOL_MIN:
                shared[(form, key, dep)] += POOL_SHARE * others
    return shared


def reach(lengths):
    """How far before its head a dependent may stand: the length that
    DIST_QUANTILE of the treebank's dependents do not exceed."""
    lengths = sorted(lengths)
    return lengths[min(len(lengths) - 1, int(DIST_QUANTILE * len(lengths)))]


def position(entries):
    return "  (*%s)" % "".join('\n     (%s (dep-type "%s")%s)' % (
        dep, rel, " (max-dist %d)" % limit if limit else "") for dep, rel, limit in entries)


def write_roots(path, roots):
    best = max(roots.values())
    lines = [";;; roots.lsp -- generated by scripts/make_grammar.py from the UD English",
             ";;; EWT training treebank; do not edit by hand.  A fragment of a category",
             ";;; that heads at least %d sentences of the treebank may stand as a root," % MIN_ROOTS,
             ";;; at a cost paid once per piece of a sentence, and more the more rarely",
             ";;; the treebank has one of that category as the root of a sentence:",
             ";;; ROOT_COST + 2 * ln(commonest / this).", "",
             "(roots"]
    for cat in CATEGORIES:
        if roots[cat] < MIN_ROOTS:
            continue
        cost = ROOT_COST + round(2 * math.log(best / roots[cat]))
        lines.append("  (%s (t) (int %d))" % (cat, cost))
    lines[-1] += ")"
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")


def write_distances(path, distances):
    with open(path, "w", encoding="utf-8") as f:
        for rel in sorted(distances):
            dists = distances[rel]
            smoothed = [dists[d] + 1 for d in range(1, max(dists) + 1)]
            total = sum(smoothed)
            for d, n in enumerate(smoothed, start=1):
                f.write("%s\t%d\t%.3f\t%d\n" % (rel, d, n / total, n))


def write_triples(path, triples):
    with open(path, "w", encoding="utf-8") as f:
        for (head, key, dep), n in sorted(triples.items()):
            f.write("%s\t%s\t%s\t%g\n" % (head, key, dep, n))


def main():
    sentences, data = generator_arguments(__doc__.splitlines()[0])
    relations, roots, distances, triples, spans, shared, words, rare, preps = collect(sentences)
    smoothed = smoothed_keys(triples, words, rare)
    smoothed.update(smoothed_prepositions(triples, preps))
    triples.update(shared)
    triples.update(smoothed)
    write_roots(os.path.join(data, "roots.lsp"), roots)
    write_distances(os.path.join(data, "dist.txt"), distances)
    write_triples(os.path.join(data, "triples.txt"), triples)
    print("%d triples" % len(triples))


if __name__ == "__main__":
    main()
