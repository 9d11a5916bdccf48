// RangeExtremes: a value per position 0..size-1 that only ever improves,
// where "better" is Better (std::less<int> keeps minima, std::greater<int>
// maxima).  Improving every position of a range, and asking for the best
// value over a range, each take O(log size); a single position is the
// range of one.  The punctuation pass keeps with it the arcs that reach
// out of a stretch of words and the arcs that span a position.
//
// Ownership: owns its two arrays, reused by reset().  Not thread-safe; the
// program is single-threaded.
#ifndef LORVAN_APP_RANGE_EXTREMES_H_
#define LORVAN_APP_RANGE_EXTREMES_H_

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <vector>

namespace lorvan {

template <class Better>
class RangeExtremes {
 public:
  // Positions 0..size-1, every one `none` (worse than any value given).
  void reset(int size, int none) {
    none_ = none;
    leaves_ = 1;
    while (leaves_ < size) leaves_ *= 2;
    best_.assign(2 * static_cast<std::size_t>(leaves_), none);
    whole_.assign(2 * static_cast<std::size_t>(leaves_), none);
  }

  // Every position in [from, to) takes `value` where that is better.
  void improve(int from, int to, int value) {
    assert(0 <= from && to <= leaves_);
    if (from < to) improve(1, 0, leaves_, from, to, value);
  }

  // The best value over [from, to); `none` when the range is empty.
  int best(int from, int to) const {
    assert(0 <= from && to <= leaves_);
    return from < to ? best(1, 0, leaves_, from, to) : none_;
  }

 private:
  int better(int a, int b) const { return Better()(b, a) ? b : a; }
  int& at(std::vector<int>& v, int node) { return v[static_cast<std::size_t>(node)]; }
  int at(const std::vector<int>& v, int node) const { return v[static_cast<std::size_t>(node)]; }

  // Node `node` covers [lo, hi).
  void improve(int node, int lo, int hi, int from, int to, int value) {
    if (to <= lo || hi <= from) return;
    if (from <= lo && hi <= to) {
      at(whole_, node) = better(at(whole_, node), value);
      at(best_, node) = better(at(best_, node), value);
      return;
    }
    const int mid = lo + (hi - lo) / 2;
    improve(2 * node, lo, mid, from, to, value);
    improve(2 * node + 1, mid, hi, from, to, value);
    const int below = better(at(best_, 2 * node), at(best_, 2 * node + 1));
    at(best_, node) = better(at(whole_, node), below);
  }

  int best(int node, int lo, int hi, int from, int to) const {
    if (to <= lo || hi <= from) return none_;
    if (from <= lo && hi <= to) return at(best_, node);
    const int mid = lo + (hi - lo) / 2;
    // What the whole node took holds for the part of it inside the range.
    return better(at(whole_, node),
                  better(best(2 * node, lo, mid, from, to), best(2 * node + 1, mid, hi, from, to)));
  }

  int none_ = 0;
  int leaves_ = 1;
  std::vector<int> best_;   // per node: the best value below it
  std::vector<int> whole_;  // per node: the best value given to all of it
};

}  // namespace lorvan

#endif  // LORVAN_APP_RANGE_EXTREMES_H_
