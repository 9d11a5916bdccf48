/*
 * Computes the bracketed chunk markup of one sentence and prints it. Chunker first maps each word
 * position to the first node with that position in pre-order and collects the chunk roots. mark
 * then walks the positions left to right, giving each run of words under one chunk root an open
 * label at its first word and a close label at its last, and wordless runs become SKIP chunks.
 * glue moves marks so that SKIP chunks written with no white space join their neighbour, and write
 * prints the line. print_chunks runs these in order, and GetChunk prints the sentence of its input
 * node.
 */
#include "deptree/chunk_printer.h"

#include <iostream>
#include <unordered_set>
#include <vector>

#include "deptree/dep_tree.h"
#include "deptree/deps.h"
#include "deptree/tree_match.h"
#include "deptree/val_type.h"
#include "expr/text_operand.h"

namespace lorvan {

namespace {

// is_skip compares pointers, so only this constant counts as a SKIP mark, not a ckroot text that
// happens to read "SKIP".
constexpr const char* kSkip = "SKIP";
constexpr const char* kUnknown = "UKN";

bool is_skip(const char* label) { return label == kSkip; }

// The chunks of one sentence: the node at each word position, the chunk
// roots, and the open and close labels of every position (null: none).
class Chunker {
 public:
  Chunker(Deps& deps, int ckroot);
  void mark();
  void glue();
  void write(std::ostream& out) const;

 private:
  DepTree* chunk_root(DepTree* node) const;
  const char* label(const DepTree* root) const;
  // Closes the chunk of `root` that began at `start`, up to (not including)
  // position `end`; a run of words without node from `gap` on is a SKIP
  // chunk of its own.
  void close(const DepTree* root, int start, int end, int gap);
  void set(std::vector<const char*>& marks, int p, const char* label);

