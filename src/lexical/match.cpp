/*
 * Implements the pool that matches come from and the intrusive list that owns them. MatchPool
 * hands out Match objects carved from blocks of 256 and takes them back through MatchDeleter,
 * which MatchList uses whenever it destroys a match. Lists splice matches through each match's
 * next_ field, keeping head_ and tail_ consistent, and the ordered operations compare with
 * match_cmp. Match::make fills a pooled match, and duplicate copies a whole tree of sub-matches.
 */
#include "lexical/match.h"

#include <iostream>
#include <utility>
#include <vector>

#include "command/arg_types.h"
#include "lexical/lex_analyzer.h"
#include "lexical/lex_item.h"

namespace lorvan {

// The matches not in use, chained through next_.  Matches are made in
// blocks and never freed: the pool only grows to the most matches alive at
// one time.
class MatchPool {
 public:
  static MatchPool& instance() {
    // Never destroyed, so matches may be given back at any time.
    static MatchPool* pool = new MatchPool;
    return *pool;
  }

  // Pops the head of the free chain; next_ is cleared so the match joins a list unlinked.
  Match* take() {
    if (free_ == nullptr) grow();
    Match* m = free_;
    free_ = m->next_;
    m->next_ = nullptr;
    return m;
  }

  void give_back(Match* m) {
    // Clearing subs_ gives the sub-matches back first, recursively; low_ and high_ are left for
    // make() to overwrite.
    m->subs_.clear();
    m->item_ = nullptr;
    m->analyzer_ = nullptr;
    m->next_ = free_;
    free_ = m;
  }

 private:
  static constexpr std::size_t kBlock = 256;

  // Elements are pushed one by one onto the free chain, so the block's last element is taken
  // first; blocks stay in blocks_ for the pool's life.
  void grow() {
    blocks_.emplace_back(new Match[kBlock]);
    Match* block = blocks_.back().get();
    for (std::size_t i = 0; i < kBlock; ++i) {
      block[i].next_ = free_;
      free_ = &block[i];
    }
  }

  std::vector<std::unique_ptr<Match[]>> blocks_;
  Match* free_ = nullptr;
};

void MatchDeleter::operator()(Match* m) const {
  if (m != nullptr) MatchPool::instance().give_back(m);
}

// ---- MatchList ----

MatchList::MatchList(MatchList&& other) noexcept
    : head_(std::exchange(other.head_, nullptr)), tail_(std::exchange(other.tail_, nullptr)) {}

MatchList& MatchList::operator=(MatchList&& other) noexcept {
  if (this != &other) {
    // Matches this list owns go back to the pool before it takes over the other's chain.
    clear();
    head_ = std::exchange(other.head_, nullptr);
    tail_ = std::exchange(other.tail_, nullptr);
  }
  return *this;
}

std::size_t MatchList::size() const {
  std::size_t n = 0;
  for (const Match* m = head_; m != nullptr; m = m->next_) ++n;
  return n;
}

void MatchList::link_after(Match* prev, Match* m) {
  // A null `prev` links at the head; on an empty list tail_ and prev are both null, so m also
  // becomes the tail.
  Match*& link = prev != nullptr ? prev->next_ : head_;
  m->next_ = link;
  link = m;
  if (tail_ == prev) tail_ = m;
}

void MatchList::push_back(MatchPtr m) {
  if (m != nullptr) link_after(tail_, m.release());
}

void MatchList::push_front(MatchPtr m) {
  if (m != nullptr) link_after(nullptr, m.release());
}

void MatchList::insert_ordered(MatchPtr m) {
  if (m == nullptr) return;
  Match* prev = nullptr;
  // Passes only matches that compare strictly less: with lows 2, 5, 5, 7, a new low-5 match goes
  // after 2 and before both 5s.
  for (Match* cur = head_; cur != nullptr && match_cmp(*cur, *m) < 0; cur = cur->next_) prev = cur;
  link_after(prev, m.release());
}

MatchPtr MatchList::pop_front() {
  Match* m = head_;
  if (m == nullptr) return nullptr;
  head_ = m->next_;
  if (head_ == nullptr) tail_ = nullptr;
  m->next_ = nullptr;
  return MatchPtr(m);
}

void MatchList::append(MatchList& other) {
  if (other.empty()) return;
  (tail_ != nullptr ? tail_->next_ : head_) = other.head_;
  tail_ = other.tail_;
  other.head_ = other.tail_ = nullptr;
}

void MatchList::prepend(MatchList& other) {
  if (other.empty()) return;
  // Other's last match is linked to this list's first; an empty list takes other's tail as its
  // own.
  other.tail_->next_ = head_;
  if (tail_ == nullptr) tail_ = other.tail_;
  head_ = other.head_;
  other.head_ = other.tail_ = nullptr;
}

void MatchList::merge_ordered(MatchList& other) {
  // prev and cur persist across insertions, so each match of `other` is searched for only after
  // the one before it: lows 3, 5old merged with 5a, 5b give 3, 5a, 5b, 5old.
  Match* prev = nullptr;
  Match* cur = head_;
  while (MatchPtr m = other.pop_front()) {
    while (cur != nullptr && match_cmp(*cur, *m) < 0) {
      prev = cur;
      cur = cur->next_;
    }
    Match* added = m.get();
    link_after(prev, m.release());
    prev = added;
  }
}

void MatchList::clear() {
  while (head_ != nullptr) {
    Match* m = head_;
    head_ = m->next_;
    m->next_ = nullptr;
    // The match is unlinked from this list before the deleter, which clears its own sub-list.
    MatchDeleter()(m);
  }
  tail_ = nullptr;
}

// ---- Match ----

MatchPtr Match::make(LexAnalyzer* analyzer, int low, int high, LexItem* item) {
  // The span is not checked; high < low gives an empty match.
  MatchPtr m(MatchPool::instance().take());
  m->analyzer_ = analyzer;
  m->low_ = low;
  m->high_ = high;
  m->item_ = item;
  return m;
}

MatchPtr Match::duplicate() const {
  MatchPtr copy = make(analyzer_, low_, high_, item_);
  // Copies the sub-matches recursively, appending them in their order.
  for (const Match* sub : subs_) copy->subs_.push_back(sub->duplicate());
  return copy;
}

void Match::print(std::ostream& out, int depth) const {
  out << "M[" << low_ << ',' << high_ << "] ";
  if (empty()) {
    out << "Epsilon";
  } else if (analyzer_ != nullptr) {
    // The words are printed only when the match knows its analyzer.
    out << analyzer_->words(low_, high_);
  }
  out << '\n';
  if (item_ != nullptr) item_->print(out, depth + 1);
  for (const Match* sub : subs_) {
    for (int i = 0; i < depth; ++i) out << "  ";
    sub->print(out, depth + 1);
  }
}

int match_cmp(const Match& a, const Match& b) {
  if (a.empty() != b.empty()) return a.empty() ? 1 : -1;
  if (a.empty()) return 0;
  // Only lows are compared, so 2..3 and 2..5 compare equal.
  return a.low() < b.low() ? -1 : a.low() > b.low() ? 1 : 0;
}

void prmt(const Match* m) {
  if (m == nullptr) {
    std::cout << "nil\n";
    return;
  }
  m->print(std::cout, 1);
}

int match_type() {
  // Looked up once and kept in the function-local static.
  static const int id = arg_type_id("Match*");
  return id;
}

}  // namespace lorvan
