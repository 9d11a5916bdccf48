// DepCmp: one evaluation run that compares dependency structures (the
// parser's answers) with reference structures (the keys), sentence by
// sentence.  It holds the run's counters and three optional conditions on
// dependency nodes (expressions with input type "RSTree*"):
//   - the key condition and the answer condition select the nodes of each
//     side that are within the scope of the evaluation;
//   - the reversible condition marks dependencies under which governor and
//     dependent may swap roles without counting as an error (an auxiliary
//     and its verb, say).
//
// Comparing a sentence aligns the words of the two structures
// (WordMappings) and examines each aligned group in which one side is a
// single word: each word of the other side whose governor lies outside
// the group is compared with it.  A dependency is a word's attachment to
// a governor with a position; a word without one (a root) is no
// dependency on either side, so identical files score 100 and 100.
//   kc, ac   dependencies of the key and of the answer within scope
//   m        a key dependency the answer does not have
//   s        an answer dependency the key does not have
//   e        both have one, to different governors
//   w        the key's words
// Governors are the same when some acceptable governor of the key word
// and some of the answer word stand at aligned positions.  The acceptable
// governors of a word are its governor and, where the reversible
// condition holds on the word or the governor, the governor's own
// acceptable governors and the reversible neighbours of the two; the top
// of the tree counts as a governor of its own (aligned with the other
// top), so a swap at the root of the sentence is forgiven as well.
//
// Output per sentence: "(", the answer's words (Deps::print_word), the key
// words of each group that counted an error as "; " lines, ")", then
//   ;; w=W e=E m=M s=S kc=KC ac=AC r=RECALL p=PRECISION e/w=RATE
// with recall 100 (kc - m - e) / kc, precision 100 (ac - s - e) / ac and
// rate 100 (m + s + e) / w (100, 100 and 0 for empty counts).  The run's
// totals print as ";;;; w=..." the same way, recall and precision being 0
// for empty counts.
//
// Ownership: the run owns its conditions.  Not thread-safe; the program is
// single-threaded.
#ifndef LORVAN_DEPTREE_DEP_CMP_H_
#define LORVAN_DEPTREE_DEP_CMP_H_

#include <iosfwd>
#include <memory>
#include <vector>

#include "expr/lexp.h"

namespace lorvan {

class DepTree;
class Deps;
class WordMappings;

// The position of the nearest ancestor of `node` that has one (pos >= 0),
// or -1 (also for null).
int parent_pos(const DepTree* node);

// The counters of a sentence or of a whole run.
struct DepCounts {
  int kc = 0;  // key dependencies counted
  int ac = 0;  // answer dependencies counted
  int m = 0;   // missing: in the key, not in the answer
  int s = 0;   // spurious: in the answer, not in the key
  int e = 0;   // wrong governor
  int w = 0;   // words

  // Adds every counter of `other`.
  DepCounts& operator+=(const DepCounts& other);
};

class DepCmp {
 public:
  // A run with all counters 0 and the given conditions (null: none).
  DepCmp(std::unique_ptr<LExp> reversible, std::unique_ptr<LExp> key_cond,
         std::unique_ptr<LExp> answer_cond);
  DepCmp(const DepCmp&) = delete;
  DepCmp& operator=(const DepCmp&) = delete;

  // Sets every counter to 0; the conditions stay.
  void clear() { counts_ = DepCounts(); }

  // The run's counters.
  DepCounts& counts() { return counts_; }
  const DepCounts& counts() const { return counts_; }

  // The conditions, or null when not given.
  LExp* reversible_cond() const { return reversible_.get(); }
  LExp* key_cond() const { return key_cond_.get(); }
  LExp* answer_cond() const { return answer_cond_.get(); }

  // Whether the reversible condition exists and holds for `node` (a
  // non-null result).
  bool reversible(DepTree* node) const;

  // Compares one sentence, prints it on `out` and adds its counters to the
  // run's; returns the sentence's e.
  int evaluate(Deps& key, Deps& answer, std::ostream& out);
  // The run's totals line.
  void print_results(std::ostream& out) const;

  // Whether key node `k` and answer node `a` have the same governor under
  // `mappings`; false when either is null.
  bool eq(DepTree* k, DepTree* a, const WordMappings& mappings) const;
  // Appends the acceptable governors of `node` to `list`, each once.
  void get_parents(DepTree* node, std::vector<DepTree*>& list) const;
  // True without `cond`; otherwise whether it holds on the node at one of
  // the positions from..to.
  static bool within_eval_scope(const Deps& deps, LExp* cond, int from, int to);

 private:
  // The counts of one group whose single word is `single` on the key side
  // (`key_single`) or the answer side, against the words from..to of
  // `others`, the other side.
  void compare_group(DepTree* single, bool key_single, const Deps& others, int from, int to,
                     bool kin, bool ain, const WordMappings& mappings, DepCounts& c) const;

  std::unique_ptr<LExp> reversible_;
  std::unique_ptr<LExp> key_cond_;
  std::unique_ptr<LExp> answer_cond_;
  DepCounts counts_;
};

}  // namespace lorvan

#endif  // LORVAN_DEPTREE_DEP_CMP_H_
