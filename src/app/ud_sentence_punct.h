// UdSentencePunct: moves the punctuation marks of a finished UdSentence
// tree (every word has a head, one root) to where UD hangs them, keeping
// the tree projective around them.  The grammar hangs a mark from the word
// beside it; UD hangs it from the head of the phrase or clause it
// delimits.
//
// A mark that moves is a punctuation word with the relation "punct" and no
// dependents.
//  1. Pairs: brackets, and straight quotes (double or single) taken in turn as opening and
//     closing, are matched like parentheses.  When exactly one word between
//     the two halves (punctuation aside) hangs from outside them, both
//     halves hang from that word, provided neither arc crosses another.
//  2. Every other mark, left to right: from the nearest word on each side
//     that is no punctuation (none when an opening bracket stands between
//     on the left, or a closing one on the right), climb towards the root
//     while the ancestor stays on the same side of the mark and the
//     subtree reached does not reach across the mark.  Of each climb the
//     highest word whose arc to the mark keeps the tree projective (no arc
//     crosses it, the mark lies in no other word's gap) is the side's
//     candidate.  The mark hangs from the lower of the two candidates (the
//     one under the other; if neither is, the left one), or keeps its head
//     when there is no candidate.  An opening mark left over from step 1
//     (unmatched, or its pair not placeable) takes the right candidate, a
//     closing one the left, as they belong to what they open or close; so
//     does a mark that ends a sentence (".", "!", "?", "?!"; not "...")
//     before a word it does not end ("I love her . :)").
//     (Keeping a head that lies on one of the climbs would keep the
//     grammar's local attachments, which are mostly not UD's.)
// No other word's head changes, so no cycle can appear.
//
// Cost: O(n log n) for n words, whatever the shape of the tree, save where
// work repeats: the climbs of a long run of marks after a deep subtree,
// and the insides of pairs nested deep, read once per pair.  The words
// that keep their heads are numbered in depth-first order, so that whether
// one lies under another is a comparison; the arcs sit in range trees
// (range_extremes.h) that say whether an arc reaches out of a stretch of
// words and which heads the arcs spanning a position have.
//
// Ownership: works on the caller's sentence; keeps per-word scratch that
// is reused from sentence to sentence.  Not thread-safe; the program is
// single-threaded.
#ifndef LORVAN_APP_UD_SENTENCE_PUNCT_H_
#define LORVAN_APP_UD_SENTENCE_PUNCT_H_

#include <functional>
#include <vector>

#include "app/range_extremes.h"
#include "app/ud_sentence.h"

namespace lorvan {

class UdSentencePunct {
 public:
  // Re-attaches the marks of `s`, which must be one tree.
  void attach(UdSentence& s);

 private:
  enum class State : char {
    kWord,     // keeps its head
    kPending,  // a mark not placed yet: left out of the checks
    kPlaced,   // a mark already placed
  };
  enum class Side : char { kNone, kOpening, kClosing };

  int head(int i) const { return s_->word(i).head; }
  void mark_words();
  void number_words();
  int next_in_order(int x) const;
  void measure_spans();
  void track_arcs();
  void match_pairs();
  void find_neighbours();
  void attach_pair(int open, int close);
  void attach_mark(int p);
  void climb(int p, int step, std::vector<int>& path) const;
  int highest_projective(int p, const std::vector<int>& path) const;
  bool projective(int p, int to) const;
  bool descends(int x, int from) const;
  void place(int p, int to);
  void add_arc(int k, int h);

  UdSentence* s_ = nullptr;
  std::vector<State> state_;  // per word
  std::vector<Side> side_;    // per word: opening or closing mark of a pair
  // Per word that keeps its head: its number in depth-first order from the
  // root, and the greatest number in its subtree.
  std::vector<int> first_;
  std::vector<int> last_;
  std::vector<int> lo_;      // per word: the leftmost word of its subtree
  std::vector<int> hi_;      // ... and the rightmost (pending marks aside)
  std::vector<int> before_;  // per word: where the climb to its left starts
  std::vector<int> after_;   // ... and to its right; 0 for none
  // Per position, of its own arc and the arcs of its dependents: the
  // leftmost and the rightmost other end.
  RangeExtremes<std::less<int>> reach_lo_;
  RangeExtremes<std::greater<int>> reach_hi_;
  // Per position, of the arcs spanning it: the greatest first_ and the
  // least last_ of their heads.
  RangeExtremes<std::greater<int>> over_first_;
  RangeExtremes<std::less<int>> over_last_;
  // Scratch.
  std::vector<int> child_;    // per word: its first dependent that keeps its head
  std::vector<int> sibling_;  // ... and its next sibling
  std::vector<int> order_;    // the root (0) and the words in depth-first order
  std::vector<int> open_;     // opening marks not closed yet
  std::vector<int> left_;     // the climbs from either side
  std::vector<int> right_;
};

}  // namespace lorvan

#endif  // LORVAN_APP_UD_SENTENCE_PUNCT_H_
