/*
 * Builds lexical items from the match a rule action receives, and registers every kind a rule
 * action may use. MakeLexItem compiles its span, meaning and optional head and root in init. Its
 * eval evaluates them against the Match and asks that match's analyzer for a new item.
 * RetrieveLexItem reuses the same compilation and the low/high/meaning helpers, but searches the
 * end list of HIGH instead of making an item. CombineLexItems evaluates its expressions, builds an
 * item from the first non-null value, adds every value as a component and enters the result.
 * matchexp_init performs all registration behind a static flag, so repeated calls do nothing.
 */
#include "lexical/match_exps.h"

#include <iostream>

#include "command/arg_types.h"
#include "command/cmd_interpreter.h"
#include "command/irslist.h"
#include "expr/marg_exp.h"
#include "lexical/abbrev_def.h"
#include "lexical/analyzer_exps.h"
#include "lexical/antelist_exps.h"
#include "lexical/collected_items.h"
#include "lexical/complete_arg_exp.h"
#include "lexical/lex_analyzer.h"
#include "lexical/lex_item.h"
#include "lexical/match.h"
#include "lexical/match_accessors.h"
#include "lexical/match_item_funcs.h"
#include "lexical/match_lattice_funcs.h"
#include "lexical/proxy_features.h"
#include "lexicon/meaning.h"

