/*
 * Exercises the RSlist child-list tree, its RSTree subclass and the pre-order, post-order and
 * breadth-first iterators, using a test node that carries only a name. Trees are built from a
 * compact text notation by a recursive parser. show writes a tree back in that notation and checks
 * every parent, sibling, first/last and count link as it goes, so each structural expectation is
 * also a link check. The walk helper drives any TreeIterator and runs an action at a named node,
 * so one case table can test skip, delete and remove edits under all three visit orders.
 */
#include "rslist.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <cctype>
#include <memory>
#include <sstream>
#include <string>

namespace lorvan {
namespace {

// Test trees are written as NAME or NAME(CHILD CHILD ...), e.g. "R(A(B C) D)".
struct Node : RSTree {
  // Derives from RSTree so the RSTree tests can use these nodes; name is the only payload, read by
  // show, find, print_name and by_name.
  explicit Node(std::string n) : name(std::move(n)) {}
  std::string name;
};

// The static_cast holds only because every node built in these tests is a Node; nothing is
// checked.
Node* as_node(RSlist* n) { return static_cast<Node*>(n); }

// Reads an alphanumeric name from position i. If '(' follows, it parses space-separated children
// until the matching ')' and leaves i just past it. Example: "A(B C)" from i=0 gives name A, then
// i=1 at '(', children B and C, and i ends at 6. Every '(' must have its ')'.
Node* parse_at(const std::string& s, size_t& i) {
  size_t start = i;
  while (i < s.size() && std::isalnum(static_cast<unsigned char>(s[i]))) ++i;
  Node* n = new Node(s.substr(start, i - start));
  if (i < s.size() && s[i] == '(') {
    ++i;
    while (s[i] != ')') {
      if (s[i] == ' ') {
        ++i;
        continue;
      }
      // The child is appended to n as soon as it is parsed, so the children keep their text order.
      n->append(parse_at(s, i));
    }
    // Steps over ')' so the caller resumes after this list.
    ++i;
  }
  return n;
}

// Only the root is held by the unique_ptr; the nodes below it are reached through the tree's own
// links.
std::unique_ptr<Node> tree(const std::string& s) {
  size_t i = 0;
  return std::unique_ptr<Node>(parse_at(s, i));
}

// Writes the tree back in the same notation, and checks every link on the
// way: parent, sibling symmetry, first/last and the child count.
std::string show(const RSlist* n) {
  std::string out = static_cast<const Node*>(n)->name;
  // An atom must report zero length and no last child; only lists get parentheses, so "L(a)"
  // prints as L(a) and a bare "a" prints as a.
  if (n->atom()) {
    EXPECT_EQ(n->length(), 0);
    EXPECT_EQ(n->last(), nullptr);
    return out;
  }
  out += '(';
  int count = 0;
  const RSlist* prev = nullptr;
  // prev trails c by one child, so c->prev() can be checked against it; after the loop prev is the
  // last child, compared with last() below.
  for (const RSlist* c = n->first(); c != nullptr; prev = c, c = c->next()) {
    EXPECT_EQ(c->parent(), n);
    EXPECT_EQ(c->prev(), prev);
    if (count++ > 0) out += ' ';
    out += show(c);
  }
  EXPECT_EQ(n->last(), prev);
  EXPECT_EQ(n->length(), count);
  return out + ')';
}

// Returns the first match in pre-order, so with duplicate names the shallower or earlier node
// wins; nullptr if there is none.
Node* find(RSlist* root, const std::string& name) {
  PreIterator it(root);
  while (RSlist* n = it.next()) {
    if (as_node(n)->name == name) return as_node(n);
  }
  return nullptr;
}

// ------------------------------------------------------------- structure

TEST(RSlistTest, EditingKeepsLinksConsistent) {
  auto r = tree("R(A B C)");
  Node* a = find(r.get(), "A");
  Node* c = find(r.get(), "C");
  // X goes between B and C, and Y goes right after C.
  EXPECT_TRUE(r->insert_before(c, new Node("X")));
  EXPECT_TRUE(r->insert_after(c, new Node("Y")));
  EXPECT_TRUE(r->insert_after(nullptr, new Node("F")));  // null anchor: the front
  EXPECT_TRUE(r->insert_before(nullptr, new Node("L")));  // null anchor: the end
  EXPECT_EQ(show(r.get()), "R(F A B X C Y L)");
  // nth is zero-based: index 3 in F A B X C Y L is X; 7 is one past the last of seven children,
  // and negatives give nullptr.
  EXPECT_EQ(as_node(r->nth(3))->name, "X");
  EXPECT_EQ(r->nth(7), nullptr);
  EXPECT_EQ(r->nth(-1), nullptr);

  // remove hands the unlinked child back, and the test takes ownership of it.
  std::unique_ptr<RSlist> b(r->remove(find(r.get(), "B")));
  EXPECT_EQ(b->parent(), nullptr);
  EXPECT_EQ(r->remove(b.get()), nullptr) << "not a child any more";
  // remove_first takes F; detach unlinks L without the caller naming its parent.
  std::unique_ptr<RSlist> f(r->remove_first());
  std::unique_ptr<RSlist> l(find(r.get(), "L")->detach());
  EXPECT_EQ(show(r.get()), "R(A X C Y)");

  // Inserting a node that has a parent moves it.
  auto other = tree("O(P)");
  // a is still a child of r, so append moves it and leaves r with X C Y.
  EXPECT_TRUE(other->append(a));
  EXPECT_EQ(show(r.get()), "R(X C Y)");
  EXPECT_EQ(show(other.get()), "O(P A)");
  // An anchor that is not a child of this node is refused.
  Node z("Z");
  // a now belongs to other, so it is no anchor in r; both refusals leave z without a parent.
  EXPECT_FALSE(r->insert_before(a, &z));
  EXPECT_FALSE(r->insert_after(a, &z));
  EXPECT_EQ(z.parent(), nullptr);
}

TEST(RSlistTest, RefusesToMakeCycles) {
  auto r = tree("R(A(B(C)) D)");
  Node* a = find(r.get(), "A");
  Node* c = find(r.get(), "C");
  // Each refused edit would put a node under itself or under one of its own descendants.
  EXPECT_FALSE(a->append(a));
  EXPECT_FALSE(c->append(a));
  // r is an ancestor of c, so placing r under c is refused.
  EXPECT_FALSE(c->insert(r.get()));
  // a's child B holds c, so moving B under c would form a cycle.
  EXPECT_FALSE(c->take_children(*a));
  EXPECT_FALSE(a->take_children(*a));
  EXPECT_EQ(show(r.get()), "R(A(B(C)) D)");
}

TEST(RSlistTest, TakeChildrenMovesAllInOrder) {
  auto r = tree("R(A(B C) D(E))");
  Node* a = find(r.get(), "A");
  Node* d = find(r.get(), "D");
  // E stays first and B C follow in their old order; a is left an atom.
  EXPECT_TRUE(d->take_children(*a));
  EXPECT_EQ(show(r.get()), "R(A D(E B C))");
}

TEST(RSlistTest, DestroyingANodeDetachesItAndItsSubtree) {
  auto r = tree("R(A(B C) D(E(F)) G)");
  // Deleting D unlinks it from R first, so show finds no dangling sibling links; E and F go with
  // it.
  delete find(r.get(), "D");
  EXPECT_EQ(show(r.get()), "R(A(B C) G)");
  // clear removes every child of A, and A prints as an atom.
  find(r.get(), "A")->clear();
  EXPECT_EQ(show(r.get()), "R(A G)");
}

TEST(RSlistTest, ReleaseChildrenLeavesThemAlive) {
  auto r = tree("R(A(B) C)");
  // a and c take ownership before release_children, which only unlinks the children; they must
  // still be alive afterwards.
  std::unique_ptr<RSlist> a(r->first());
  std::unique_ptr<RSlist> c(r->last());
  r->release_children();
  EXPECT_TRUE(r->atom());
  EXPECT_EQ(a->parent(), nullptr);
  EXPECT_EQ(show(a.get()), "A(B)");
  // The sibling link from C back to A is cleared as well.
  EXPECT_EQ(c->prev(), nullptr);
}

TEST(RSlistTest, VeryDeepTreesAreDestroyedWithoutRecursion) {
  auto r = std::make_unique<Node>("R");
  RSlist* tip = r.get();
  // Builds a single chain 300000 levels deep; tip is always the deepest node.
  for (int i = 0; i < 300000; ++i) {
    RSlist* n = new Node("n");
    tip->append(n);
    tip = n;
  }
  r.reset();  // must not exhaust the stack
}

// --------------------------------------------------------------- printing

void print_name(const RSlist* n, std::ostream& out) { out << static_cast<const Node*>(n)->name; }

// The expected strings show the layout: a list's own name is not printed. Atoms share a line
// separated by spaces, and each nested list starts a new line indented two spaces per level. Any
// child after a nested list also starts a new line. A depth above zero starts with a newline and
// indentation and ends without a line end.
TEST(RSlistTest, IndentedPrint) {
  struct Case {
    const char* tree;
    int depth;
    const char* expected;
  };
  const Case cases[] = {
      {"L(a b L(c d) e)", 0, "(a b\n  (c d)\n  e)\n"},
      {"a", 0, "a\n"},
      {"L(a)", 0, "(a)\n"},
      {"L(L(a) b)", 0, "(\n  (a)\n  b)\n"},
      {"L(a L(b L(c d)) L(e) f g)", 0, "(a\n  (b\n    (c d))\n  (e)\n  f g)\n"},
      {"L(L(a) L(b))", 0, "(\n  (a)\n  (b))\n"},
      {"L(a L(b))", 1, "\n  (a\n    (b))"},  // a nested start: no final line end
      {"a", 2, "\n    a"},
  };
  for (const Case& c : cases) {
    auto t = tree(c.tree);
    std::ostringstream out;
    t->print(print_name, out, c.depth);
    EXPECT_EQ(out.str(), c.expected) << c.tree;
  }
}

// "L(a L(a ... L(a)))" nested `depth` lists deep.
std::string nested(int depth) {
  std::string s;
  // For depth 2 this gives "L(a L(a ))"; the parser skips the space before each ')'.
  for (int i = 0; i < depth; ++i) s += "L(a ";
  return s + std::string(static_cast<std::size_t>(depth), ')');
}

// Forty levels deep, the indentation is 2*min(level, 32) spaces, so every level from 32 on sits at
// 64 spaces; all closing parentheses end the last line.
TEST(RSlistTest, IndentationStopsGrowingAt32Levels) {
  auto t = tree(nested(40));
  std::ostringstream out;
  t->print(print_name, out);
  std::string expected = "(a";
  for (int level = 1; level < 40; ++level) {
    expected.append("\n").append(2 * static_cast<std::size_t>(std::min(level, 32)), ' ').append("(a");
  }
  expected += std::string(40, ')') + "\n";
  EXPECT_EQ(out.str(), expected);
}

TEST(RSlistTest, PrintCoversOnlyTheSubtree) {
  auto t = tree("L(a L(b c) d)");
  std::ostringstream out;
  // nth(1) is L(b c), printed at depth 0 as if it were a root.
  t->nth(1)->print(print_name, out);
  EXPECT_EQ(out.str(), "(b c)\n");
}

// ------------------------------------------------------------------ walks

enum Kind { kPre, kPost, kBreadth };

// Every kind other than kPre and kPost, that is kBreadth, falls to the default branch.
std::unique_ptr<TreeIterator> walker(Kind k, RSlist* root) {
  switch (k) {
    case kPre: return std::make_unique<PreIterator>(root);
    case kPost: return std::make_unique<PostIterator>(root);
    default: return std::make_unique<BreadthIterator>(root);
  }
}

const char* kind_name(Kind k) { return k == kPre ? "pre" : (k == kPost ? "post" : "breadth"); }

// R has children A, D and E; A holds B and C; E holds F(G) and H.
const char kWalkTree[] = "R(A(B C) D E(F(G) H))";

// Walks the tree, calling act(it, node) at the node named `at`, and
// returns the names visited.
template <class Act>
std::string walk(TreeIterator& it, const std::string& at, Act act) {
  // Each name is added with a trailing space, and the final space is dropped below; an empty walk
  // returns an empty string.
  std::string seen;
  while (RSlist* n = it.next()) {
    std::string name = as_node(n)->name;
    seen += name + ' ';
    // act runs after the name is recorded, so an edit can change only what is visited after this
    // node.
    if (name == at) act(it);
  }
  if (!seen.empty()) seen.pop_back();
  return seen;
}

TEST(TreeIteratorTest, VisitOrders) {
  auto t = tree(kWalkTree);
  const std::pair<Kind, const char*> cases[] = {
      {kPre, "R A B C D E F G H"},
      {kPost, "B C A D G F H E R"},
      {kBreadth, "R A D E B C F H G"},
  };
  for (const auto& [kind, expected] : cases) {
    auto it = walker(kind, t.get());
    EXPECT_EQ(walk(*it, "", [](TreeIterator&) {}), expected) << kind_name(kind);
    EXPECT_EQ(it->next(), nullptr) << "stays at the end";
    // reset reuses the finished iterator with E as the new root; nothing outside E is visited.
    it->reset(find(t.get(), "E"));  // a walk over a subtree
    std::string sub = walk(*it, "", [](TreeIterator&) {});
    EXPECT_EQ(sub, kind == kPost ? "G F H E" : (kind == kPre ? "E F G H" : "E F H G"));
  }
  // A null root yields no nodes at all.
  PreIterator none(nullptr);
  EXPECT_EQ(none.next(), nullptr);
}

// at names the node where the edit happens, visited is the expected walk and result is the
// expected tree afterwards.
struct EditCase {
  Kind kind;
  const char* at;
  const char* visited;
  const char* result;
};

// Skipping changes no links, so every result is the unchanged tree. In pre-order and breadth-first
// walks the node's descendants are left out: at F in breadth order G is never reached, and at R in
// pre-order the walk ends at once.
TEST(TreeIteratorTest, SkipSubtree) {
  const EditCase cases[] = {
      {kPre, "A", "R A D E F G H", kWalkTree},
      {kPre, "R", "R", kWalkTree},
      {kPre, "F", "R A B C D E F H", kWalkTree},
      {kBreadth, "A", "R A D E F H G", kWalkTree},
      {kBreadth, "F", "R A D E B C F H", kWalkTree},
      // Post-order: the walk goes on with the parent; later siblings are
      // not visited.
      {kPost, "B", "B A D G F H E R", kWalkTree},
      {kPost, "A", "B C A R", kWalkTree},
      {kPost, "R", "B C A D G F H E R", kWalkTree},
  };
  for (const EditCase& c : cases) {
    // A fresh tree for each case, since several edit cases delete nodes.
    auto t = tree(kWalkTree);
    auto it = walker(c.kind, t.get());
    EXPECT_EQ(walk(*it, c.at, [](TreeIterator& i) { i.skip_subtree(); }), c.visited)
        << kind_name(c.kind) << " at " << c.at;
  }
}

// delete_current destroys the node with its subtree and moves the iterator on. Example:
// breadth-first at E, E takes F, H and G with it, so the walk ends after B C.
TEST(TreeIteratorTest, DeleteCurrent) {
  const EditCase cases[] = {
      {kPre, "A", "R A D E F G H", "R(D E(F(G) H))"},
      {kPre, "C", "R A B C D E F G H", "R(A(B) D E(F(G) H))"},
      {kPre, "H", "R A B C D E F G H", "R(A(B C) D E(F(G)))"},
      {kPost, "C", "B C A D G F H E R", "R(A(B) D E(F(G) H))"},
      {kPost, "A", "B C A D G F H E R", "R(D E(F(G) H))"},
      {kPost, "H", "B C A D G F H E R", "R(A(B C) D E(F(G)))"},
      {kBreadth, "D", "R A D E B C F H G", "R(A(B C) E(F(G) H))"},
      {kBreadth, "E", "R A D E B C", "R(A(B C) D)"},
      {kBreadth, "B", "R A D E B C F H G", "R(A(C) D E(F(G) H))"},
      {kBreadth, "H", "R A D E B C F H G", "R(A(B C) D E(F(G)))"},
  };
  for (const EditCase& c : cases) {
    auto t = tree(kWalkTree);
    auto it = walker(c.kind, t.get());
    std::string visited = walk(*it, c.at, [&](TreeIterator& i) {
      i.delete_current();
      EXPECT_TRUE(i.updated()) << "positioned on the next node already";
    });
    EXPECT_EQ(visited, c.visited) << kind_name(c.kind) << " at " << c.at;
    EXPECT_EQ(show(t.get()), c.result) << kind_name(c.kind) << " at " << c.at;
    // Once next() has used the pending position, updated reports false again.
    EXPECT_FALSE(it->updated());
  }
}

TEST(TreeIteratorTest, RemoveCurrentHandsTheSubtreeOver) {
  auto t = tree(kWalkTree);
  PreIterator it(t.get());
  std::unique_ptr<RSlist> taken;
  walk(it, "E", [&](TreeIterator& i) {
    // Unlike delete_current, the subtree survives and becomes the caller's; E was R's last subtree
    // in pre-order, so nothing is current.
    taken.reset(i.remove_current());
    EXPECT_EQ(i.current(), nullptr) << "E was the last subtree";
  });
  EXPECT_EQ(show(taken.get()), "E(F(G) H)");
  EXPECT_EQ(taken->parent(), nullptr);
  EXPECT_EQ(show(t.get()), "R(A(B C) D)");
}

// delete_parent destroys the current node's parent and all of its subtree. Pre-order at B removes
// A, so C is skipped and D follows. Post-order at B also removes A before C, giving B D.
TEST(TreeIteratorTest, DeleteParent) {
  const EditCase cases[] = {
      {kPre, "B", "R A B D E F G H", "R(D E(F(G) H))"},
      {kPre, "G", "R A B C D E F G H", "R(A(B C) D E(H))"},
      {kPost, "B", "B D G F H E R", "R(D E(F(G) H))"},
      {kPost, "G", "B C A D G H E R", "R(A(B C) D E(H))"},
      {kBreadth, "C", "R A D E B C F H G", "R(D E(F(G) H))"},
      {kBreadth, "F", "R A D E B C F", "R(A(B C) D)"},
      {kBreadth, "D", "R A D", "R"},  // the parent is the walk's root: all gone but R
  };
  for (const EditCase& c : cases) {
    auto t = tree(kWalkTree);
    auto it = walker(c.kind, t.get());
    std::unique_ptr<RSlist> removed;
    std::string visited = walk(*it, c.at, [&](TreeIterator& i) {
      if (std::string(c.at) == "D") {
        // Deleting the root itself would destroy t; remove and keep it.
        removed.reset(i.remove_parent());
      } else {
        i.delete_parent();
      }
    });
    EXPECT_EQ(visited, c.visited) << kind_name(c.kind) << " at " << c.at;
    if (removed) {
      // The parent of D is the walk root R, which t still owns, so the pointer is released rather
      // than freed twice.
      EXPECT_EQ(removed.get(), t.get());
      removed.release();
      EXPECT_EQ(show(t.get()), "R(A(B C) D E(F(G) H))") << "the root stays whole";
    } else {
      EXPECT_EQ(show(t.get()), c.result) << kind_name(c.kind) << " at " << c.at;
    }
  }
}

TEST(TreeIteratorTest, RemovingTheWalkRoot) {
  for (Kind k : {kPre, kPost, kBreadth}) {
    auto t = tree(kWalkTree);
    Node* e = find(t.get(), "E");
    // The walk is rooted at E, so R lies outside it and remove_parent must return null, while
    // remove_current still unlinks E from R.
    auto it = walker(k, e);
    std::unique_ptr<RSlist> taken;
    std::string visited = walk(*it, "E", [&](TreeIterator& i) {
      EXPECT_EQ(i.remove_parent(), nullptr) << "the root's parent is outside the walk";
      taken.reset(i.remove_current());
    });
    // Post-order reaches E only after G, F and H.
    EXPECT_EQ(visited, k == kPost ? "G F H E" : "E") << kind_name(k);
    EXPECT_EQ(show(t.get()), "R(A(B C) D)");
  }
}

TEST(TreeIteratorTest, EditsOutsideTheIteratorTakeEffect) {
  auto t = tree(kWalkTree);
  PreIterator it(t.get());
  std::unique_ptr<RSlist> a_subtree;
  // At B: a new child of B is visited next; moving C away means C is not.
  std::string visited = walk(it, "B", [&](TreeIterator& i) {
    // A child added under the current node is visited right after it.
    i.current()->append(new Node("N"));
    // C moves to the end of E, so it is visited after H instead of after B.
    find(t.get(), "E")->append(find(t.get(), "C"));
  });
  EXPECT_EQ(visited, "R A B N D E F G H C");

  // Detaching an ancestor of the current node ends the walk.
  it.reset(t.get());
  // A is detached while the walk is at B, which cuts B off from the walk root.
  visited = walk(it, "B", [&](TreeIterator&) { a_subtree.reset(find(t.get(), "A")->detach()); });
  EXPECT_EQ(visited, "R A B");
}

// ------------------------------------------------------------------ RSTree

TEST(RSTreeTest, LevelRootAncestry) {
  auto t = tree("R(A(B(C)) D)");
  Node* a = find(t.get(), "A");
  Node* c = find(t.get(), "C");
  Node* d = find(t.get(), "D");
  // level counts the root as 1, so C, three links below R, is at level 4.
  EXPECT_EQ(t->level(), 1);
  EXPECT_EQ(c->level(), 4);
  EXPECT_EQ(c->root(), t.get());
  EXPECT_EQ(t->root(), t.get());
  struct Case {
    RSTree* x;
    RSTree* y;
    bool x_ancestor_of_y;
  };
  // A node is not its own ancestor, and a null argument gives false.
  const Case cases[] = {{t.get(), c, true}, {a, c, true}, {c, a, false}, {a, a, false}, {d, c, false}, {a, nullptr, false}};
  for (const Case& k : cases) {
    EXPECT_EQ(k.x->ancestor_of(k.y), k.x_ancestor_of_y);
    if (k.y != nullptr) {
      // decendent_of must agree with ancestor_of; it is called only for non-null y.
      EXPECT_EQ(k.y->decendent_of(k.x), k.x_ancestor_of_y);
    }
  }
}

TEST(RSTreeTest, InsertNextToASibling) {
  auto t = tree("R(A B(C D))");
  Node* a = find(t.get(), "A");
  Node* c = find(t.get(), "C");
  Node* d = find(t.get(), "D");
  EXPECT_TRUE(a->insert_after(d));  // detached from B first
  // c moves out of B to just before a, leaving B an atom.
  EXPECT_TRUE(a->insert_in_front(c));
  EXPECT_EQ(show(t.get()), "R(C A D B)");
  Node orphan("O");
  EXPECT_FALSE(t->insert_in_front(&orphan)) << "a root has no siblings";
  EXPECT_FALSE(t->insert_after(&orphan));
  EXPECT_FALSE(a->insert_after(a));
  EXPECT_FALSE(c->insert_in_front(t.get())) << "the root cannot become its own descendant";
  EXPECT_EQ(show(t.get()), "R(C A D B)");
}

// Returns negative, zero or positive like std::string::compare.
int by_name(const RSTree* x, const RSTree* y) {
  return static_cast<const Node*>(x)->name.compare(static_cast<const Node*>(y)->name);
}

TEST(RSTreeTest, OrdInsert) {
  auto t = tree("R");
  // Without the third argument an equal name such as the second "c" is still inserted.
  for (const char* n : {"m", "c", "x", "c", "a"}) EXPECT_TRUE(t->ord_insert(new Node(n), by_name));
  EXPECT_EQ(show(t.get()), "R(a c c m x)");
  Node* dup = new Node("m");
  // With true an equal name is refused and dup is not linked in, so the test deletes it.
  EXPECT_FALSE(t->ord_insert(dup, by_name, true));
  delete dup;
  EXPECT_TRUE(t->ord_insert(new Node("n"), by_name, true));
  // A child of this node is re-placed in order.
  Node* x = find(t.get(), "x");
  x->name = "b";
  // x is already a child of t; it is unlinked and placed again in order by its new name "b".
  EXPECT_TRUE(t->ord_insert(x, by_name));
  EXPECT_EQ(show(t.get()), "R(a b c c m n)");

  auto other = tree("O(k)");
  testing::internal::CaptureStderr();
  // k belongs to another tree, so ord_insert refuses it, prints the message to stderr and leaves
  // other unchanged.
  EXPECT_FALSE(t->ord_insert(find(other.get(), "k"), by_name));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "RSTree::ord_insert error.\n");
  EXPECT_EQ(show(other.get()), "O(k)");
}

TEST(RSTreeTest, DelDetachesButNotTheRoot) {
  auto t = tree("R(A B)");
  std::unique_ptr<Node> a(find(t.get(), "A"));
  // del unlinks A from R; the unique_ptr still owns A and frees it at scope end.
  a->del();
  EXPECT_EQ(show(t.get()), "R(B)");
  testing::internal::CaptureStderr();
  // The root cannot be deleted: del only prints the error, and the tree stays as it was.
  t->del();
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "RSTree::del() cannot delete the root node of a RSTree\n");
  EXPECT_EQ(show(t.get()), "R(B)");
}

}  // namespace
}  // namespace lorvan
