/*
 * Registers the object factory's pattern maker and a prototype for each pattern name, with its
 * help text. It does this at most once per run: a static flag ends every later call, and nothing
 * is registered when a maker under kPatternMaker already exists.
 */
#include "lexical/pattern_init.h"

#include <memory>

#include "command/obj_factory.h"
#include "lexical/atomic_patterns.h"
#include "lexical/lpattern.h"
#include "lexical/multi_patterns.h"
#include "lexical/repeat_patterns.h"

namespace lorvan {
namespace {

constexpr unsigned kMakerBuckets = 23;

// Each call creates its own default-constructed prototype, so two names bound to the same class
// still get separate objects.
template <class Kind>
void kind(ObjMaker& maker, const char* name, const char* help) {
  maker.enter(name, new Kind, help);
}

}  // namespace

void pattern_init() {
  static bool done = false;
  if (done) return;
  done = true;
  // When a maker under this name already exists, its entries are left as they are and none of the
  // names below is added.
  if (ObjFactory::the_factory.val(kPatternMaker) != nullptr) return;
  auto* maker = new ObjMaker(dup_lpattern, delLPattern, kMakerBuckets);
  ObjFactory::the_factory.enter(kPatternMaker, maker, "Lexical Patterns");
  ObjMaker& m = *maker;
  kind<WordPat>(m, "word", "(word LEXP) matches a word that satisfies LEXP");
  kind<LexItemPat>(m, "lexitem",
                   "(lexitem LEXP) matches a single lexical item that satisfies LEXP");
  kind<NotInLexPat>(m, "not-in-lexicon", "mattched if the word is not in the lexicon");
  kind<CollectLexItems>(m, "collect-lexitems", "(collect-lexitems <cond>)");
  kind<DotPat>(m, ".", "matches any single lexical item");
  kind<StarPat>(m, "*", "(* <lpat>) matches a sequence of 0 or more matches of <lpat>");
  kind<PlusPat>(m, "+", "(+ <lpat>) matches a sequence of 1 or more matches of <lpat>");
  kind<OptionalPat>(m, "?", "(? <lpat>) matches 0 or 1 match of <lpat>");
  kind<NoPat>(m, "no", "(no <lpat>) matches a word that does not match <lpat>");
  kind<SeqPat>(m, "seq",
               "(seq <lpat> <lpat> ... <lpat>) matches a sequence of lexical items such that each "
               "of them matches the corresponding pattern in the list");
  // "!" and "or-pat" both register OrPat, so the two names match the same way; only the name and
  // help text differ. The same holds for "&"/"and-pat", "^"/"beginning-of-sentence" and
  // "$"/"end-of-sentence".
  kind<OrPat>(m, "!",
              "(! <lpat> <lpat> ... <lpat>) matches a lexical item that matches one of the "
              "patterns in the list");
  kind<OrPat>(m, "or-pat",
              "(or-pat <lpat> <lpat> ... <lpat>) matches a lexical item that matches one of the "
              "patterns in the list");
  kind<AndPat>(m, "&",
               "(& <lpat> <lpat> ... <lpat>) matches a lexical item that matches all of the "
               "patterns in the list");
  kind<AndPat>(m, "and-pat",
               "(and-pat <lpat> <lpat> ... <lpat>) matches a lexical item that matches all of the "
               "patterns in the list");
  kind<BeginPat>(m, "^", "(^) matches the beginning of a sentence");
  kind<BeginPat>(m, "beginning-of-sentence",
                 "(beginning-of-sentence) matches the beginning of a sentence");
  kind<EndPat>(m, "$", "($) matches the end of a sentence");
  kind<EndPat>(m, "end-of-sentence", "(end-of-sentence) matches the end of a sentence");
  kind<WholeSentencePat>(m, "whole-sentence", "(whole-sentence) matches the end of a sentence");
  kind<WordSeq>(m, "word-seq", "(word-seq <word> <word> ...) matches a sequence of words");
}

}  // namespace lorvan
