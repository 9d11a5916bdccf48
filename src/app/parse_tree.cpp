/*
 * Builds and prints parse trees. A ParseTree owns its root node and a string store that nodes copy
 * their texts into, and reset() drops both together. Each node keeps its children sorted by head
 * position. The tree prints in three ways: the bracketed form (print, print_parse_node,
 * print_root), the dependency listing (one tab-separated line per node below the top, in head
 * order), and the triples (governor, relation, dependent).
 */
#include "parse_tree.h"

#include <cstring>

#include "strfuncs.h"

namespace lorvan {

// Word column of a node whose word is null or empty; main's -e option replaces it.
const char* empty_cat_str = "()";

namespace {

constexpr std::size_t kTreeArenaBlock = 512;

// A word holding a blank, tab, line end or parenthesis is quoted in the bracketed form, since
// those characters would otherwise read as separators or brackets.
bool needs_quotes(const char* word) { return std::strpbrk(word, " \t\n()") != nullptr; }

bool is_top(const ParseNode* node) { return node->parent() == nullptr; }

// "*" when there is no parent, when the parent is the top node, or when it has no label, so
// dependents of the top node show "*".
const char* parent_label(const ParseNode* node) {
  const ParseNode* parent = node->parent();
  if (parent == nullptr || is_top(parent) || parent->label() == nullptr) return "*";
  return parent->label();
}

// Root column: "~" when the word equals the root ignoring case.
const char* root_column(const ParseNode* node) {
  const char* root = node->root();
  if (root == nullptr) return "";
  if (node->word() != nullptr && strcasecmp(node->word(), root) == 0) return "~";
  return root;
}

const char* or_empty(const char* s) { return s != nullptr ? s : ""; }

// Each feature as " (name value)".
void write_features(std::ostream& out, const std::vector<FeatureValue>& features) {
  for (const FeatureValue& f : features) out << " (" << f.name << ' ' << f.value << ')';
}

}  // namespace

// ---- ParseNode ----

ParseNode::ParseNode(ParseTree* tree) : tree_(tree) {}

// A null text stays null; any other is copied into the tree's string store, so it lives with the
// tree's strings rather than the caller's buffer.
const char* ParseNode::copy(const char* text) const {
  return text != nullptr ? tree_->get_str(text) : nullptr;
}

// The name is stored as given, uncopied; only the value is copied, a null value becoming "".
void ParseNode::add_feature(const char* name, const char* value) {
  features_.push_back({name, copy(or_empty(value))});
}

// Children stay sorted by head position, with a new child placed after any of equal position.
// Example: heads 2,5 plus 3 walks to 5 and gives 2,3,5; adding 5 appends.
void ParseNode::ord_insert(std::unique_ptr<ParseNode> child) {
  child->parent_ = this;
  // Children usually arrive in order of their heads: append without a walk.
  if (children_.empty() || children_.back()->head_pos() <= child->head_pos()) {
    children_.push_back(std::move(child));
    return;
  }
  auto pos = children_.begin();
  while (pos != children_.end() && (*pos)->head_pos() <= child->head_pos()) ++pos;
  children_.insert(pos, std::move(child));
}

// A leaf brackets itself; a node with children leaves its brackets to print_parse_node. A word
// that is a lone double quote is written escaped inside quotes.
void ParseNode::print_root(std::ostream& out) const {
  const bool leaf = children_.empty();
  if (leaf) out << '(';
  if (category_ != nullptr) out << category_;
  if (word_ != nullptr) {
    if (needs_quotes(word_)) {
      out << " \"" << word_ << '"';
    } else if (std::strcmp(word_, "\"") == 0) {
      out << " \"\\\"\"";
    } else {
      out << ' ' << word_;
    }
  }
  if (root_ != nullptr) out << " (root " << root_ << ')';
  if (relation_ != nullptr) out << " (relation " << relation_ << ')';
  write_features(out, features_);
  if (leaf) out << ')';
}

// ---- ParseTree ----

ParseTree::ParseTree() : strings_(kTreeArenaBlock) {}

ParseTree::~ParseTree() = default;

void ParseTree::reset() {
  root_.reset();
  strings_.clear();
}

// Swaps in the new root and hands back the old one, which the caller then owns.
std::unique_ptr<ParseNode> ParseTree::root(std::unique_ptr<ParseNode> node) {
  std::swap(root_, node);
  return node;
}

const char* ParseTree::get_str(const char* a, const char* b, const char* c, const char* d,
                               const char* e) {
  return strings_.concat(a, b, c, d, e);
}

// An empty tree prints only the line end.
void ParseTree::print(std::ostream& out) const {
  if (root_ != nullptr) print_parse_node(out, root_.get(), 0);
  out << '\n';
}

// Each node starts a new line indented two blanks per depth.
void print_parse_node(std::ostream& out, const ParseNode* node, int depth) {
  out << '\n';
  for (int i = 0; i < depth; ++i) out << "  ";
  const bool has_children = !node->children().empty();
  if (has_children) out << '(';
  node->print_root(out);
  for (const auto& child : node->children()) print_parse_node(out, child.get(), depth + 1);
  if (has_children) out << ')';
}

// ---- Printers ----

void print_dependency_node(const ParseNode* node, std::ostream& out) {
  // The top node has no line of its own, so the parent dereferenced below always exists. Columns:
  // label, word, root column, category ("U" when none), parent label, relation, then optional
  // governor, antecedent and attributes.
  if (is_top(node)) return;
  const char* word = node->word();
  if (word == nullptr || *word == '\0') word = empty_cat_str;
  const char* category = node->category() != nullptr ? node->category() : "U";
  out << or_empty(node->label()) << '\t' << word << '\t' << root_column(node) << '\t'
      << category << '\t' << parent_label(node) << '\t' << or_empty(node->relation());
  if (node->parent()->root() != nullptr) out << "\t(gov " << node->parent()->root() << ')';
  if (node->antecedent() != nullptr) {
    out << "\t(antecedent " << or_empty(node->antecedent()->label()) << ')';
  }
  if (!node->features().empty()) {
    out << "\t(atts";
    write_features(out, node->features());
    out << ')';
  }
  out << '\n';
}

namespace {

// A node's own line goes before its first child at or after its head position. Example: node at 3
// with children at 1, 2, 5 lists 1, 2, then itself, then 5; with no later child it comes last.
void list_dependencies(const ParseNode* node, std::ostream& out) {
  bool own_line_written = false;
  for (const auto& child : node->children()) {
    if (!own_line_written && child->head_pos() >= node->head_pos()) {
      print_dependency_node(node, out);
      own_line_written = true;
    }
    list_dependencies(child.get(), out);
  }
  if (!own_line_written) print_dependency_node(node, out);
}

}  // namespace

// Only the top node gets the "(" and ")" frame; no line end follows ")", and main adds one.
void print_dependency_tree(const ParseNode* node, std::ostream& out) {
  if (node == nullptr) return;
  const bool top = is_top(node);
  if (top) out << "(\n";
  list_dependencies(node, out);
  if (top) out << ')';
}

// A triple is printed only when the relation and both nodes' categories and roots are set, e.g.
// "bark\tV:subj:N\tdog"; the walk still goes on into every child.
void print_triples(const ParseNode* node, std::ostream& out) {
  if (node == nullptr) return;
  const ParseNode* gov = node->parent();
  if (node->relation() != nullptr && gov != nullptr && gov->category() != nullptr &&
      gov->root() != nullptr && node->category() != nullptr && node->root() != nullptr) {
    out << gov->root() << '\t' << gov->category() << ':' << node->relation() << ':'
        << node->category() << '\t' << node->root() << '\n';
  }
  for (const auto& child : node->children()) print_triples(child.get(), out);
}

}  // namespace lorvan
