#include "app/ud_sentence_punct.h"

#include <algorithm>

namespace lorvan {

void UdSentencePunct::attach(UdSentence& s) {
  s_ = &s;
  const int n = s.size();
  if (n == 0) return;
  mark_words();
  measure_spans();
  match_pairs();
  for (int p = 1; p <= n; ++p) {
    if (state_[static_cast<std::size_t>(p)] == State::kPending) attach_mark(p);
  }
}

// A word with the relation "punct" moves unless something hangs from it.
void UdSentencePunct::mark_words() {
  const std::size_t size = static_cast<std::size_t>(s_->size()) + 1;
  state_.assign(size, State::kWord);
  side_.assign(size, Side::kNone);
  for (int i = 1; i <= s_->size(); ++i) {
    if (s_->word(i).deprel == "punct") state_[static_cast<std::size_t>(i)] = State::kPending;
  }
  for (int i = 1; i <= s_->size(); ++i) {
    if (head(i) > 0) state_[static_cast<std::size_t>(head(i))] = State::kWord;
  }
}

// The span of every word's subtree, the marks that move left out (their
// heads change; nothing hangs from them).
void UdSentencePunct::measure_spans() {
  const int n = s_->size();
  lo_.resize(static_cast<std::size_t>(n) + 1);
  hi_.resize(static_cast<std::size_t>(n) + 1);
  for (int i = 0; i <= n; ++i) lo_[static_cast<std::size_t>(i)] = hi_[static_cast<std::size_t>(i)] = i;
  for (int k = 1; k <= n; ++k) {
    if (state_[static_cast<std::size_t>(k)] != State::kWord) continue;
    int x = head(k);
    for (int steps = 0; x > 0 && steps < n; ++steps, x = head(x)) {
      lo_[static_cast<std::size_t>(x)] = std::min(lo_[static_cast<std::size_t>(x)], k);
      hi_[static_cast<std::size_t>(x)] = std::max(hi_[static_cast<std::size_t>(x)], k);
    }
  }
}

// Matches the pairs of marks like parentheses: a closing mark closes the
// nearest open one it belongs to, and those opened after it stay unmatched.
// Inner pairs close, and are placed, first.
void UdSentencePunct::match_pairs() {
  open_.clear();
  for (int i = 1; i <= s_->size(); ++i) {
    if (state_[static_cast<std::size_t>(i)] != State::kPending) continue;
    const std::string_view form = s_->word(i).form;
    auto opener = std::find_if(open_.rbegin(), open_.rend(), [this, form](int o) {
      return ud_closing_mark(s_->word(o).form) == form;
    });
    if (opener != open_.rend()) {
      const int o = *opener;
      open_.erase(std::prev(opener.base()), open_.end());
      side_[static_cast<std::size_t>(o)] = Side::kOpening;
      side_[static_cast<std::size_t>(i)] = Side::kClosing;
      attach_pair(o, i);
    } else if (!ud_closing_mark(form).empty()) {
      open_.push_back(i);
      side_[static_cast<std::size_t>(i)] = Side::kOpening;
    } else if (ud_is_closing_bracket(form)) {
      side_[static_cast<std::size_t>(i)] = Side::kClosing;
    }
  }
}

// Both halves hang from the one word between them that hangs from outside.
void UdSentencePunct::attach_pair(int open, int close) {
  int inner_head = 0;
  for (int k = open + 1; k < close; ++k) {
    if (state_[static_cast<std::size_t>(k)] != State::kWord) continue;
    if (head(k) > open && head(k) < close) continue;
    if (inner_head != 0) return;
    inner_head = k;
  }
  if (inner_head == 0 || !projective(open, inner_head)) return;
  const int open_head = head(open);
  place(open, inner_head);
  if (projective(close, inner_head)) {
    place(close, inner_head);
  } else {
    s_->word(open).head = open_head;
    state_[static_cast<std::size_t>(open)] = State::kPending;
  }
}

void UdSentencePunct::attach_mark(int p) {
  climb(p, p - 1, -1, left_);
  climb(p, p + 1, 1, right_);
  const int left = highest_projective(p, left_);
  const int right = highest_projective(p, right_);
  int to = left != 0 ? left : right;
  if (left != 0 && right != 0 && right != left && descends(right, left)) to = right;
  // A half of a pair whose partner is missing or could not be placed with
  // it still belongs to what it opens or closes.
  const Side side = side_[static_cast<std::size_t>(p)];
  if (side == Side::kOpening && right != 0) to = right;
  if (side == Side::kClosing && left != 0) to = left;
  place(p, to != 0 ? to : head(p));
}

// Fills `path` with the climb from the nearest word that is no punctuation
// from `from` on in the direction `step` (-1 or 1); empty when a bracket of
// a pair stands between.
void UdSentencePunct::climb(int p, int from, int step, std::vector<int>& path) const {
  path.clear();
  const int n = s_->size();
  const Side enclosing = step < 0 ? Side::kOpening : Side::kClosing;
  int x = from;
  for (; x >= 1 && x <= n && s_->word(x).punct; x += step) {
    if (side_[static_cast<std::size_t>(x)] == enclosing) return;
  }
  if (x < 1 || x > n) return;
  path.push_back(x);
  for (int steps = 0; steps < n; ++steps) {
    const int h = head(x);
    const bool same_side = step < 0 ? h < p : h > p;
    const bool apart = step < 0 ? hi_[static_cast<std::size_t>(x)] < p : lo_[static_cast<std::size_t>(x)] > p;
    if (h <= 0 || !same_side || !apart) break;
    x = h;
    path.push_back(x);
  }
}

// The highest word of `path` that the mark at p can hang from; 0 for none.
int UdSentencePunct::highest_projective(int p, const std::vector<int>& path) const {
  for (auto at = path.rbegin(); at != path.rend(); ++at) {
    if (projective(p, *at)) return *at;
  }
  return 0;
}

// Whether the mark at p can hang from `to` with no arc crossing its arc
// (the root's arc comes from position 0) and without standing in the gap
// of an arc whose head is not above `to`.  Marks not placed yet do not
// count.
bool UdSentencePunct::projective(int p, int to) const {
  const int lo = std::min(p, to);
  const int hi = std::max(p, to);
  for (int k = 1; k <= s_->size(); ++k) {
    if (k == p || state_[static_cast<std::size_t>(k)] == State::kPending) continue;
    const int h = head(k);
    const bool k_in = k > lo && k < hi;
    const bool h_in = h > lo && h < hi;
    const bool k_out = k < lo || k > hi;
    const bool h_out = h < lo || h > hi;
    if ((k_in && h_out) || (k_out && h_in)) return false;
    if (h > 0 && std::min(k, h) < p && p < std::max(k, h) && !descends(to, h)) return false;
  }
  return true;
}

// Whether x is `from` or lies in its subtree.
bool UdSentencePunct::descends(int x, int from) const {
  for (int steps = 0; x > 0 && steps <= s_->size(); ++steps, x = head(x)) {
    if (x == from) return true;
  }
  return false;
}

void UdSentencePunct::place(int p, int to) {
  s_->word(p).head = to;
  state_[static_cast<std::size_t>(p)] = State::kPlaced;
}

}  // namespace lorvan
