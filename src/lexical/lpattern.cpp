/*
 * Implements the matching and reading shared by every lexical pattern kind. match() walks the
 * sentence positions and calls match_high or match_low for each one. Those ask the kind's
 * find_high / find_low for candidates, drop the ones the constraint rejects, and move the rest
 * into the caller's list where placement() says. get_pattern() builds a pattern from a
 * command-file list by duplicating the factory prototype named by the list's head and letting the
 * copy read its arguments, so pattern_init() must already have registered the "LPattern" maker.
 */
#include "lexical/lpattern.h"

#include <algorithm>
#include <iostream>

#include "command/irslist.h"
#include "command/obj_factory.h"
#include "lexical/atomic_patterns.h"
#include "lexical/lex_analyzer.h"
#include "lexical/pattern_init.h"
#include "strfuncs.h"

namespace lorvan {
namespace {

// True only for an atom whose text equals `key` ignoring case; lists and atoms without text never
// count.
bool is_keyword(const IRSlist* e, const char* key) {
  return !e->is_list() && e->val() != nullptr && strcasecmp(e->val(), key) == 0;
}

// A list whose head atom is "constraint" (any case).
bool is_constraint(const IRSlist* e) {
  const IRSlist* head = e->is_list() ? e->first() : nullptr;
  return head != nullptr && is_keyword(head, "constraint");
}

}  // namespace

// ---- Matching ----

void LPattern::match(LexAnalyzer& a, MatchList& out) {
  // n caps the walk at LexAnalyzer::kPositionLimit; with n = 4 the default visits 3, 2, 1 and
  // :front-to-back visits 1, 2, 3, and position 0 is never visited.
  const int n = sentence_end(a);
  if (front_to_back_) {
    for (int p = 1; p < n; ++p) match_low(a, p, out);
  } else {
    for (int p = n - 1; p >= 1; --p) match_high(a, p, out);
  }
}

// Into an empty list every placement is the same, so without a constraint
// the matches go there directly.
void LPattern::match_high(LexAnalyzer& a, int p, MatchList& out) {
  if (out.empty() && !constraint_) {
    find_high(a, p, out);
    return;
  }
  // Otherwise candidates are collected apart, so the constraint filters only them and never the
  // matches already in `out`.
  MatchList found;
  find_high(a, p, found);
  add_found(found, out, true);
}

void LPattern::match_low(LexAnalyzer& a, int p, MatchList& out) {
  if (out.empty() && !constraint_) {
    find_low(a, p, out);
    return;
  }
  MatchList found;
  find_low(a, p, found);
  add_found(found, out, false);
}

void LPattern::add_found(MatchList& found, MatchList& out, bool high) {
  // An empty `found` skips the constraint entirely; a list the constraint empties is not placed.
  if (!found.empty() && check_constraint(found)) place(found, out, high);
}

void LPattern::place(MatchList& found, MatchList& out, bool high) const {
  switch (placement(high)) {
    case Placement::kAppend:
      out.append(found);
      break;
    case Placement::kPrepend:
      out.prepend(found);
      break;
    case Placement::kOrdered:
      out.merge_ordered(found);
      break;
  }
}

// The base ignores `high`; a kind that overrides this can place high and low searches differently.
LPattern::Placement LPattern::placement(bool /*high*/) const { return Placement::kAppend; }

bool LPattern::check_constraint(MatchList& list) {
  if (constraint_) {
    // Each match is the constraint's input as "Match*"; a null result destroys that match,
    // returning it to the pool.
    list.remove_if([this](Match* m) { return constraint_->eval(m, match_type()) == nullptr; });
  }
  return !list.empty();
}

// ---- Reading ----

void LPattern::init(IRSlist* /*args*/) {}

// A (constraint ...) list is tested before lists are rejected; any other atom beginning with ':'
// is accepted and ignored.
bool LPattern::read_option(IRSlist* e) {
  if (is_keyword(e, ":front-to-back")) {
    front_to_back_ = true;
  } else if (is_keyword(e, ":overlapping")) {
    overlapping_ = true;
  } else if (is_constraint(e)) {
    // Reads only the element after the head "constraint"; later elements of that list are not
    // read.
    constraint_ = LExp::get_exp(e->first()->next());
  } else if (e->is_list() || e->val() == nullptr || e->val()[0] != ':') {
    return false;
  }
  return true;
}

std::unique_ptr<LPattern> LPattern::get_pattern(IRSlist* list) {
  // The factory is checked before `list`, so a missing pattern_init() is reported even for a null
  // list.
  ObjMaker* maker = ObjFactory::the_factory.val(kPatternMaker);
  if (maker == nullptr) {
    std::cerr << "need to call pattern_init()\n";
    return nullptr;
  }
  if (list == nullptr) return nullptr;
  if (!list->is_list() && list->val() != nullptr) return WordPat::matching_word(list->val());
  bool nogap = false;
  while (list->remove_flag(":nogap")) nogap = true;
  // The kind name is taken only when the first element is an atom; otherwise the message prints
  // the whole list.
  const char* name = list->is_list() && !list->first()->is_list() ? list->get_val() : nullptr;
  auto* proto = name != nullptr ? static_cast<LPattern*>(maker->prototype(name)) : nullptr;
  if (proto == nullptr) {
    std::cerr << "The pattern ";
    if (name != nullptr) {
      std::cerr << name;
    } else {
      std::cerr << '(';
      list->print_line(std::cerr);
      std::cerr << ')';
    }
    std::cerr << " is not defined\n";
    return nullptr;
  }
  // The prototype is duplicated so the factory's copy stays unread; nogap is set before init reads
  // the arguments.
  std::unique_ptr<LPattern> pattern = proto->duplicate();
  pattern->nogap(nogap);
  pattern->init(list);
  if (const char* what = pattern->missing()) {
    // An empty `what` was reported already, so only a non-empty one is printed; the unique_ptr
    // frees the unusable pattern on return.
    if (*what != '\0') std::cerr << "The pattern " << name << " needs " << what << '\n';
    return nullptr;
  }
  return pattern;
}

void* dup_lpattern(void* prototype) {
  // release() hands ownership to the caller of the maker; delLPattern destroys it.
  return prototype != nullptr ? static_cast<LPattern*>(prototype)->duplicate().release() : nullptr;
}

void delLPattern(void* pattern) { delete static_cast<LPattern*>(pattern); }

}  // namespace lorvan
