#!/usr/bin/env python3
"""Derive data/ewt.lex from the UD English EWT training treebank.

    scripts/make_lexicon.py [TREEBANK] [--data DIR]

TREEBANK defaults to ../shared/ud-english-ewt/en_ewt-ud-train.conllu
(the shared folder beside the repository) and DIR to the data/ folder
beside this script.  Only the training file may be
given: the development and test files are kept for measuring.

ewt.lex holds one entry per word form of the treebank (lower-cased key),
with one meaning per reading: its part of speech as a word class of
word-classes.lsp (noun, verb, adp, ...), its lemma when that differs from
the key and the UD features it most often has.  A word with several
readings also has their costs, (freq NOUN 1 VERB 3): 1 for the commonest
reading, more for rarer ones (1 + 2 * -ln(share), rounded); the lexical
rule "reading-cost" of lexrules.lsp makes the parser find them.
A word has its commonest reading, and up to two more only when it is
seen a few times and they are common (see MIN_SHARE).
"""

import collections
import math
import os

from ewt_treebank import generator_arguments, quote, usable_word

# A word's further readings: only readings with a share of its uses of at
# least MIN_SHARE[n] for the largest count n in the table that the word's
# count reaches ("to" as ADP and as PART, "fight" as VERB and as NOUN);
# every further reading multiplies the analyses of a sentence, and a rare
# one of a rare word is more often chosen wrongly than rightly.  Words seen
# 100 times or more keep readings down to 12% and up to MAX_READINGS ("all"
# as DET and ADV, "like" as ADP, VERB and SCONJ): the lexical rules choose
# among them by the neighbouring words.  A word seen twice, once in each of
# two readings, keeps both at the same cost ("polite" as NOUN and ADJ):
# neither use says which is commoner.
MIN_SHARE = {100: 0.12, 30: 0.2, 3: 0.25, 2: 0.5}
# A noun's verb reading and a verb's noun reading ("a look", "the talk",
# "a need") are kept at a smaller share, beside whichever reading is kept
# ("park" as a name, a verb and a noun): the lexical rules choose between
# the two by the word before.  Not for -ing forms: a rare noun reading
# would stop the rule that reads a gerund after a preposition ("at making
# friends").  So are a verb's auxiliary reading and an auxiliary's verb
# reading ("got" in "got fired", "does" in "does a job"), but for "be":
# the rules give it the verb reading where it has it ("there is").
NOUN_VERB_SHARE = (10, 0.05)
MAX_READINGS = 3
# A word's reading as a name (or as a common word) is added when most of its
# capitalised (lower-case) uses have it, and they are at least this many.
MIN_CLASS_COUNT = 1
COST_SCALE = 2.0
# The UD features kept as attributes (uppercase names in syn.lsp).
FEATURES = ("Abbr", "Case", "Definite", "Degree", "Foreign", "Gender", "Mood", "NumForm",
            "NumType", "Number", "Person", "Polarity", "Poss", "PronType", "Reflex", "Tense",
            "VerbForm", "Voice")
UPOS_CLASS = {u: u.lower() for u in ("ADJ", "ADP", "ADV", "AUX", "CCONJ", "DET", "INTJ", "NOUN",
                                      "NUM", "PART", "PRON", "PROPN", "PUNCT", "SCONJ", "SYM",
                                      "VERB", "X")}


def kept_feats(feats):
    pairs = [kv.split("=", 1) for kv in feats.split("|") if "=" in kv]
    return tuple((k, v) for k, v in pairs if k in FEATURES and usable_word(v))


def spelling_class(sentence, index):
    """How a word is written where it stands: "lower" (a lower-case first
    letter), "capitalised" (a capital, then some lower-case letter, and not
    the first word of the sentence) or None (anything else: first words,
    capitals only, digits, marks).  The lexical rules "name-reading" and
    "common-reading" of lexrules.lsp tell the first two apart the same way."""
    form = sentence[index].form
    if form[:1].islower():
        return "lower"
    if not form[:1].isupper() or not any(c.islower() for c in form):
        return None
    starts = all(not any(c.isalnum() for c in tok.form) for tok in sentence[:index])
    return None if starts else "capitalised"


def collect(sentences):
    """Per lower-cased form: counts of (upos, lemma), per reading counts of
    feature sets and of lemma spellings, and per spelling class (see
    spelling_class) counts of readings."""
    readings = collections.defaultdict(collections.Counter)
    feats = collections.defaultdict(collections.Counter)
    spellings = collections.defaultdict(collections.Counter)
    by_class = collections.defaultdict(collections.Counter)
    for sentence in sentences:
        for index, tok in enumerate(sentence):
            key = tok.form.lower()
            if not usable_word(key) or not usable_word(tok.lemma):
                continue
            # Parts of words split by a blank ("goeswith") have no lemma.
            if tok.lemma == "_" and tok.form != "_":
                continue
            # Readings differ by part of speech and lemma, whatever the
            # lemma's capitals; the commonest spelling names the lemma.
            reading = (tok.upos, tok.lemma.lower())
            readings[key][reading] += 1
            feats[(key, reading)][kept_feats(tok.feats)] += 1
            spellings[(key, reading)][tok.lemma] += 1
            by_class[(key, spelling_class(sentence, index))][reading] += 1
    return readings, feats, spellings, by_class


