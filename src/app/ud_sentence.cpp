#include "app/ud_sentence.h"

#include <algorithm>
#include <ostream>

namespace lorvan {
namespace {

constexpr std::size_t kArenaBlock = 1024;

// Paired punctuation: what opens, what closes it.
struct Pair {
  std::string_view open;
  std::string_view close;
};
constexpr Pair kBrackets[] = {{"(", ")"}, {"[", "]"}, {"{", "}"}, {"“", "”"},
                              {"‘", "’"}, {"«", "»"},  {"``", "''"}};
// Marks that open or close by where the white space is.
constexpr std::string_view kStraightQuotes[] = {"\"", "'"};

// The relation of a word that hangs from a word the parse did not join it
// to, by its part of speech, whether it stands before its head, and the
// head's part of speech: the commonest relation of such words in the
// training treebank where it holds at least half of them ("the": det 98%;
// a noun before a verb: nsubj 59%, after it: obj 52%; a pronoun before a
// noun: nmod:poss 77%); of the heads, the entries name those that change
// it, and an entry without head holds for any.  "dep" for the others.  The
// relations that bind the words of one name, expression or list (flat,
// fixed, conj) are left out: the parse would have joined those; so is X,
// which is mostly a word without a reading.
struct LeftOutRelation {
  std::string_view upos;
  bool before;
  std::string_view head;  // "" for any
  std::string_view deprel;
};
constexpr LeftOutRelation kLeftOutRelations[] = {
    {"ADJ", true, "", "amod"},         {"ADP", true, "", "case"},
    {"ADP", false, "", "compound:prt"}, {"ADV", true, "", "advmod"},
    {"ADV", false, "", "advmod"},      {"AUX", true, "ADJ", "cop"},
    {"AUX", true, "NOUN", "cop"},      {"AUX", true, "", "aux"},
    {"CCONJ", true, "", "cc"},         {"DET", true, "", "det"},
    {"INTJ", true, "", "discourse"},   {"INTJ", false, "", "discourse"},
    {"NOUN", true, "VERB", "nsubj"},   {"NOUN", true, "ADJ", "nsubj"},
    {"NOUN", true, "NOUN", "compound"}, {"NOUN", false, "VERB", "obj"},
    {"NOUN", false, "ADJ", "obl"},     {"NOUN", false, "NOUN", "nmod"},
    {"NUM", true, "", "nummod"},       {"NUM", false, "VERB", "obl"},
    {"PART", true, "", "mark"},        {"PART", false, "", "case"},
    {"PRON", true, "NOUN", "nmod:poss"}, {"PRON", true, "", "nsubj"},
    {"PRON", false, "ADJ", "obl"},     {"PRON", false, "NOUN", "nmod"},
    {"PRON", false, "", "obj"},        {"PROPN", true, "VERB", "nsubj"},
    {"PROPN", true, "ADJ", "nsubj"},   {"PROPN", true, "NOUN", "compound"},
    {"PROPN", false, "VERB", "obl"},   {"PROPN", false, "ADJ", "obl"},
    {"PROPN", false, "NOUN", "nmod"},  {"SCONJ", true, "", "mark"},
    {"VERB", true, "VERB", "advcl"},   {"VERB", true, "ADJ", "advcl"}};

std::string_view left_out_relation(std::string_view upos, bool before, std::string_view head) {
  for (const LeftOutRelation& r : kLeftOutRelations) {
    if (r.upos == upos && r.before == before && (r.head.empty() || r.head == head)) return r.deprel;
  }
  return "dep";
}

// A field: "_" when empty; white space that would break the line or the
// field becomes "_".
void write_field(std::ostream& out, std::string_view text, bool blanks_allowed) {
  if (text.empty()) {
    out.put('_');
    return;
  }
  const std::string_view breaks = blanks_allowed ? std::string_view("\t\n\r") : std::string_view(" \t\n\r");
  for (std::size_t at = text.find_first_of(breaks); at != std::string_view::npos;
       at = text.find_first_of(breaks)) {
    out.write(text.data(), static_cast<std::streamsize>(at));
    out.put('_');
    text.remove_prefix(at + 1);
  }
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

}  // namespace

std::string_view ud_closing_mark(std::string_view form) {
  if (form == "\"" || form == "'") return form;
  for (const Pair& p : kBrackets) {
    if (form == p.open) return p.close;
  }
  return "";
}

bool ud_is_closing_bracket(std::string_view form) {
  return std::any_of(std::begin(kBrackets), std::end(kBrackets),
                     [form](const Pair& p) { return form == p.close; });
}

UdSentence::UdSentence() : words_(1), strings_(kArenaBlock) {}

void UdSentence::clear() {
  words_.resize(1);
  strings_.clear();
}

UdWord& UdSentence::add_word(std::string_view form) {
  words_.emplace_back();
  words_.back().form = form;
  return words_.back();
}

// ---- One tree ----

void UdSentence::make_one_tree() {
  const int n = size();
  if (n == 0) return;
  top_.assign(static_cast<std::size_t>(n) + 1, 0);
  size_.assign(static_cast<std::size_t>(n) + 1, 0);
  // A word outside the analyses that others hang from tops a piece.
  for (int i = 1; i <= n; ++i) {
    if (const int h = word(i).head; h > 0 && word(h).role == UdRole::kOutside) size_[h] = 1;
  }
  for (int i = 1; i <= n; ++i) {
    UdWord& w = word(i);
    if (w.role != UdRole::kOutside) continue;
    w.head = size_[i] != 0 ? 0 : UdWord::kNoHead;
    if (size_[i] != 0) w.role = UdRole::kAnalysis;
  }
  turn_items_round();
  const int root = choose_root();
  attach_outside_words(root);
  name_relations(root);
}

void UdSentence::turn_items_round() {
  const int n = size();
  std::vector<int>& first = top_;  // scratch: the first part of each item
  std::fill(first.begin(), first.end(), n + 1);
  for (int k = 1; k <= n; ++k) {
    const UdWord& w = word(k);
    if (w.role == UdRole::kItemPart && w.head > 0) first[w.head] = std::min(first[w.head], k);
  }
  for (int h = 1; h <= n; ++h) {
    if (first[h] < h && word(h).role != UdRole::kItemPart) turn_item_round(h, first[h]);
  }
}

void UdSentence::turn_item_round(int head, int first) {
  UdWord& h = word(head);
  UdWord& f = word(first);
  f.head = h.head;
  f.deprel = h.deprel;
  f.role = h.role;
  for (int k = 1; k <= size(); ++k) {
    if (k != first && word(k).head == head) word(k).head = first;
  }
  h.head = first;
  h.role = UdRole::kItemPart;
}

// The top of the piece that word i belongs to (following heads to a word
// with head 0), remembered in top_.  0 for a word without head.
int UdSentence::subtree_top(int i) {
  int x = i;
  for (int steps = 0; steps <= size(); ++steps) {
    if (top_[x] != 0) break;
    const int h = word(x).head;
    if (h == UdWord::kNoHead) return 0;
    if (h == 0) {
      top_[x] = x;
      break;
    }
    x = h;
  }
  const int top = top_[x] != 0 ? top_[x] : x;
  for (int y = i; top_[y] == 0; y = word(y).head) top_[y] = top;
  return top;
}

// Whether the piece topped by i (a later one) makes a better root than the
// one topped by `than`: a clause against a non-clause, or of two
// non-clauses the one with more words.
bool UdSentence::better_root(int i, int than) const {
  const bool verb = is_clause(i);
  if (verb != is_clause(than)) return verb;
  return !verb && size_[i] > size_[than];
}

// Whether the piece topped by i is a clause: a verb, or a word with a
// subject or copula of its own ("it is fine").
bool UdSentence::is_clause(int i) const {
  if (word(i).upos == "VERB") return true;
  for (int k = 1; k <= size(); ++k) {
    if (word(k).head == i && (word(k).deprel.starts_with("nsubj") || word(k).deprel == "cop")) return true;
  }
  return false;
}

int UdSentence::choose_root() {
  const int n = size();
  std::fill(top_.begin(), top_.end(), 0);
  std::fill(size_.begin(), size_.end(), 0);
  for (int i = 1; i <= n; ++i) {
    if (const int t = subtree_top(i)) ++size_[t];
  }
  int root = 0;
  for (int i = 1; i <= n; ++i) {
    UdWord& w = word(i);
    if (w.head != 0) continue;
    if (size_[i] == 1 && w.punct) {
      w.head = UdWord::kNoHead;
      w.role = UdRole::kOutside;
    } else if (root == 0 || better_root(i, root)) {
      root = i;
    }
  }
  if (root == 0) {
    root = 1;
    for (int i = n; i >= 1; --i) {
      if (!word(i).punct) root = i;
    }
    word(root).head = 0;
    word(root).role = UdRole::kAnalysis;
  }
  for (int i = 1; i <= n; ++i) {
    UdWord& w = word(i);
    if (w.head != 0 || i == root) continue;
    w.head = root;
    w.deprel = is_clause(i) ? "parataxis" : left_out_relation(w.upos, i < root, word(root).upos);
  }
  return root;
}

void UdSentence::attach_outside_words(int root) {
  for (int i = 1; i <= size(); ++i) {
    UdWord& w = word(i);
    if (w.head != UdWord::kNoHead) continue;
    w.head = attachment_point(i, root);
    w.deprel = w.punct ? "punct" : left_out_relation(w.upos, i < w.head, word(w.head).upos);
  }
}

int UdSentence::attachment_point(int i, int root) const {
  int to = neighbours_attachment(i, root);
  for (int steps = 0; to > 0 && to != root && steps < size(); ++steps) {
    if (!word(to).punct && !crosses(i, to)) break;
    to = word(to).head;
  }
  return to > 0 ? to : root;
}

// Where word i hangs by its neighbours, the nearest words on either side
// that hang somewhere and are no punctuation: from the top of what follows
// it (the highest ancestor of the right neighbour that still lies to its
// right), or of what a bracket or quote encloses; from the root at an edge
// of the sentence.
int UdSentence::neighbours_attachment(int i, int root) const {
  auto hangs = [this](int k) { return word(k).head != UdWord::kNoHead && !word(k).punct; };
  int left = i - 1;
  while (left >= 1 && !hangs(left)) --left;
  int right = i + 1;
  while (right <= size() && !hangs(right)) ++right;
  const bool has_right = right <= size();
  const UdWord& w = word(i);
  if (w.punct) {
    const bool space_before = i == 1 || word(i - 1).space_after;
    const bool space_after = i == size() || w.space_after;
    bool opening = false;
    bool closing = false;
    for (const Pair& p : kBrackets) {
      opening = opening || w.form == p.open;
      closing = closing || w.form == p.close;
    }
    for (std::string_view q : kStraightQuotes) {
      if (w.form != q) continue;
      opening = space_before && !space_after;
      closing = !space_before && space_after;
    }
    if (opening && has_right && right < partner(i, true)) {
      return highest_between(right, i, partner(i, true));
    }
    if (closing && left >= 1 && left > partner(i, false)) {
      return highest_between(left, partner(i, false), i);
    }
  }
  if (left >= 1 && has_right) return highest_between(right, i, size() + 1);
  return root;
}

// The highest ancestor of `from` (itself included) that lies strictly
// between the positions lo and hi.
int UdSentence::highest_between(int from, int lo, int hi) const {
  int at = from;
  for (int steps = 0; steps < size(); ++steps) {
    const int h = word(at).head;
    if (h <= lo || h >= hi) break;
    at = h;
  }
  return at;
}

// The position of the partner of the mark at i: for an opening mark the
// first closing one after it (size() + 1 when none), for a closing mark
// the last opening one before it (0 when none).
int UdSentence::partner(int i, bool opening) const {
  const std::string_view form = word(i).form;
  std::string_view other = form;
  for (const Pair& p : kBrackets) {
    if (opening && form == p.open) other = p.close;
    if (!opening && form == p.close) other = p.open;
  }
  if (opening) {
    for (int j = i + 1; j <= size(); ++j) {
      if (word(j).form == other) return j;
    }
    return size() + 1;
  }
  for (int j = i - 1; j >= 1; --j) {
    if (word(j).form == other) return j;
  }
  return 0;
}

// Whether an arc between a and b would cross an arc of the tree (arcs
// from the root and words without head aside).
bool UdSentence::crosses(int a, int b) const {
  const int lo = std::min(a, b);
  const int hi = std::max(a, b);
  for (int k = 1; k <= size(); ++k) {
    const int h = word(k).head;
    if (h <= 0) continue;
    const int x = std::min(k, h);
    const int y = std::max(k, h);
    if ((x > lo && x < hi && y > hi) || (y > lo && y < hi && x < lo)) return true;
  }
  return false;
}

void UdSentence::name_relations(int root) {
  for (int i = 1; i <= size(); ++i) {
    UdWord& w = word(i);
    if (i == root) {
      w.deprel = "root";
    } else if (w.role == UdRole::kItemPart) {
      const bool name = w.upos == "PROPN" || word(w.head).upos == "PROPN";
      w.deprel = name ? "flat" : "fixed";
    } else if (w.deprel.empty()) {
      w.deprel = "dep";
    }
  }
}

// ---- CoNLL-U ----

void UdSentence::write(std::ostream& out, long sent_id, std::string_view text) const {
  out << "# sent_id = " << sent_id << "\n# text = " << text << '\n';
  for (int i = 1; i <= size(); ++i) {
    const UdWord& w = word(i);
    out << i << '\t';
    write_field(out, w.form, true);
    out << '\t';
    write_field(out, w.lemma, true);
    out << '\t';
    write_field(out, w.upos, false);
    out << '\t';
    write_field(out, w.xpos, false);
    out << '\t';
    write_field(out, w.feats, false);
    out << '\t' << w.head << '\t';
    write_field(out, w.deprel, false);
    out << "\t_\t" << (w.space_after || i == size() ? "_" : "SpaceAfter=No") << '\n';
  }
  out << '\n';
}

}  // namespace lorvan
