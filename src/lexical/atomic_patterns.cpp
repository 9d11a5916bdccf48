/*
 * Matches the patterns that cover one word, one item or a fixed place of the sentence. Each
 * find_high collects the matches that end at position p and each find_low those that begin at p,
 * adding them to `found`. Word and place patterns add matches with no item. Item patterns walk the
 * end or start list of p and keep the items whose condition gives non-null, inserting them with
 * insert_ordered. CollectLexItems overrides match() instead and builds a single match of the whole
 * sentence.
 */
#include "lexical/atomic_patterns.h"

#include <algorithm>

#include "command/arg_types.h"
#include "command/irslist.h"
#include "expr/str_preds.h"
#include "lexical/lex_analyzer.h"
#include "strfuncs.h"

namespace lorvan {
namespace {

// The type id is looked up on the first call and kept in a function-local static, so later calls
// are free.
int text_type() {
  static const int id = arg_type_id("char*");
  return id;
}

int item_type() {
  static const int id = arg_type_id("LexItem*");
  return id;
}

// Whether position p holds a word of the sentence.
bool is_word_position(const LexAnalyzer& a, int p, int n) { return p > 0 && p < n && a.word(p); }

// The number of items of the end (or start) list of p; the list is looked
// up again for every item, since conditions may add items.
std::size_t list_size(LexAnalyzer& a, int p, bool ends) {
  // `ends` picks bucket(p), the items whose high is p, over pbucket(p), the items whose low is p;
  // a null list counts as empty.
  const LexAnalyzer::ItemList* list = ends ? a.bucket(p) : a.pbucket(p);
  return list != nullptr ? list->size() : 0;
}

LexItem* list_item(LexAnalyzer& a, int p, bool ends, std::size_t k) {
  const LexAnalyzer::ItemList* list = ends ? a.bucket(p) : a.pbucket(p);
  // Null when there is no list or when k is past the end of it.
  return list != nullptr && k < list->size() ? (*list)[k] : nullptr;
}

}  // namespace

// ---- word, lexitem ----

void AtomicPat::init(IRSlist* args) {
  // With no first argument the condition stays empty, and missing() then reports "a condition".
  if (args->first() != nullptr) condition_ = LExp::get_exp(args->first());
}

const char* AtomicPat::missing() const { return condition_ ? nullptr : "a condition"; }

// Builds (word (str= text)) directly: a one-atom argument list holding `text` initialises a StrIs
// expression, which becomes the word condition.
std::unique_ptr<LPattern> WordPat::matching_word(const char* text) {
  IRSlist args;
  args.append(new IRSlist(text));
  auto is_text = std::make_unique<StrIs>();
  is_text->init(&args);
  auto pattern = std::make_unique<WordPat>();
  pattern->condition(std::move(is_text));
  return pattern;
}

void WordPat::find(LexAnalyzer& a, int p, MatchList& found) {
  // Positions 0 and below hold no word. A nogap pattern also needs the space before p to be empty
  // or to begin with '<', as LexAnalyzer::nogap decides.
  if (p <= 0 || (nogap() && !a.nogap(p))) return;
  const char* w = a.word(p);
  // The word is passed as input of type "char*", and any non-null result accepts it; the match
  // [p,p] carries no item.
  if (w != nullptr && test(const_cast<char*>(w), text_type()) != nullptr) {
    found.push_back(Match::make(&a, p, p));
  }
}

void LexItemPat::find_high(LexAnalyzer& a, int p, MatchList& found) {
  if (p < 1) return;
  // list_size is called again on each pass because a condition may add items to this list.
  for (std::size_t k = 0; k < list_size(a, p, true); ++k) {
    LexItem* item = list_item(a, p, true, k);
    if (test(item, item_type()) != nullptr) {
      // The match runs from the item's low to p and carries the item; inserting in order matches
      // the kOrdered placement.
      found.insert_ordered(Match::make(&a, item->low(), p, item));
    }
  }
}

void LexItemPat::find_low(LexAnalyzer& a, int p, MatchList& found) {
  if (p < 1) return;
  for (std::size_t k = 0; k < list_size(a, p, false); ++k) {
    LexItem* item = list_item(a, p, false, k);
    if (test(item, item_type()) != nullptr) {
      found.insert_ordered(Match::make(&a, p, item->high(), item));
    }
  }
}

// Both directions report kOrdered because item matches are inserted in order rather than appended.
LPattern::Placement LexItemPat::placement(bool /*high*/) const { return Placement::kOrdered; }

// ---- not-in-lexicon, collect-lexitems, . ----

void NotInLexPat::find_high(LexAnalyzer& a, int p, MatchList& found) {
  // Only a word position 1..n-1 with an empty end list matches; for example, a word at 3 with no
  // item ending at 3 gives [3,3].
  if (is_word_position(a, p, sentence_end(a)) && list_size(a, p, true) == 0) {
    found.push_back(Match::make(&a, p, p));
  }
}

void NotInLexPat::find_low(LexAnalyzer& a, int p, MatchList& found) {
  if (is_word_position(a, p, sentence_end(a)) && list_size(a, p, false) == 0) {
    found.push_back(Match::make(&a, p, p));
  }
}

void CollectLexItems::init(IRSlist* args) {
  if (args->first() != nullptr) condition_ = LExp::get_exp(args->first());
}

void CollectLexItems::match(LexAnalyzer& a, MatchList& out) {
  const int n = sentence_end(a);
  // Made before the walk, so the whole match 1..n-1 is output even when no item is picked and it
  // has no sub-matches.
  MatchPtr whole = Match::make(&a, 1, n - 1);
  for (int p = n - 1; p >= 1;) {
    LexItem* picked = nullptr;
    // Takes the first item in list order that passes the condition; an empty condition accepts the
    // first item.
    for (std::size_t k = 0; picked == nullptr && k < list_size(a, p, true); ++k) {
      LexItem* item = list_item(a, p, true, k);
      if (!condition_ || condition_.eval(item, item_type()) != nullptr) picked = item;
    }
    if (picked == nullptr) {
      --p;
      continue;
    }
    // Example: at p=6 a picked item 4..6 adds the sub-match [4,6], and the walk goes on at 3; an
    // item with low 8 moves it only to 5.
    whole->subs().insert_ordered(Match::make(&a, picked->low(), p, picked));
    // An empty item (low beyond p) must not hold the walk in place.
    p = std::min(picked->low() - 1, p - 1);
  }
  out.push_back(std::move(whole));
}

void DotPat::find_high(LexAnalyzer& a, int p, MatchList& found) {
  // Any word position 1..n-1 gives [p,p]; find_low does the same.
  if (is_word_position(a, p, sentence_end(a))) found.push_back(Match::make(&a, p, p));
}

// ---- Places ----

void BeginPat::find_high(LexAnalyzer& a, int p, MatchList& found) {
  // The place before the first word, [p,p], at position 0 or below.
  if (p <= 0) found.push_back(Match::make(&a, p, p));
}

void BeginPat::find_low(LexAnalyzer& a, int p, MatchList& found) {
  // An empty match that ends before p; for example, p=1 gives [1,0].
  if (p <= 1) found.push_back(Match::make(&a, p, p - 1));
}

void EndPat::find_high(LexAnalyzer& a, int p, MatchList& found) {
  // n is the place after the last word, so the match [n,n] holds no word.
  if (p == sentence_end(a)) found.push_back(Match::make(&a, p, p));
}

void WholeSentencePat::find_high(LexAnalyzer& a, int p, MatchList& found) {
  // At p = n-1 this gives [0,n-1], which includes placeholder position 0.
  if (p == sentence_end(a) - 1) found.push_back(Match::make(&a, 0, p));
}

void WholeSentencePat::find_low(LexAnalyzer& a, int p, MatchList& found) {
  if (p == 0) found.push_back(Match::make(&a, 0, sentence_end(a) - 1));
}

// ---- word-seq ----

void WordSeq::init(IRSlist* args) {
  // Sub-lists and atoms without a value are skipped; each remaining atom's text is copied into
  // words_.
  for (const IRSlist* e = args->first(); e != nullptr; e = e->next()) {
    if (!e->is_list() && e->val() != nullptr) words_.emplace_back(e->val());
  }
}

const char* WordSeq::missing() const { return words_.empty() ? "words" : nullptr; }

bool WordSeq::words_at(const LexAnalyzer& a, int first) const {
  // Positions below 1 hold no word; words past the end come back null from word() and fail the
  // loop.
  if (first < 1) return false;
  for (std::size_t k = 0; k < words_.size(); ++k) {
    const char* w = a.word(first + static_cast<int>(k));
    // strcasecmp ignores ASCII case only.
    if (w == nullptr || strcasecmp(w, words_[k].c_str()) != 0) return false;
  }
  return true;
}

void WordSeq::find_high(LexAnalyzer& a, int p, MatchList& found) {
  // Example: three words and p=7 give first=5, so the match is [5,7].
  const int first = p - static_cast<int>(words_.size()) + 1;
  if (words_at(a, first)) found.push_back(Match::make(&a, first, p));
}

void WordSeq::find_low(LexAnalyzer& a, int p, MatchList& found) {
  // `last` is computed before the check, but a match is added only if words_at succeeds from p.
  const int last = p + static_cast<int>(words_.size()) - 1;
  if (words_at(a, p)) found.push_back(Match::make(&a, p, last));
}

}  // namespace lorvan