namespace lorvan {
// ---- make-lexitem ----

MakeLexItem::MakeLexItem() {
  // Declaring the input as the match type lets eval reject any other input through valid_arg_type
  // before casting it to Match*.
  set_input_type(match_type());
  set_output_type(arg_type_id("LexItem*"));
}

void MakeLexItem::init(IRSlist* args) {
  // The keyword arguments are removed before init_span_and_meaning walks the list, so the
  // positional walk sees only LOW, HIGH and MEANING wherever the keywords were written.
  if (std::unique_ptr<IRSlist> head = args->remove_arg(":head", true)) {
    head_ = LExp::get_exp(head.get());
  }
  if (std::unique_ptr<IRSlist> root = args->remove_arg(":root", true)) {
    // A list ROOT is compiled and evaluated per match; an atom is kept as literal text. A ROOT
    // that is neither leaves both unset, so eval falls back to the spanned words.
    if (root->is_list()) {
      root_ = LExp::get_exp(root.get());
    } else if (root->val() != nullptr) {
      root_text_ = root->val();
    }
  }
  // The boolean result is ignored here: on a missing argument the remaining span or meaning
  // sub-expressions simply stay unset.
  init_span_and_meaning(args, "(make-lexitem LOW HIGH MEANING [:head HEAD] [:root ROOT])");
}

bool MakeLexItem::init_span_and_meaning(IRSlist* args, const char* usage) {
  IRSlist* e = args->first();
  // Compiles the first three positional elements into low_, high_ and meaning_ in that order;
  // anything after the third is ignored.
  for (SubExp* part : {&low_, &high_, &meaning_}) {
    if (e == nullptr) {
      std::cerr << usage << " is missing an argument\n";
      return false;
    }
    IRSlist* next = e->next();
    *part = LExp::get_exp(e);
    e = next;
  }
  return true;
}

// Span ends arrive as int_to_value() values and are decoded with value_to_int, then narrowed to
// int.
int MakeLexItem::low(void* match, int type) const {
  return static_cast<int>(value_to_int(low_.eval(match, type)));
}

int MakeLexItem::high(void* match, int type) const {
  return static_cast<int>(value_to_int(high_.eval(match, type)));
}

const Meaning* MakeLexItem::meaning(void* match, int type) const {
  return static_cast<const Meaning*>(meaning_.eval(match, type));
}

// Returns null for a wrong input type, a null match or a match without an analyzer; otherwise
// returns the item made by the analyzer, which this expression does not enter.
void* MakeLexItem::eval(void* input, int type) {
  if (!valid_arg_type(type) || input == nullptr) return nullptr;
  LexAnalyzer* a = static_cast<Match*>(input)->analyzer();
  if (a == nullptr) return nullptr;
  const int lo = low(input, type);
  const int hi = high(input, type);
  const Meaning* m = meaning(input, type);
  // Root precedence is the atom text first, then the value of the ROOT expression. When that value
  // is null, the words lo..hi are used; for example (make-lexitem 2 3 M) takes words(2, 3) as its
  // root.
  const char* root =
      root_text_ ? root_text_->c_str() : static_cast<const char*>(root_.eval(input, type));
  if (root == nullptr) root = a->words(lo, hi);
  LexItem* item = a->make_lexitem(root, m, lo, hi);
  // The head is set only when :head was given and the analyzer actually made an item.
  if (item != nullptr && head_) item->head(static_cast<int>(value_to_int(head_.eval(input, type))));
  return item;
}

// ---- retrieve-lexitem ----

void RetrieveLexItem::init(IRSlist* args) {
  // Only the positional arguments are read, so :head and :root stay unset for this kind even
  // though the fields are inherited.
  init_span_and_meaning(args, "(retrieve-lexitem LOW HIGH MEANING)");
}

void* RetrieveLexItem::eval(void* input, int type) {
  if (!valid_arg_type(type) || input == nullptr) return nullptr;
  LexAnalyzer* a = static_cast<Match*>(input)->analyzer();
  const Meaning* m = meaning(input, type);
  // A null MEANING ends the search before any list is read, since the comparison below needs a
  // meaning.
  if (a == nullptr || m == nullptr) return nullptr;
  const int lo = low(input, type);
  // bucket(p) holds the items ending at p; a missing list means nothing ends at HIGH.
  const LexAnalyzer::ItemList* ends = a->bucket(high(input, type));
  if (ends == nullptr) return nullptr;
  // Returns the first item in list order that matches; items without a meaning are skipped rather
  // than compared.
  for (LexItem* i : *ends) {
    if (i->low() == lo && i->meaning() != nullptr && i->meaning()->cmp(*m) < 2) return i;
  }
  return nullptr;
}

// ---- combine-lexitems ----

CombineLexItems::CombineLexItems() {
  set_input_type(match_type());
  set_output_type(arg_type_id("LexItem*"));
}

// An atom is held as the pending name and attached to the next list expression, then cleared. Of
// several atoms in a row, only the last survives. For example, (combine-lexitems subj (e1) (e2))
// gives names_ = {"subj", none}.
void CombineLexItems::init(IRSlist* args) {
  std::optional<std::string> name;
  for (IRSlist* e = args->first(); e != nullptr;) {
    IRSlist* next = e->next();
    if (e->is_list()) {
      exps_.emplace_back(LExp::get_exp(e));
      names_.push_back(std::move(name));
      name.reset();
    } else if (e->val() != nullptr) {
      name = e->val();
    }
    e = next;
  }
  // A trailing atom has no expression to label, so it is reported and dropped.
  if (name) std::cerr << "combine-lexitems: no expression after " << *name << '\n';
}

void* CombineLexItems::eval(void* input, int type) {
  if (!valid_arg_type(type) || input == nullptr) return nullptr;
  LexAnalyzer* a = static_cast<Match*>(input)->analyzer();
  if (a == nullptr) return nullptr;
  CollectedItems parts;
  // Null values keep their place, so that values[k] came from exps_[k].
  for (const SubExp& e : exps_) parts.add(static_cast<LexItem*>(e.eval(input, type)));
  const auto values = parts.items();
  // The first non-null value supplies the root, meaning, initial span, affixes and head of the
  // combined item.
  const LexItem* first = nullptr;
  for (const LexItem* v : values) {
    if (v != nullptr) {
      first = v;
      break;
    }
  }
  if (first == nullptr) return nullptr;
  // The new item starts with exactly the first value's span and is widened below as components are
  // added.
  LexItem* combined =
      a->make_lexitem(first->root(), first->meaning(), first->low(), first->high(), first->affixes());
  if (combined == nullptr) return nullptr;
  // Every non-null value, including the first, is offered as a component. A refused component
  // neither widens the span nor receives its relation name. For example, parts at 3..4 and 1..2
  // give a combined span of 1..4.
  for (std::size_t k = 0; k < values.size(); ++k) {
    LexItem* part = values[k];
    if (part == nullptr || !combined->add_component(part)) continue;
    if (part->low() < combined->low()) combined->low(part->low());
    if (part->high() > combined->high()) combined->high(part->high());
    if (names_[k]) part->relation(names_[k]->c_str());
  }
  // The head is copied from the first value after all widening, so it does not follow the widened
  // low.
  combined->head(first->head());
  // Entering may return an equal item already in the lattice instead of combined.
  return a->add(combined, true);
}

// ---- Registration ----

namespace {

// Registers one prototype expression kind, passing null for both remaining parameters.
void enter(std::unique_ptr<LExp> kind) { LExp::exp_proto(std::move(kind), nullptr, nullptr); }

void register_accessors_and_makers() {
  enter(std::make_unique<MatchComponent>());
  enter(std::make_unique<MatchItem>());
  enter(std::make_unique<MatchMeaning>());
  enter(std::make_unique<MatchLow>());
  enter(std::make_unique<MatchHigh>());
  enter(std::make_unique<MatchWord>());
  enter(std::make_unique<MatchAnalyzer>());
  enter(std::make_unique<ForEachMatchComp>());
  enter(std::make_unique<MakeLexItem>());
  enter(std::make_unique<RetrieveLexItem>());
  enter(std::make_unique<CombineLexItems>());
  enter(std::make_unique<RegisterName>());
  enter(std::make_unique<SetMixedCase>());
  enter(std::make_unique<IsMixedCase>());
  enter(std::make_unique<SegmentWithUnigram>());
  enter(std::make_unique<ExtractProxyFts2>());
}

void register_item_funcs() {
  // Each entry gives the kind's name, its function, "Match*", the result type, then one type per
  // argument. For example, set-high returns a LexItem* and takes a LexItem* and an int.
  const char* m = "Match*";
  const char* li = "LexItem*";
  enter(std::make_unique<TwoArgExp>("set-high", set_high, m, li, li, "int"));
  enter(std::make_unique<TwoArgExp>("set-low", set_low, m, li, li, "int"));
  enter(std::make_unique<TwoArgExp>("set-head", set_head, m, li, li, "int"));
  enter(std::make_unique<TwoArgExp>("set-weight", set_weight, m, li, li, "int"));
  enter(std::make_unique<TwoArgExp>("add-weight", add_weight, m, li, li, "int"));
  enter(std::make_unique<TwoArgExp>("set-lexitem-root", set_lexitem_root, m, li, li, "char*"));
  enter(std::make_unique<OneArgExp>("assert", assert_lexitem, m, li, li));
  enter(std::make_unique<OneArgExp>("duplicate-lexitem", duplicate_lexitem, m, li, li));
  enter(std::make_unique<ThreeArgExp>("look-up", look_up, m, nullptr, "int", "int", "char*"));
  // CompleteArgExp entries also take a usage text first, and the condition argument is passed as a
  // compiled LExp*.
  enter(std::make_unique<CompleteArgExp<4>>("(add-components ITEM LOW HIGH COND)",
                                            "add-components", add_components, m, li, li, "int",
                                            "int", "LExp*"));
  enter(std::make_unique<ThreeArgExp>("add-component", add_component, m, li, li, li, "char*"));
  enter(std::make_unique<OneArgExp>("add-matched-lexitems", add_matched_lexitems, m, m, li));
  enter(std::make_unique<ThreeArgExp>("find-prev-occ", find_prev_occ, m, li, "int", "int",
                                      "AntecedentList*"));
  enter(std::make_unique<TwoArgExp>("insert-empty-category", insert_ec, m, li, "int", "Meaning*"));
}

void register_lattice_funcs() {
  const char* m = "Match*";
  const char* li = "LexItem*";
  enter(std::make_unique<ThreeArgExp>("exist-lexitem", exist_lexitem, m, li, "int", "int",
                                      "LExp*"));
  enter(std::make_unique<ThreeArgExp>("exist-word-in-sentence", exist_word_in_sentence, m,
                                      "char*", "int", "int", "LExp*"));
  enter(std::make_unique<ThreeArgExp>("exist-covering-lexitem", exist_covering_lexitem, m, li,
                                      "int", "int", "LExp*"));
  enter(std::make_unique<ThreeArgExp>("exist-overlapping-lexitem", exist_overlapping_lexitem, m,
                                      li, "int", "int", "LExp*"));
  // A null result type marks the kinds whose function returns nothing typed, such as the analyzer
  // or null.
  enter(std::make_unique<TwoArgExp>("delete-smaller", del_smaller, m, nullptr, "int", "int"));
  enter(std::make_unique<CompleteArgExp<3>>("(delete-if LOW HIGH COND)", "delete-if", del_if, m,
                                            nullptr, "int", "int", "LExp*"));
  enter(std::make_unique<OneArgExp>("remove-punctuation-marks", removePunctuationMarks, m,
                                    nullptr, "int"));
  enter(std::make_unique<OneArgExp>("del-following", del_following, m, nullptr, "LExp*"));
  enter(std::make_unique<ThreeArgExp>("delete-except", del_except, m, nullptr, "int", "int", li));
  enter(std::make_unique<OneArgExp>("delete", delete_item, m, nullptr, li));
  enter(std::make_unique<OneArgExp>("followed-by", followed_by, m, nullptr, "LExp*"));
  enter(std::make_unique<OneArgExp>("followed-by-word", followed_by_word, m, nullptr, "LExp*"));
  enter(std::make_unique<OneArgExp>("preceded-by-word", preceded_by_word, m, nullptr, "LExp*"));
  enter(std::make_unique<OneArgExp>("keep-tags", keep_tags, m, nullptr, "LExp*"));
  enter(std::make_unique<OneArgExp>("skip", skip, m, nullptr, "int"));
  enter(std::make_unique<OneArgExp>("flag-adv", flag_adv, m, nullptr, li));
  enter(std::make_unique<OneArgExp>("flag-first-conjunction", flag_first_conjunction, m, nullptr,
                                    li));
  enter(std::make_unique<OneArgExp>("flag-last-conjunction", flag_last_conjunction, m, nullptr,
                                    li));
  enter(std::make_unique<ZeroArgExp>("rm-non-max", rm_non_max, m, nullptr));
  enter(std::make_unique<ZeroArgExp>("consistent-components", consistent_components, m, nullptr));
  enter(std::make_unique<OneArgExp>("abbrev-def", abbrev_def, m, li, "Meaning*"));
  enter(std::make_unique<OneArgExp>("abbrev-with-def", abbrev_with_def, m, li, "Meaning*"));
}

// Commands, unlike the expression kinds, are entered through enter_commands with their usage text.
constexpr CommandDef kCommands[] = {
    {"make-antecedent-list", make_antecedent_list, "(make-antecedent-list <name>)"},
};

}  // namespace

void matchexp_init() {
  // A process-wide flag: only the first call registers anything, so kinds are never entered twice.
  static bool done = false;
  if (done) return;
  done = true;
  register_accessors_and_makers();
  register_item_funcs();
  register_lattice_funcs();
  enter_commands(kCommands);
}

}  // namespace lorvan