def cost(share):
    return 1 + round(-COST_SCALE * math.log(share))


def meaning(key, reading, lemma, feat_set, common=False):
    upos = reading[0]
    parts = [UPOS_CLASS[upos]]
    # A name that is also a common noun ("University", "Street") heads the
    # names before it as compounds; others are strung together as flat.
    if upos == "PROPN" and common:
        parts.append("+common")
    if upos == "AUX" and lemma == "be":
        parts.append("+copula")
    # A preposition names itself, so that the phrase it leads is weighed
    # by it ("sat in the garden": verb, "in", noun).
    if upos == "ADP":
        parts.append("(pform %s)" % quote(key))
    # A lemma spelt as the word itself is left out: the output then writes
    # the form, lower-cased unless the word is a name.  Named lemmas are
    # interned whatever their capitals, so a capitalised spelling kept here
    # would stand for every other word with that lemma ("Word" for "words").
    if lemma.lower() != key or (upos != "PROPN" and lemma != key):
        parts.append("(lemma %s)" % quote(lemma))
    parts += ["(%s %s)" % (k, quote(v)) for k, v in feat_set]
    return "(avm (%s))" % " ".join(parts)


def class_reading(counter, wanted):
    """The reading most uses of a spelling class have, when there are
    MIN_CLASS_COUNT of them and `wanted` holds for its part of speech."""
    if not counter:
        return None
    reading, n = counter.most_common(1)[0]
    if n < MIN_CLASS_COUNT or 2 * n <= sum(counter.values()) or not wanted(reading[0]):
        return None
    return reading


def noun_verb_pair(key, first, second, n, total):
    """Whether `second` is the noun reading of a verb or the verb reading
    of a noun common enough to keep (NOUN_VERB_SHARE)."""
    least, share = NOUN_VERB_SHARE
    pair = {first[0], second[0]}
    return ((pair == {"NOUN", "VERB"} and not key.endswith("ing") or pair == {"AUX", "VERB"} and second[1] != "be")
            and total >= least and n >= share * total)


def entry(key, counter, feats, spellings, by_class):
    total = sum(counter.values())
    chosen = counter.most_common(1)
    share = next((s for n, s in sorted(MIN_SHARE.items(), reverse=True) if total >= n), None)
    if share is not None:
        for r, n in counter.most_common(MAX_READINGS)[1:]:
            if n >= share * total or any(noun_verb_pair(key, c, r, n, total) for c, _ in chosen):
                chosen.append((r, n))
    # A word read as a common word also gets its reading as a name when
    # most of its capitalised uses have it ("Department of Defense"); a
    # name, its common reading when most of its lower-case uses have it.
    names = all(r[0] == "PROPN" for r, _ in chosen)
    extra = class_reading(by_class[(key, "lower")], lambda u: u not in ("PROPN", "X")) if names else \
        class_reading(by_class[(key, "capitalised")], lambda u: u == "PROPN")
    if extra is not None and extra not in (r for r, _ in chosen):
        chosen.append((extra, counter[extra]))
    kept = sum(n for _, n in chosen)
    common = any(r[0] == "NOUN" for r in counter)
    meanings = [meaning(key, r, spellings[(key, r)].most_common(1)[0][0],
                        feats[(key, r)].most_common(1)[0][0], common) for r, _ in chosen]
    if len(chosen) > 1:
        meanings.append("(freq %s)" % " ".join("%s %d" % (r[0], cost(n / kept)) for r, n in chosen))
    return "(%s %s)" % (quote(key), " ".join(meanings))


def write_lexicon(path, readings, feats, spellings, by_class):
    with open(path, "w", encoding="utf-8") as f:
        f.write(";;; ewt.lex -- generated by scripts/make_lexicon.py from the UD English\n"
                ";;; EWT training treebank; do not edit by hand.  One entry per word form,\n"
                ";;; one meaning per reading: word class, lemma, UD features; costs (freq).\n")
        for key in sorted(readings):
            f.write(entry(key, readings[key], feats, spellings, by_class) + "\n")
    return len(readings)


def main():
    sentences, data = generator_arguments(__doc__.splitlines()[0])
    n = write_lexicon(os.path.join(data, "ewt.lex"), *collect(sentences))
    print("%d lexicon entries" % n)


if __name__ == "__main__":
    main()
