// PS2Dep: converts phrase-structure trees in bracketed treebank notation
// into dependency structures.
//
// A phrase is a list whose first item is its label (such as NP-SBJ-1) and
// whose other items are its children; a word sits under a preterminal, a
// list of a part-of-speech label and the word; empty elements (traces and
// the like) sit under the label "-NONE-".  A list whose first item is a
// list has no label (the wrapper around a treebank sentence): all its
// items are children.  In every phrase a head child is chosen by the head
// rules; the head word of each other child becomes a dependent of the
// phrase's head word under the first relation definition that matches.
//
// Head rules, in order:  (CATEGORY [DIRECTION] (CHILD CHILD ...))
//   CATEGORY and each CHILD are conditions on labels; DIRECTION is the
//   first letter of an atom, 'r' (the default) searching the children from
//   the right, any other letter from the left.  The first condition that
//   some child meets chooses the head; a later rule whose category also
//   holds is tried when an earlier one finds nothing.  A phrase no rule
//   heads takes its last child (its first child when the first matching
//   rule searches from the left).
// Relations, in order:  (NAME PARENT HEAD DEPENDENT)
//   conditions on the labels of the phrase, the head child and the
//   dependent child; a dependent takes the NAME of the first definition
//   whose conditions all hold, none when none does, and is left out of the
//   tree when the NAME is "nil" (its words keep their positions).
// A condition is an expression on a label (type "char*"), true when
// non-zero; an atom P stands for (reg-match P), which holds for every label
// that begins with a match of P (NP holds for NP, NP-SBJ and NPX alike).
// A child without label (an atom) meets no atom condition.  Definitions
// with missing parts are reported ("PS2Dep: ...") and left out.
//
// Words are numbered from 1 in text order, each given a node whose word,
// root and span are its position; empty elements and phrases made only of
// them give no word and no node.  A preterminal's node takes its label as
// category, and so does a phrase's head node that has no category and no
// dependents.  The structure's tree is the head node of the whole tree,
// and every word is recorded with a blank before it.
//
// Conversion walks the tree iteratively, so any depth converts.  A phrase
// whose head child gives no node leaves the nodes of its other children
// unattached (they stay in the structure, outside the tree); when the
// whole tree has no head, the structure's tree is a top node without
// dependents, so that its words still print.
//
// Ownership: a converter owns its conditions.  The trees it converts and
// the structures it fills belong to the caller.
// Not thread-safe: the program is single-threaded.
#ifndef LORVAN_DEPTREE_PS2DEP_H_
#define LORVAN_DEPTREE_PS2DEP_H_

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "expr/lexp.h"

namespace lorvan {

class DepTree;
class Deps;
class IRSlist;

class PS2Dep {
 public:
  // One head rule.
  class Category {
   public:
    // Reads (CATEGORY [DIRECTION] (CHILD ...)), consuming the item's
    // elements.  valid() is false when a part is missing.
    explicit Category(IRSlist& item);

    bool valid() const { return valid_; }
    bool holds(const char* label) const;
    char direction() const { return direction_; }
    const std::vector<SubExp>& children() const { return children_; }

   private:
    SubExp category_;
    std::vector<SubExp> children_;
    char direction_ = 'r';
    bool valid_ = false;
  };

  // One relation definition.
  class Relation {
   public:
    // Reads (NAME PARENT HEAD DEPENDENT), consuming the item's elements.
    // valid() is false when an item is missing.
    explicit Relation(IRSlist& item);

    bool valid() const { return valid_; }
    const std::string& name() const { return name_; }
    // 1 when every condition that is present holds on its label, else 0.
    int match(const char* parent, const char* head, const char* dependent) const;

   private:
    std::string name_;
    SubExp parent_;
    SubExp head_;
    SubExp dependent_;
    bool valid_ = false;
  };

  PS2Dep() = default;

  // def_heads with item 0 of `args`, def_relations with item 1.
  void init(IRSlist* args);
  // Replaces the head rules by those of `list`; nothing for null.
  void def_heads(IRSlist* list);
  // Replaces the relation definitions by those of `list`; nothing for null.
  void def_relations(IRSlist* list);

  // The name of the first relation matching the three labels, or null.
  const char* relation(const char* parent, const char* head, const char* dependent) const;

  // Whether `item` stands for no words: a list under "-NONE-", or one whose
  // items after the first all stand for none.  Atoms and empty nodes do
  // not.
  static bool emptyCategory(const IRSlist* item);
  // The last (direction 'r') or first child of `phrase`, not empty, whose
  // label meets `cond`; null when none does.
  const IRSlist* search_cat(const LExp& cond, const IRSlist& phrase, char direction) const;
  // The head child of `phrase`, or null for an atom or empty node.
  const IRSlist* findHeadChild(const IRSlist& phrase) const;

  // Converts `tree` into nodes of `deps`, numbering its words from
  // `counter` (advanced past them), and gives the head node (null when the
  // tree has no head word).  The structure's tree becomes that node.
  DepTree* convert(const IRSlist& tree, Deps& deps, int& counter) const;

 private:
  // Which items of a tree stand for no words, each worked out once.
  class EmptyItems {
   public:
    bool operator()(const IRSlist* item);

   private:
    std::unordered_map<const IRSlist*, bool> known_;
  };
  // The walk of one conversion.
  class Conversion;

  const IRSlist* search_cat(const LExp& cond, const IRSlist& phrase, char direction,
                            EmptyItems& empty) const;
  const IRSlist* find_head(const IRSlist& phrase, EmptyItems& empty) const;

  std::vector<Category> heads_;
  std::vector<Relation> relations_;
};

// A condition on labels made from a definition item: a list is compiled as
// an expression, an atom P becomes (reg-match P).  Null when it does not
// compile.
std::unique_ptr<LExp> make_cond(IRSlist& item);

}  // namespace lorvan

#endif  // LORVAN_DEPTREE_PS2DEP_H_
