/*
 * Turns the parser's chart into a dependency structure. make_parse_forest traces every item a
 * RootCate accepts into a TNode of a ParseForest, then keeps only the roots of the cheapest MIC
 * cover. get_deps builds the trees of those roots while collecting associations between trees and
 * parse items, attaches trace nodes for moved constituents, adds isolated nodes, applies the
 * modifier rules and sets the foci. The make_dep_node overloads build single nodes, and
 * find_antecedent and attach_trace place gaps.
 */
#include "parser/parse_forest.h"

#include <algorithm>
#include <ostream>
#include <vector>

#include "command/arg_types.h"
#include "deptree/deps.h"
#include "deptree/tree_modifier.h"
#include "features/avlist.h"
#include "features/traceatt.h"
#include "lexical/lex_analyzer.h"
#include "lexical/lex_item.h"
#include "lexicon/avmeaning.h"
#include "parser/builtin_atts.h"
#include "parser/gcate.h"
#include "parser/mic.h"
#include "parser/parser_weights.h"
#include "parser/pitem.h"
#include "parser/root_cate.h"
#include "parser/tnode.h"
#include "parser/vantic_parser.h"

namespace lorvan {

namespace {

// The nodes of `root`'s subtree in pre-order, `root` included.
std::vector<DepTree*> subtree_nodes(DepTree* root) {
  std::vector<DepTree*> out;
  for (DepTree* n = root; n != nullptr; n = next_in_subtree(n, root)) out.push_back(n);
  return out;
}

// Whether a trace record of `item` comes from an item of `lexitem`.
bool traces_from(const TraceVal* traces, const LexItem* lexitem) {
  if (traces == nullptr) return false;
  for (const TraceRec& rec : traces->list()) {
    // A record matches when its item's lexical item is the same object, compared by pointer.
    if (rec.item != nullptr && rec.item->lexitem() == lexitem) return true;
  }
  return false;
}

// Whether one of the pending movements of `tree`'s vector has traces from
// an item of `lexitem`.
bool has_gap_for(const DepTree* tree, const LexItem* lexitem) {
  const AttVec* vec = tree->attvec();
  const AVList* moves = vec != nullptr ? avlist_val(*vec, builtin_atts().move) : nullptr;
  if (moves == nullptr) return false;
  for (int k = 0; k < moves->length(); ++k) {
    const AttVec* v = (*moves)[k];
    if (v != nullptr && traces_from(trace_val(*v), lexitem)) return true;
  }
  return false;
}

// The node name of a lexical item's meaning, or null.
const char* meaning_node_name(Deps& deps, const LexItem* l) {
  const AVMeaning* m = AVMeaning::castToAVMeaning(l->meaning());
  std::string name;
  if (m == nullptr || !node_name(m->vec(), name)) return nullptr;
  // Copied into deps, so the returned pointer outlives the local string.
  return deps.dup_str(name.c_str());
}

}  // namespace

// ---- ParseForest ----

ParseForest::ParseForest(int buckets) { nodes_.reserve(buckets > 0 ? buckets : 1); }

ParseForest::~ParseForest() = default;

TNode* ParseForest::trace(PItem* item) {
  // Memoised: each parse item gets at most one node.
  if (TNode* node = find(item)) return node;
  auto made = std::make_unique<TNode>(this, item);
  TNode* node = made.get();
  // The node is registered before it is decomposed, so a nested trace of the same item finds it
  // instead of building another.
  nodes_.emplace(item, std::move(made));
  order_.push_back(node);
  // Beyond kMaxTraceDepth nested traces, nodes are still made and registered but are not
  // decomposed.
  if (depth_ < kMaxTraceDepth) {
    ++depth_;
    node->decompose();
    --depth_;
  }
  return node;
}

TNode* ParseForest::find(const PItem* item) const {
  auto it = nodes_.find(item);
  return it != nodes_.end() ? it->second.get() : nullptr;
}

void ParseForest::reserve(std::size_t items) {
  nodes_.reserve(items);
  dcmps_.reserve(items);
}

void ParseForest::root(TNode* node) {
  // A node made root twice is listed only once.
  if (is_root_.insert(node).second) roots_.push_back(node);
}

void ParseForest::find_optimal_roots() {
  LexAnalyzer* analyzer = parser_ != nullptr ? parser_->lex_analyzer() : nullptr;
  const int n = analyzer != nullptr ? analyzer->sentleng() : 0;
  MIC mic(n);
  int last_high = -1;
  for (TNode* r : roots_) {
    // A root's offered cost is its own weight plus its prior.
    mic.offer(r, r->pitem()->low(), r->pitem()->high(), r->w() + static_cast<float>(r->prior()));
    last_high = std::max(last_high, r->pitem()->high());
  }
  std::vector<const char*> words(static_cast<std::size_t>(n));
  std::vector<float> word_weights(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    words[static_cast<std::size_t>(i)] = analyzer->word(i);
    // analyzer is non-null whenever n > 0, and it was reached through parser_, so both
    // dereferences happen only when they exist.
    word_weights[static_cast<std::size_t>(i)] = parser_->weight_of_word(analyzer->word(i));
  }
  const std::vector<TNode*> cover = mic.choose(words, word_weights, last_high);
  const std::unordered_set<const TNode*> chosen(cover.begin(), cover.end());
  // Chosen roots keep their earlier order; all others are dropped, and the root set is replaced by
  // the chosen set.
  std::erase_if(roots_, [&chosen](TNode* r) { return !chosen.contains(r); });
  is_root_ = chosen;
}

void ParseForest::print(std::ostream& out) const {
  out << "TNodes:\n";
  for (const TNode* node : order_) node->print(out, 0);
}

// ---- Root collection ----

void RootCate::get_roots(VanticParser* parser, ParseForest& forest) const {
  const GCate* c = category();
  if (c == nullptr) return;
  // Static, so the type id is looked up only once.
  static const int item_type = arg_type_id("PItem*");
  for (int e = parser->sentleng() - 1; e >= 0; --e) {
    // Positions are visited from num_positions down, stopping after the first necessary one. With
    // 3 positions and position 2 necessary, only 3 and 2 are searched.
    for (int p = c->num_positions(); p >= 0; --p) {
      if (const ItemList* items = c->find_headed_items(p, e)) {
        for (PItem* item : *items) {
          // An item whose condition evaluates to null is not traced. Otherwise the weight
          // expression's value becomes the node's prior.
          if (cond() != nullptr && cond()->eval(item, item_type) == nullptr) continue;
          TNode* node = forest.trace(item);
          if (weight() != nullptr) {
            node->prior(static_cast<int>(value_to_int(weight()->eval(item, item_type))));
          }
          forest.root(node);
        }
      }
      if (c->is_necessary(p)) break;
    }
  }
}

// ---- Extraction helpers ----

DepTree* make_dep_node(Deps& deps, const LexItem* l) {
  int lo = l->low();
  int hi = l->high();
  while (hi >= lo && deps.word(hi)[0] == ',') --hi;
  DepTree* head = nullptr;
  std::vector<DepTree*> kept;
  for (const LexItem* c : l->components()) {
    // Stops at the first component lying strictly inside the trimmed span. Later components get no
    // node, and their words become lex-mod children further down.
    if (lo < c->low() && c->high() < hi) break;
    DepTree* s = make_dep_node(deps, c);
    s->rel(c->relation() != nullptr ? c->relation() : "lex-dep");
    if (c->low() <= l->head() && l->head() <= c->high()) head = s;
    // Components at either edge narrow lo..hi to what the node covers itself. For l over 2..6 with
    // a component 2..3, lo becomes 4.
    if (c->low() == lo) lo = c->high() + 1;
    if (c->high() == hi) hi = c->low() - 1;
    kept.push_back(s);
  }
  // When a component covers l's head word, that component's node stands for l; otherwise a new
  // node is made.
  DepTree* result = head;
  if (result == nullptr) {
    result = deps.new_node();
    const bool empty = l->high() < l->low();
    // An empty span gets no position. A one-word span uses that word, and a longer one uses l's
    // head.
    if (!empty) result->init(l->low() == l->high() ? l->low() : l->head(), nullptr);
    result->low(lo);
    result->high(hi);
    result->cat(l->cate() != nullptr ? l->cate() : meaning_node_name(deps, l));
    if (empty) {
      result->root("~");
    } else if (lo == l->low() && hi == l->high()) {
      result->root(l->root());
    } else {
      // When components have narrowed the span, the root is the text of the remaining words
      // lo..hi.
      result->root(deps.words(lo, hi));
    }
    if (const AVMeaning* m = AVMeaning::castToAVMeaning(l->meaning())) result->unify(m->vec());
  }
  for (DepTree* s : kept) {
    if (s != head) result->ord_insert(s);
  }
  // The head component stands for l itself, so it drops its own relation.
  if (head != nullptr) head->rel(nullptr);
  // Every word of l's span that is neither the node's position nor inside a child's span becomes a
  // "lex-mod" child.
  for (int j = l->low(); j <= l->high(); ++j) {
    if (j == result->pos() || part_of_component(j, result)) continue;
    DepTree* word = deps.new_node();
    word->init(j, "lex-mod");
    result->ord_insert(word);
  }
  return result;
}

DepTree* make_dep_node(Deps& deps, const PItem* item) {
  DepTree* node = deps.new_node();
  node->low(item->low());
  node->high(item->high());
  node->root("~");
  const GCate* c = item->location();
  node->cat(c != nullptr ? c->name() : nullptr);
  node->unify(item->attvec());
  return node;
}

PItem* find_antecedent(PItem* x) {
  const BuiltinAtts& atts = builtin_atts();
  // Items without a trace value have no antecedent.
  if (!x->defined(atts.trace)) return nullptr;
  const AttVal t = x->get_val(atts.trace);
  auto holds = [&](const PItem* p) { return p->val_is(atts.trace, t); };
  PItem* at = x;
  // Descends while the head or the modifier shares the trace value, preferring the head.
  while (at->modifier() != nullptr) {
    if (holds(at->head())) {
      at = at->head();
    } else if (holds(at->modifier())) {
      at = at->modifier();
    } else {
      break;
    }
  }
  if (at->modifier() == nullptr) return nullptr;
  // If the head at the stopping point defines move, the modifier is the antecedent. Otherwise,
  // when the modifier defines move, the antecedent is reached by following heads down to an item
  // that has no modifier.
  if (at->head()->defined(atts.move)) return at->modifier();
  if (!at->modifier()->defined(atts.move)) return nullptr;
  PItem* bottom = at;
  while (bottom->modifier() != nullptr) bottom = bottom->head();
  return bottom;
}

bool part_of_component(int position, const DepTree* tree) {
  // Starts after tree itself, so only descendants' spans count.
  for (const DepTree* n = next_in_subtree(tree, tree); n != nullptr; n = next_in_subtree(n, tree)) {
    if (n->low() <= position && position <= n->high()) return true;
  }
  return false;
}

bool match_lexitem(const DepTree* tree, const LexItem* lexitem) {
  return tree->attvec() != nullptr && lexitem_val(*tree->attvec()) == lexitem;
}

bool contain_gapped_child(const DepTree* tree, const LexItem* lexitem) {
  if (has_gap_for(tree, lexitem)) return true;
  for (const DepTree* c = tree->first(); c != nullptr; c = c->next()) {
    if (has_gap_for(c, lexitem)) return true;
  }
  return false;
}

void attach_trace(Deps& deps, DepTree* n, DepTree* m, PItem* item) {
  // Nothing is attached for an m with an empty span or without a vector, or when m is n itself.
  if (m->empty_span() || m->attvec() == nullptr || m == n) return;
  const LexItem* l = lexitem_val(*m->attvec());
  if (l == nullptr) return;
  // Searches the item and every item chained to it through eq_pitem.
  for (PItem* x = item; x != nullptr; x = x->eq_pitem()) {
    const TraceVal* traces = trace_val(x->attvec());
    if (traces == nullptr) continue;
    for (const TraceRec& rec : traces->list()) {
      if (rec.item == nullptr || rec.item->lexitem() != l || rec.name == nullptr) continue;
      // The gap needs a child of m with a pending movement traced from l, and no child of m may
      // already hold that relation. This keeps one gap per relation name.
      if (!contain_gapped_child(m, l) || m->getChildByRel(rec.name) != nullptr) continue;
      DepTree* gap = deps.new_node();
      // An empty span just past m's last word.
      gap->low(m->high() + 1);
      gap->high(m->high());
      gap->root(n->root());
      gap->cat(n->raw_cat());
      gap->rel(rec.name);
      gap->attvec(n->attvec());
      m->ord_insert(gap);
      gap->antecedent(n);
      // At most one gap is attached per call.
      return;
    }
  }
}

// ---- The parser's extraction ----

void VanticParser::make_parse_forest(ParseForest& forest) {
  forest.parser(this);
  // Reserved for every pool item in use, since each traced item can add one node and one
  // decomposition.
  forest.reserve(static_cast<std::size_t>(pool_size() - pool_free()));
  for (const RootCate& r : roots()) r.get_roots(this, forest);
  // Relies on the parser set above to reach the analyzer and the word weights.
  forest.find_optimal_roots();
}

namespace {

// The tree of the chosen roots: one root's tree, or a node holding the
// trees of several.
DepTree* root_trees(Deps& deps, const ParseForest& forest, Associations& associations) {
  const std::vector<TNode*>& roots = forest.roots();
  if (roots.empty()) return nullptr;
  if (roots.size() == 1) {
    roots.front()->iter_reset();
    // A single root's tree is used as it is, with no top node above it.
    return roots.front()->get_deps(deps, associations);
  }
  DepTree* top = deps.new_node();
  std::vector<DepTree*> trees;
  for (TNode* r : roots) {
    r->iter_reset();
    // Roots whose tree comes back null are skipped.
    if (DepTree* t = r->get_deps(deps, associations)) trees.push_back(t);
  }
  // In sentence order each tree goes after the last one placed, without a
  // walk over the others.
  std::stable_sort(trees.begin(), trees.end(),
                   [](const DepTree* a, const DepTree* b) { return a->low() < b->low(); });
  for (DepTree* t : trees) top->ord_insert(t);
  return top;
}

// Inserts the traces of moved constituents, the latest nodes first.
void attach_traces(Deps& deps, const Associations& associations) {
  if (associations.empty() || deps.tree() == nullptr) return;
  // Taken before any gap is inserted, so newly added gaps are not themselves visited.
  const std::vector<DepTree*> nodes = subtree_nodes(deps.tree());
  // Reverse pre-order, so the latest nodes are handled first.
  for (auto n = nodes.rbegin(); n != nodes.rend(); ++n) {
    for (const auto& [tree, item] : associations) {
      if (tree != *n || tree->parent() == nullptr) continue;
      // m ranges over the whole subtree of the tree's parent, siblings included.
      for (DepTree* m : subtree_nodes(tree->parent())) attach_trace(deps, tree, m, item);
    }
  }
}

}  // namespace

void VanticParser::get_deps() {
  // Reserves room for 101 nodes up front; reserve later grows it to the pool's item count.
  ParseForest forest(101);
  make_parse_forest(forest);
  Deps& d = *deps();
  if (lex_analyzer() != nullptr) d.words(*lex_analyzer());
  Associations associations;
  d.init(root_trees(d, forest, associations));
  attach_traces(d, associations);
  // Runs after traces are attached, so gaps are already in place when isolated nodes are added.
  d.attachIsolatedNodes();
  // The modifier rules see the finished tree, and the foci are set last.
  if (deps_modifier() != nullptr) deps_modifier()->apply_rules(d.tree());
  if (lex_analyzer() != nullptr) d.setFoci(lex_analyzer()->foci());
}

}  // namespace lorvan
