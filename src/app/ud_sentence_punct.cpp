#include "app/ud_sentence_punct.h"

#include <algorithm>
#include <limits>

namespace lorvan {
namespace {

constexpr int kMin = std::numeric_limits<int>::min();
constexpr int kMax = std::numeric_limits<int>::max();

std::size_t at(int i) { return static_cast<std::size_t>(i); }

// A mark that ends a sentence: ".", "!", "?" and runs of "!" and "?"
// ("!!", "?!"); an ellipsis ("...") is none, as it also leads on.
bool ends_sentence(std::string_view form) {
  if (form == ".") return true;
  return !form.empty() && form.find_first_not_of("!?") == std::string_view::npos;
}

}  // namespace

void UdSentencePunct::attach(UdSentence& s) {
  s_ = &s;
  const int n = s.size();
  if (n == 0) return;
  mark_words();
  number_words();
  measure_spans();
  track_arcs();
  match_pairs();
  find_neighbours();
  for (int p = 1; p <= n; ++p) {
    if (state_[at(p)] == State::kPending) attach_mark(p);
  }
}

// A punctuation word with the relation "punct" moves unless something
// hangs from it.
void UdSentencePunct::mark_words() {
  const std::size_t size = at(s_->size()) + 1;
  state_.assign(size, State::kWord);
  side_.assign(size, Side::kNone);
  for (int i = 1; i <= s_->size(); ++i) {
    const UdWord& w = s_->word(i);
    if (w.punct && w.deprel == "punct") state_[at(i)] = State::kPending;
  }
  for (int i = 1; i <= s_->size(); ++i) {
    if (head(i) > 0) state_[at(head(i))] = State::kWord;
  }
}

// Numbers the words that keep their heads depth-first from the root (0),
// so that a subtree is a run of numbers.  Words no path from the root
// reaches (not in a tree) and the marks each get a run of their own.
void UdSentencePunct::number_words() {
  const int n = s_->size();
  child_.assign(at(n) + 1, 0);
  sibling_.assign(at(n) + 1, 0);
  for (int k = n; k >= 1; --k) {
    const int h = head(k);
    if (state_[at(k)] != State::kWord || h < 0 || h > n) continue;
    sibling_[at(k)] = child_[at(h)];
    child_[at(h)] = k;
  }
  first_.assign(at(n) + 1, -1);
  order_.clear();
  for (int x = 0; x >= 0;) {
    first_[at(x)] = static_cast<int>(order_.size());
    order_.push_back(x);
    x = next_in_order(x);
  }
  for (int x = 1; x <= n; ++x) {
    if (first_[at(x)] < 0) first_[at(x)] = static_cast<int>(order_.size()) + x;
  }
  last_ = first_;
  for (auto x = order_.rbegin(); x != order_.rend() && *x != 0; ++x) {
    int& above = last_[at(head(*x))];
    above = std::max(above, last_[at(*x)]);
  }
}

// The word after x in depth-first order: its first dependent, else the
// next sibling of x or of its nearest ancestor that has one; -1 after the
// last.
int UdSentencePunct::next_in_order(int x) const {
  if (child_[at(x)] != 0) return child_[at(x)];
  for (; x != 0; x = head(x)) {
    if (sibling_[at(x)] != 0) return sibling_[at(x)];
  }
  return -1;
}

// The span of every word's subtree, the marks that move left out (their
// heads change; nothing hangs from them).
void UdSentencePunct::measure_spans() {
  const int n = s_->size();
  lo_.resize(at(n) + 1);
  hi_.resize(at(n) + 1);
  for (int i = 0; i <= n; ++i) lo_[at(i)] = hi_[at(i)] = i;
  for (auto x = order_.rbegin(); x != order_.rend() && *x != 0; ++x) {
    const int h = head(*x);
    if (h == 0) continue;
    lo_[at(h)] = std::min(lo_[at(h)], lo_[at(*x)]);
    hi_[at(h)] = std::max(hi_[at(h)], hi_[at(*x)]);
  }
}

// The arcs of the words that keep their heads.
void UdSentencePunct::track_arcs() {
  const int positions = s_->size() + 1;
  reach_lo_.reset(positions, kMax);
  reach_hi_.reset(positions, kMin);
  over_first_.reset(positions, kMin);
  over_last_.reset(positions, kMax);
  for (int k = 1; k <= s_->size(); ++k) {
    if (state_[at(k)] == State::kWord) add_arc(k, head(k));
  }
}

// Matches the pairs of marks like parentheses: a closing mark closes the
// nearest open one it belongs to, and those opened after it stay unmatched.
// Inner pairs close, and are placed, first.
void UdSentencePunct::match_pairs() {
  open_.clear();
  for (int i = 1; i <= s_->size(); ++i) {
    if (state_[at(i)] != State::kPending) continue;
    const std::string_view form = s_->word(i).form;
    auto opener = std::find_if(open_.rbegin(), open_.rend(), [this, form](int o) {
      return ud_closing_mark(s_->word(o).form) == form;
    });
    if (opener != open_.rend()) {
      const int o = *opener;
      open_.erase(std::prev(opener.base()), open_.end());
      side_[at(o)] = Side::kOpening;
      side_[at(i)] = Side::kClosing;
      attach_pair(o, i);
    } else if (!ud_closing_mark(form).empty()) {
      open_.push_back(i);
      side_[at(i)] = Side::kOpening;
    } else if (ud_is_closing_bracket(form)) {
      side_[at(i)] = Side::kClosing;
    }
  }
}

// Where the climbs beside each mark start: the nearest word on either side
// that is no punctuation, none when the opening half of a pair (on the
// left) or the closing half (on the right) stands between.
void UdSentencePunct::find_neighbours() {
  const int n = s_->size();
  before_.assign(at(n) + 1, 0);
  after_.assign(at(n) + 1, 0);
  for (int i = 1, word = 0; i <= n; ++i) {
    before_[at(i)] = word;
    if (!s_->word(i).punct) word = i;
    if (side_[at(i)] == Side::kOpening) word = 0;
  }
  for (int i = n, word = 0; i >= 1; --i) {
    after_[at(i)] = word;
    if (!s_->word(i).punct) word = i;
    if (side_[at(i)] == Side::kClosing) word = 0;
  }
}

// Both halves hang from the one word between them that hangs from outside.
// The opening half's arc lies left of the closing half, so the two checks
// do not depend on each other.
void UdSentencePunct::attach_pair(int open, int close) {
  int inner_head = 0;
  for (int k = open + 1; k < close; ++k) {
    if (state_[at(k)] != State::kWord) continue;
    if (head(k) > open && head(k) < close) continue;
    if (inner_head != 0) return;
    inner_head = k;
  }
  if (inner_head == 0 || !projective(open, inner_head) || !projective(close, inner_head)) return;
  place(open, inner_head);
  place(close, inner_head);
}

void UdSentencePunct::attach_mark(int p) {
  climb(p, -1, left_);
  climb(p, 1, right_);
  const int left = highest_projective(p, left_);
  const int right = highest_projective(p, right_);
  int to = left != 0 ? left : right;
  if (left != 0 && right != 0 && right != left && descends(right, left)) to = right;
  // A half of a pair whose partner is missing or could not be placed with
  // it still belongs to what it opens or closes; a mark that ends a
  // sentence, to what it ends (". :)", "! Thanks").
  const Side side = side_[at(p)];
  if (side == Side::kOpening && right != 0) to = right;
  if ((side == Side::kClosing || ends_sentence(s_->word(p).form)) && left != 0) to = left;
  place(p, to != 0 ? to : head(p));
}

// Fills `path` with the climb from the neighbour of p in the direction
// `step` (-1 or 1); empty when there is none.
void UdSentencePunct::climb(int p, int step, std::vector<int>& path) const {
  path.clear();
  int x = step < 0 ? before_[at(p)] : after_[at(p)];
  if (x == 0) return;
  path.push_back(x);
  for (int steps = 0; steps < s_->size(); ++steps) {
    const int h = head(x);
    const bool same_side = step < 0 ? h < p : h > p;
    const bool apart = step < 0 ? hi_[at(x)] < p : lo_[at(x)] > p;
    if (h <= 0 || !same_side || !apart) break;
    x = h;
    path.push_back(x);
  }
}

// The highest word of `path` that the mark at p can hang from; 0 for none.
int UdSentencePunct::highest_projective(int p, const std::vector<int>& path) const {
  for (auto top = path.rbegin(); top != path.rend(); ++top) {
    if (projective(p, *top)) return *top;
  }
  return 0;
}

// Whether the mark at p can hang from `to` (a word that keeps its head)
// with no arc crossing its arc (the root's arc comes from position 0) and
// without standing in the gap of an arc whose head is not above `to`.
// Marks not placed yet do not count.
bool UdSentencePunct::projective(int p, int to) const {
  const int lo = std::min(p, to);
  const int hi = std::max(p, to);
  if (reach_lo_.best(lo + 1, hi) < lo || reach_hi_.best(lo + 1, hi) > hi) return false;
  const int number = first_[at(to)];
  return over_first_.best(p, p + 1) <= number && number <= over_last_.best(p, p + 1);
}

// Whether x is `from` or lies in its subtree; both keep their heads.
bool UdSentencePunct::descends(int x, int from) const {
  return first_[at(from)] <= first_[at(x)] && first_[at(x)] <= last_[at(from)];
}

void UdSentencePunct::place(int p, int to) {
  s_->word(p).head = to;
  state_[at(p)] = State::kPlaced;
  add_arc(p, to);
}

// Takes the arc from k to its head h into the checks.
void UdSentencePunct::add_arc(int k, int h) {
  reach_lo_.improve(k, k + 1, h);
  reach_hi_.improve(k, k + 1, h);
  if (h <= 0) return;
  reach_lo_.improve(h, h + 1, k);
  reach_hi_.improve(h, h + 1, k);
  over_first_.improve(std::min(k, h) + 1, std::max(k, h), first_[at(h)]);
  over_last_.improve(std::min(k, h) + 1, std::max(k, h), last_[at(h)]);
}

}  // namespace lorvan
