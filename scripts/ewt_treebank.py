"""Reading the UD English EWT training treebank, shared by the generators
make_lexicon.py and make_grammar.py.

Only the training file may be read: the development and test files are
kept for measuring.
"""

import argparse
import collections
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
TRAINING_FILE = os.path.join("shared", "ud-english-ewt", "en_ewt-ud-train.conllu")


def default_treebank():
    """The training file in the shared folder beside the repository
    (../shared/ud-english-ewt/), or beside a folder that holds the
    repository (a work tree checked out below another folder)."""
    folder = os.path.dirname(HERE)
    while True:
        parent = os.path.dirname(folder)
        candidate = os.path.join(parent, TRAINING_FILE)
        if os.path.exists(candidate):
            return candidate
        if parent == folder:
            return os.path.join(os.path.dirname(os.path.dirname(HERE)), TRAINING_FILE)
        folder = parent


Token = collections.namedtuple("Token", "id form lemma upos feats head deprel")


def check_training_file(path):
    if re.search(r"-(dev|test)\.conllu$", path):
        sys.exit("%s: build from the training treebank only" % os.path.basename(sys.argv[0]))


def generator_arguments(description):
    """A generator's command line: the training treebank (default: see
    default_treebank) and --data, the folder it writes to (default: data/
    of this repository).  Refuses the development and test files.
    Returns the treebank's sentences and the data folder."""
    parser = argparse.ArgumentParser(description=description)
    parser.add_argument("treebank", nargs="?", default=default_treebank())
    parser.add_argument("--data", default=os.path.join(HERE, "..", "data"))
    args = parser.parse_args()
    check_training_file(args.treebank)
    return read_sentences(args.treebank), args.data


def read_sentences(path):
    """Yields each sentence as a list of Tokens (ids from 1), skipping
    multi-word token lines and empty nodes."""
    sentence = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if not line:
                if sentence:
                    yield sentence
                sentence = []
                continue
            if line.startswith("#"):
                continue
            cols = line.split("\t")
            if len(cols) != 10 or not cols[0].isdigit():
                continue
            head = int(cols[6]) if cols[6].isdigit() else 0
            sentence.append(Token(int(cols[0]), cols[1], cols[2], cols[3], cols[5],
                                  head, cols[7]))
    if sentence:
        yield sentence


# Characters the command-language reader or the lexicon keys cannot carry.
BAD_KEY_CHARS = re.compile(r'["\\;()\s|#`]')


# Plurals in -ications are regular nouns that the guesser of lexrules.lsp
# reads with their lemma; the generated files leave them to it.
LEFT_TO_GUESSER = re.compile(r"ications$", re.IGNORECASE)


def usable_word(text):
    """Words that can stand as a lexicon key or a string value and that the
    guesser does not read as well."""
    return bool(text) and not BAD_KEY_CHARS.search(text) and not LEFT_TO_GUESSER.search(text)


def quote(text):
    return '"%s"' % text
