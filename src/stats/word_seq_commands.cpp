/*
 * Defines the interpreter commands of word-sequence counters and registers them once through
 * wordseqcounter_init, which enters the kCommands table. Each handler receives the parsed argument
 * list, pulls named values out of it with the small helpers at the top and returns either the new
 * object (make-WordSeqCounter) or null. A counter made here is registered by name and later found
 * by the load, search and segmentation commands, which print counts or segments on standard
 * output. Several listed names only do nothing or report that they are unavailable.
 */
#include "stats/word_seq_commands.h"

#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "command/arg_types.h"
#include "command/cmd_interpreter.h"
#include "command/irslist.h"
#include "command/named_obj.h"
#include "expr/lexp.h"
#include "filestreams.h"
#include "inbuffer.h"
#include "stats/plhash.h"
#include "stats/stats_args.h"
#include "stats/unigram_segmentor.h"
#include "stats/word_seq_counter.h"

namespace lorvan {
namespace {

// Reads the value after `key` quietly, keeping kDefaultSize when it is absent, and returns what
// checked_table_size makes of it, given a label such as "make-WordSeqCounter :size" and the same
// default.
long table_size(const IRSlist* args, const char* key) {
  long size = WordSeqCounter::kDefaultSize;
  args->get_arg_long(key, size, true);
  return checked_table_size((std::string("make-WordSeqCounter ") + key).c_str(), size,
                            WordSeqCounter::kDefaultSize);
}

// Feeds the count file named `file` (the search path is used; "-" is the
// standard input) to `read`; nothing when it cannot be opened.
template <class Read>
void read_count_file(const char* file, Read read) {
  std::istream* in = make_istream(file);
  if (in == nullptr) return;
  read(*in);
  // The stream is handed back through release_istream once `read` has consumed it.
  release_istream(in);
}

// The counter named after `key`, or null (reported).
WordSeqCounter* counter_arg(IRSlist* args, const char* key) {
  // Counters are registered holding a PLHash*, so the void pointer goes back to PLHash* first and
  // only then down to WordSeqCounter.
  void* object = get_object_by_name_func(args, key, "WordSeqCounter");
  if (object == nullptr) return nullptr;
  return static_cast<WordSeqCounter*>(static_cast<PLHash*>(object));
}

// The expression after `key`, or null.
std::unique_ptr<LExp> expression_arg(IRSlist* args, const char* key, bool quiet) {
  IRSlist* arg = args->get_arg(key, quiet);
  return arg != nullptr ? LExp::get_exp(arg) : nullptr;
}

void* make_word_seq_counter(IRSlist* args) {
  const char* name = args->get_val();
  if (name == nullptr) {
    std::cerr << "make-WordSeqCounter: a name is expected\n";
    return nullptr;
  }
  // The entry table and the :inverse flag are fixed here; the word table is replaced right after,
  // before any sequence is added, because setSymtable drops its ids.
  auto* counter = new WordSeqCounter(static_cast<unsigned>(table_size(args, ":size")),
                                     args->get_flag(":inverse"));
  counter->setSymtable(static_cast<unsigned>(table_size(args, ":symtable-size")));
  PLHash* db = counter;
  NamedObjEntry* entry = register_named_obj(name, db, "WordSeqCounter/PLHash", &delete_plhash);
  // Registration failed or the name is bound to another object: the new counter is discarded and
  // the command yields null.
  if (entry == nullptr || entry->object != db) {
    delete counter;
    return nullptr;
  }
  const char* file = nullptr;
  if (args->get_arg_val(":load-from", file, true) && file != nullptr) {
    read_count_file(file, [counter](std::istream& in) { counter->loadCounts(in); });
  }
  // Corrections run after :load-from, so each listed sequence is set to its corrected count on top
  // of what was just loaded.
  if (args->get_arg_val(":corrections", file, true) && file != nullptr) {
    read_count_file(file, [counter](std::istream& in) { counter->applyCorrections(in); });
  }
  return db;
}

void* load_word_seq_counter(IRSlist* args) {
  WordSeqCounter* counter = find_word_seq_counter(args->get_val());
  if (counter == nullptr) return nullptr;
  const char* file = nullptr;
  // Without :input, `file` stays null and is passed on to make_istream unchanged.
  args->get_arg_val(":input", file, true);
  read_count_file(file, [counter](std::istream& in) { counter->loadCounts(in); });
  return nullptr;
}

void* search_word_seq_counter(IRSlist* args) {
  WordSeqCounter* counter = find_word_seq_counter(args->get_val());
  if (counter == nullptr) return nullptr;
  const char* phrase = nullptr;
  float count = 0;
  // A :phrase string is split at single spaces; otherwise each argument with a plain value becomes
  // one word, in order.
  if (args->get_arg_val(":phrase", phrase, true)) {
    count = counter->getFreq(phrase);
  } else {
    std::vector<const char*> words;
    for (IRSlist* arg = args->first(); arg != nullptr; arg = arg->next()) {
      if (arg->val() != nullptr) words.push_back(arg->val());
    }
    count = counter->getFreq(WordSeqCounter::Words(words));
  }
  std::cout << count_text(count) << "\n";
  return nullptr;
}

void* viterbi_segment(IRSlist* args) {
  WordSeqCounter* counter = counter_arg(args, ":counter");
  const char* text = nullptr;
  // Both :counter and :input are required; :valid-segment is optional and may stay null, and the
  // segmentor then receives null.
  if (counter == nullptr || !args->get_arg_val(":input", text, false) || text == nullptr) {
    return nullptr;
  }
  std::unique_ptr<LExp> valid = expression_arg(args, ":valid-segment", true);
  // `words` points into `storage`, which must outlive the segmentation.
  std::string storage;
  std::vector<const char*> words = split_at_spaces(text, storage);
  UnigramSegmentor segmentor(*counter, valid.get());
  for (const std::string& segment : segmentor.segment(UnigramSegmentor::Words(words))) {
    std::cout << segment << "\n";
  }
  return nullptr;
}

void* select_lines(IRSlist* args) {
  std::unique_ptr<LExp> condition = expression_arg(args, ":cond", false);
  const char* file = nullptr;
  if (!condition || !args->get_arg_val(":input", file, false)) return nullptr;
  InBuffer in;
  if (file == nullptr || !in.open(file)) {
    std::cerr << "The file " << (file != nullptr ? file : "") << " cannot be opened\n";
    return nullptr;
  }
  // The condition sees each line as a value of the interpreter type registered as "char*".
  int text_type = arg_type_id("char*");
  // Each line for which the condition evaluates to non-null is printed with a tab and the count
  // InBuffer reports for that line.
  while (in.next() != 0) {
    char* line = const_cast<char*>(in.current());
    if (condition->eval(line, text_type) != nullptr) {
      std::cout << line << "\t" << count_text(in.count()) << "\n";
    }
  }
  return nullptr;
}

// Bound to the two filter-by-segmentation commands and filter-with-sim-words: accepted, but
// nothing is printed.
void* does_nothing(IRSlist*) { return nullptr; }

// Phrase-statistics filters whose methods this version does not provide.
void* not_available(IRSlist*) {
  std::cerr << "This phrase filter is not available in this version\n";
  return nullptr;
}

// Name, handler and usage text of each command; make-WordSeqCounter also reads :inverse,
// :load-from and :corrections, which its usage text does not list.
constexpr CommandDef kCommands[] = {
    {"make-WordSeqCounter", make_word_seq_counter,
     "(make-WordSeqCounter NAME :size SIZE :symtable-size SIZE)"},
    {"load-WordSeqCounter", load_word_seq_counter, "(load-WordSeqCounter NAME [:input FILE])"},
    {"search-WordSeqCounter", search_word_seq_counter,
     "(search-WordSeqCounter NAME WORD WORD ....)"},
    {"viterbi-segment", viterbi_segment, "(viterbi-segment :counter COUNTER :input INPUT)"},
    {"select-lines", select_lines, "(select-lines :cond LEXP :input FILE)"},
    {"filter-by-segmentation", does_nothing,
     "(filter-by-segmentation db :counter COUNTER :input FILE)"},
    {"filter-by-segmentation2", does_nothing,
     "(filter-by-segmentation2 :counter COUNTER :input SIMFILE)"},
    {"filter-with-sim-words", does_nothing,
     "(filter-with-sim-words :counter COUNTER :input FILE :threshold THRESHOLD)"},
    {"wordseq-entropy", not_available, "(wordseq-entropy NAME)"},
    {"filter-wordseq-with-MI", not_available,
     "(filter-wordseq-with-MI :db BIGRAM :rel REL :threshold X :input FILE)"},
    {"filter-wordseq-using-prefix", not_available,
     "(filter-wordseq-using-prefix :counter COUNTER :input FILE)"},
    {"filter-wordseq", not_available,
     "(filter-wordseq :input FILE :min-count COUNT :bad-start LEXP :bad-end LEXP "
     ":max-len LEN)"},
    {"get-phrases", not_available,
     "(get-phrases :thresholds ((LEXP THRESHOLD) (LEXP THRESHOLD)  ... )"},
};

}  // namespace

void wordseqcounter_init() {
  static bool done = false;
  if (done) return;
  done = true;
  enter_commands(kCommands);
}

}  // namespace lorvan