  Deps& deps_;
  int ckroot_;
  // Positions 1 to n_ - 1 are the words.
  int n_;  // the word count, entry 0 included
  // Indexed by position; null where no node has that position.
  std::vector<DepTree*> at_;
  // The top node and every mapped word node that has a ckroot value.
  std::unordered_set<const DepTree*> roots_;
  // open_[p] and close_[p] hold the label of the chunk opening or closing at word p.
  std::vector<const char*> open_;
  std::vector<const char*> close_;
};

Chunker::Chunker(Deps& deps, int ckroot)
    : deps_(deps),
      ckroot_(ckroot),
      n_(deps.sentleng()),
      at_(static_cast<std::size_t>(n_ + 1), nullptr),
      open_(static_cast<std::size_t>(n_ + 1), nullptr),
      close_(static_cast<std::size_t>(n_ + 1), nullptr) {
  DepTree* top = deps.tree();
  if (top == nullptr) return;
  roots_.insert(top);
  // The first node of each position in pre-order, as at_pos finds it.
  for (DepTree* node = top; node != nullptr; node = next_in_subtree(node, top)) {
    const int p = node->pos();
    // Positions outside the words, and positions already taken, are skipped, so a later node at a
    // taken position is neither mapped nor made a chunk root.
    if (p < 1 || p >= n_ || at_[p] != nullptr) continue;
    at_[p] = node;
    if (node->get_propval(ckroot_) != nullptr) roots_.insert(node);
  }
}

// The nearest of node and its ancestors that is a chunk root, or null when none is.
DepTree* Chunker::chunk_root(DepTree* node) const {
  for (DepTree* n = node; n != nullptr; n = n->parent()) {
    if (roots_.contains(n)) return n;
  }
  return nullptr;
}

// A ckroot value is the label only when the property's declared type is char*; otherwise the
// category is used.
const char* Chunker::label(const DepTree* root) const {
  if (root == nullptr || (root == deps_.tree() && root->raw_cat() == nullptr)) return kUnknown;
  void* value = root->get_propval(ckroot_);
  if (value != nullptr && ValType::type_id(ckroot_) == char_ptr_type()) {
    return static_cast<const char*>(value);
  }
  return root->cat();
}

// Ignores positions outside the words, so callers can pass gap - 1 or end - 1 without checks.
void Chunker::set(std::vector<const char*>& marks, int p, const char* label) {
  if (p >= 1 && p < n_) marks[static_cast<std::size_t>(p)] = label;
}

// For example, a root covering 2 and 3, positions 4 and 5 without nodes, end 6 and gap 4 give
// open_[2] and close_[3] the root's label, and open_[4] and close_[5] get SKIP.
void Chunker::close(const DepTree* root, int start, int end, int gap) {
  const char* l = label(root);
  set(open_, start, l);
  if (gap == 0) {
    set(close_, end - 1, l);
    return;
  }
  set(close_, gap - 1, l);
  set(open_, gap, kSkip);
  set(close_, end - 1, kSkip);
}

// gap holds the first position of the current wordless run (0 for none). A change of root closes
// the previous chunk just before i, and wordless positions before the first node become a leading
// SKIP chunk. For example, roots A, A, B at positions 1 to 3 give [1 2]A [3]B.
void Chunker::mark() {
  const DepTree* prev = nullptr;
  bool started = false;
  int start = 1;
  int gap = 0;
  for (int i = 1; i < n_; ++i) {
    DepTree* node = at_[static_cast<std::size_t>(i)];
    if (node == nullptr) {
      if (gap == 0) gap = i;
      continue;
    }
    const DepTree* root = chunk_root(node);
    if (!started || root != prev) {
      if (started) {
        close(prev, start, i, gap);
      } else if (gap > 0) {
        set(open_, gap, kSkip);
        set(close_, i - 1, kSkip);
      }
      started = true;
      prev = root;
      start = i;
    }
    // A node ends the run, so wordless positions between two words of one chunk stay inside that
    // chunk.
    gap = 0;
  }
  // Closes the last chunk with any trailing wordless run as SKIP. With no node at all, start and
  // gap are both 1, so open_[1] is overwritten and the sentence becomes one SKIP chunk.
  if (n_ > 1) close(prev, start, n_, gap);
}

void Chunker::glue() {
  auto at = [](std::vector<const char*>& v, int p) -> const char*& {
    return v[static_cast<std::size_t>(p)];
  };
  // Left to right: when a chunk closes at p and a SKIP chunk opens at p + 1 with no white space
  // before it, the close moves to p + 1 so the SKIP word joins the left chunk; a longer SKIP chunk
  // reopens at p + 2. For example, "They left ." with no space gives [They left.]S.
  for (int p = 1; p <= n_ - 2; ++p) {
    if (at(close_, p) == nullptr || !is_skip(at(open_, p + 1)) || deps_.space(p + 1)[0] != '\0') {
      continue;
    }
    if (at(close_, p + 1) == nullptr && p + 2 < n_) at(open_, p + 2) = kSkip;
    at(close_, p + 1) = at(close_, p);
    at(open_, p + 1) = nullptr;
    at(close_, p) = nullptr;
  }
  // Right to left, the mirror case: a SKIP chunk closing at p - 1 right before a glued opening at
  // p moves that opening to p - 1, and any rest of the SKIP chunk closes at p - 2.
  for (int p = n_ - 1; p >= 2; --p) {
    if (at(open_, p) == nullptr || !is_skip(at(close_, p - 1)) || deps_.space(p)[0] != '\0') {
      continue;
    }
    if (at(open_, p - 1) == nullptr && p >= 3) at(close_, p - 2) = kSkip;
    at(open_, p - 1) = at(open_, p);
    at(close_, p - 1) = nullptr;
    at(open_, p) = nullptr;
  }
}

// Each word but the first is preceded by the white space recorded before it, and a closing bracket
// is followed by its label.
void Chunker::write(std::ostream& out) const {
  for (int p = 1; p < n_; ++p) {
    const auto i = static_cast<std::size_t>(p);
    if (p > 1) out << deps_.space(p);
    if (open_[i] != nullptr) out << '[';
    out << deps_.word(p);
    if (close_[i] != nullptr) out << ']' << close_[i];
  }
  out << '\n';
}

}  // namespace

void print_chunks(Deps& deps, int ckroot, std::ostream& out) {
  Chunker chunker(deps, ckroot);
  chunker.mark();
  out << '\n';
  // mark must come first, as glue only moves the marks it set.
  chunker.glue();
  chunker.write(out);
}

GetChunk::GetChunk() {
  set_input_type(rstree_type());
  set_output_type(rstree_type());
}

// The id is looked up once and copied with the expression.
void GetChunk::init(IRSlist*) { ckroot_ = ValType::get_id("ckroot"); }

// Wrong input types or inputs that are not a DepTree give null; otherwise the whole sentence of
// the node's Deps is printed, whichever node was given, and the input is passed on.
void* GetChunk::eval(void* input, int type) {
  if (!valid_arg_type(type)) return nullptr;
  DepTree* node = DepTree::cast(input);
  if (node == nullptr) return nullptr;
  print_chunks(*node->deps(), ckroot_, std::cout);
  return input;
}

}  // namespace lorvan
