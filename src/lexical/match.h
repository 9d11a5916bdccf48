// Match: what a lexical pattern found in a sentence -- the word positions
// low..high it covers, the lexical item it matched (patterns over words and
// positions match no item), the analyzer of the sentence, and the matches
// of the pattern's parts (sub-matches), in order.  A match with high < low
// is empty: it covers no word and stands between positions high and low.
//
// Matches are handed to rule actions as their input (type "Match*") and
// live only while a rule is applied.  They are made very often, so they
// come from a process-wide pool: Match::make() takes one from the pool, and
// a MatchPtr (or the MatchList that holds the match) gives it back with its
// sub-matches.  After the first sentences the pool holds enough matches and
// matching allocates nothing.
//
// MatchList is an intrusive singly linked list of matches (a match is in at
// most one list at a time: a result list or the sub-matches of another
// match).  A list owns its matches; destroying or clearing it returns them
// to the pool.  Making a list allocates nothing.
//
// Order.  match_cmp() puts empty matches after non-empty ones and orders
// the rest by ascending low; equal lows compare equal.  A list kept in this
// order receives a new match before the first one that does not compare
// less than it, so the newest of equal matches comes first.
//
// Not thread-safe: the pool is shared by the whole process, which is
// single-threaded.
#ifndef LORVAN_LEXICAL_MATCH_H_
#define LORVAN_LEXICAL_MATCH_H_

#include <cstddef>
#include <iosfwd>
#include <iterator>
#include <memory>

namespace lorvan {

class LexAnalyzer;
class LexItem;
class Match;

// Gives a match (and its sub-matches) back to the pool.
struct MatchDeleter {
  void operator()(Match* m) const;
};
using MatchPtr = std::unique_ptr<Match, MatchDeleter>;

class MatchList {
 public:
  class Iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = Match*;
    using difference_type = std::ptrdiff_t;
    using pointer = Match* const*;
    using reference = Match* const&;

    Iterator() = default;
    explicit Iterator(Match* m) : m_(m) {}
    Match* operator*() const { return m_; }
    Iterator& operator++();
    Iterator operator++(int) {
      Iterator old = *this;
      ++*this;
      return old;
    }
    bool operator==(const Iterator& other) const = default;

   private:
    Match* m_ = nullptr;
  };

  MatchList() = default;
  MatchList(MatchList&& other) noexcept;
  MatchList& operator=(MatchList&& other) noexcept;
  MatchList(const MatchList&) = delete;
  MatchList& operator=(const MatchList&) = delete;
  ~MatchList() {
    if (head_ != nullptr) clear();
  }

  bool empty() const { return head_ == nullptr; }
  Match* front() const { return head_; }
  Match* back() const { return tail_; }
  // Counts by walking the list.
  std::size_t size() const;
  Iterator begin() const { return Iterator(head_); }
  Iterator end() const { return Iterator(); }

  void push_back(MatchPtr m);
  void push_front(MatchPtr m);
  // Inserts in match_cmp order (see the header comment).
  void insert_ordered(MatchPtr m);
  // Takes the first match out of the list; null when empty.
  MatchPtr pop_front();

  // Moves every match of `other` to the end / the front of this list, in
  // their order; `other` is left empty.
  void append(MatchList& other);
  void prepend(MatchList& other);
  // Moves every match of `other` (kept in match_cmp order) into this list
  // (kept in that order): they come before equal matches of this list and
  // keep their order -- as if they had been inserted one by one in the
  // order they were added to `other`.
  void merge_ordered(MatchList& other);

  // Destroys every match for which `doomed(match)` is true.
  template <class Pred>
  void remove_if(Pred doomed);
  // Destroys every match.
  void clear();

 private:
  void link_after(Match* prev, Match* m);
  Match* head_ = nullptr;
  Match* tail_ = nullptr;
};

class Match {
 public:
  // A match of low..high of `analyzer`'s sentence, with `item` (may be
  // null) and no sub-matches.
  static MatchPtr make(LexAnalyzer* analyzer, int low, int high, LexItem* item = nullptr);
  // A deep copy: the same span, item and analyzer and copies of the
  // sub-matches.
  MatchPtr duplicate() const;

  int low() const { return low_; }
  int high() const { return high_; }
  void low(int p) { low_ = p; }
  void high(int p) { high_ = p; }
  // Covers no word (high < low).
  bool empty() const { return high_ < low_; }
  LexItem* item() const { return item_; }
  LexAnalyzer* analyzer() const { return analyzer_; }
  MatchList& subs() { return subs_; }
  const MatchList& subs() const { return subs_; }

  // "M[" low "," high "] ", then "Epsilon" for an empty match or the words
  // of the span, a line end, the item (LexItem::print at depth + 1) when
  // there is one, and each sub-match after two blanks per depth level,
  // printed at depth + 1.
  void print(std::ostream& out, int depth) const;

 private:
  friend class MatchList;
  friend struct MatchDeleter;
  friend class MatchPool;
  Match() = default;

  int low_ = 0;
  int high_ = 0;
  LexItem* item_ = nullptr;
  LexAnalyzer* analyzer_ = nullptr;
  MatchList subs_;
  Match* next_ = nullptr;  // the next match of the list holding this one
};

// <0, 0 or >0: empty matches after non-empty ones, otherwise by low.
int match_cmp(const Match& a, const Match& b);

// Debugging aid: m->print(std::cout, 1); "nil" for null.
void prmt(const Match* m);

// The argument-type id of "Match*", the input type of rule actions.
int match_type();

inline MatchList::Iterator& MatchList::Iterator::operator++() {
  m_ = m_->next_;
  return *this;
}

template <class Pred>
void MatchList::remove_if(Pred doomed) {
  Match* prev = nullptr;
  for (Match* m = head_; m != nullptr;) {
    Match* next = m->next_;
    if (doomed(m)) {
      (prev != nullptr ? prev->next_ : head_) = next;
      if (tail_ == m) tail_ = prev;
      m->next_ = nullptr;
      MatchDeleter()(m);
    } else {
      prev = m;
    }
    m = next;
  }
}

}  // namespace lorvan

#endif  // LORVAN_LEXICAL_MATCH_H_
