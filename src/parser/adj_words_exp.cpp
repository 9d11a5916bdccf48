/*
 * Evaluates assert-adj-words-in-deps. eval sizes slots_ to the input tree's sentence and fills it
 * either from the surface words or, through fill_from_tree, from the roots of the subtree's nodes.
 * Each position still null then takes its surface word unless the exclude condition holds for it.
 * The non-empty words go to the ProxyFts extractor in sentence order. A null slot means no node
 * gave the position; an empty string means a node gave it but was left out, which keeps the
 * surface word out.
 */
#include "parser/adj_words_exp.h"

#include "command/arg_types.h"
#include "command/irslist.h"
#include "deptree/dep_tree.h"
#include "deptree/deps.h"

namespace lorvan {

namespace {

int word_type() {
  // The type id is looked up on the first call and kept.
  static const int type = arg_type_id("char*");
  return type;
}

// Calls f on every node of `top`'s subtree, children before their parent.
template <class F>
void for_each_post_order(DepTree* top, F f) {
  DepTree* n = top;
  while (n->first() != nullptr) n = n->first();
  // Starts at the leftmost leaf. After each node it moves to the next sibling's leftmost leaf, or,
  // when there is no sibling, to the parent, whose children are then all done. Visiting `top` ends
  // the walk, so top's own siblings are never entered.
  for (;;) {
    f(n);
    if (n == top) return;
    if (n->next() != nullptr) {
      n = n->next();
      while (n->first() != nullptr) n = n->first();
    } else {
      n = n->parent();
    }
  }
}

}  // namespace

AssertAdjWordsInDeps::AssertAdjWordsInDeps() { set_input_type(arg_type_id("RSTree*")); }

void AssertAdjWordsInDeps::init(IRSlist* args) {
  if (std::unique_ptr<IRSlist> cond = args->remove_arg(":cond", true)) {
    cond_ = LExp::get_exp(cond.get());
  }
  if (std::unique_ptr<IRSlist> exclude = args->remove_arg(":exclude", true)) {
    exclude_ = LExp::get_exp(exclude.get());
  }
  surface_ = args->remove_flag(":surface");
  // This expression's own options are removed first, so the extractor's init sees only the
  // remaining arguments.
  fts_.init(args);
}

bool AssertAdjWordsInDeps::excluded(const char* word) const {
  return exclude_ && exclude_->eval(const_cast<char*>(word), word_type()) != nullptr;
}

void AssertAdjWordsInDeps::fill_from_tree(DepTree* top) {
  const int node_type = input_type();
  for_each_post_order(top, [&](DepTree* node) {
    const int p = node->pos();
    // Nodes whose position lies outside the sentence are skipped.
    if (p < 0 || p >= static_cast<int>(slots_.size())) return;
    const char* root = node->root() != nullptr ? node->root() : "";
    const bool left_out =
        (cond_ && cond_->eval(DepTree::value(node), node_type) == nullptr) || excluded(root);
    // A left-out node writes an empty string rather than null, so the surface word cannot take its
    // place.
    slots_[static_cast<std::size_t>(p)] = left_out ? "" : root;
  });
}

void* AssertAdjWordsInDeps::eval(void* input, int type) {
  if (!valid_arg_type(type) || input == nullptr) return nullptr;
  DepTree* top = DepTree::cast(input);
  const Deps* deps = top->deps();
  const int n = deps != nullptr ? deps->sentleng() : 0;
  // With no Deps, n is 0, so there are no slots and an empty word list goes to the extractor.
  slots_.assign(static_cast<std::size_t>(n > 0 ? n : 0), nullptr);
  words_.clear();
  if (surface_) {
    for (int i = 1; i < n; ++i) slots_[static_cast<std::size_t>(i)] = deps->word(i);
  } else {
    fill_from_tree(top);
  }
  // Position 0 is never passed on, even when a tree node filled it.
  for (int i = 1; i < n; ++i) {
    const char*& slot = slots_[static_cast<std::size_t>(i)];
    if (slot == nullptr && !excluded(deps->word(i))) slot = deps->word(i);
    if (slot != nullptr && slot[0] != '\0') words_.push_back(slot);
  }
  fts_.extractFeatures(words_);
  // The result is always null; the extractor does the work.
  return nullptr;
}

void adj_words_exp_init() {
  static bool done = false;
  if (done) return;
  done = true;
  LExp::exp_proto(std::make_unique<AssertAdjWordsInDeps>(), nullptr,
                  "(assert-adj-words-in-deps [:cond <lexp>] [:exclude <lexp>] [:surface] :db DB "
                  "[:rel REL] [:middle-cond <lexp>] [:window-size N] [:directional])\n    counts "
                  "the words of the input dependency tree's sentence and the pairs of nearby "
                  "words into the triple database DB");
}

}  // namespace lorvan
