/*
 * Registers the interpreter commands that create, load and query similar-word databases; every
 * command consumes its positional arguments from the IRSlist in order, finds the database by name,
 * prints to standard output and returns null. ScoredWords keeps words in first-seen order with a
 * summed score, so the group commands use it both to drop duplicates and to rank results.
 * make_simworddb hands the new database to the named-object registry before any file is linked or
 * loaded, and simword_commands_init enters the kCommands table once.
 */
#include "stats/simword_commands.h"

#include <algorithm>
#include <iostream>
#include <string>
#include <unordered_map>
#include <vector>

#include "command/cmd_interpreter.h"
#include "command/irslist.h"
#include "command/named_obj.h"
#include "filestreams.h"
#include "stats/sim_word_db.h"
#include "stats/stats_args.h"
#include "strfuncs.h"

namespace lorvan {
namespace {

// Used when :color is not given; the group index modulo the colour count picks one, so a sixth
// group is red again.
constexpr const char* kDefaultColors[] = {"red", "blue", "green", "purple", "orange"};
constexpr const char* kSimLink = "/cgi-bin/getsim.cgi?word=";
// Indexed by part of speech, in the same order as major_category's 0, 1 and 2.
constexpr const char* kPosNames[kSimPosCount] = {"N", "V", "A"};

// Consumes the next argument; null when it is missing, which take_database_name reports, or when
// no database has that name.
SimWordDb* take_sim_db(IRSlist* args) {
  const char* name = take_database_name(args, "similar-word database");
  return name != nullptr ? find_sim_word_db(name) : nullptr;
}

// Words with a score, kept in the order they were first met.
class ScoredWords {
 public:
  // emplace inserts only for a new word, and words_.size() is taken before the push, so it is the
  // new word's position; a repeated word only adds to its score. Example: add a 1, add b 2, add a
  // 3 gives (a 4), (b 2).
  void add(const char* word, float score) {
    auto [it, fresh] = index_.emplace(word, words_.size());
    if (fresh) {
      words_.push_back({word, score});
    } else {
      words_[it->second].second += score;
    }
  }
  bool has(const char* word) const { return index_.count(word) != 0; }
  // Stable, so words with equal scores keep their first-seen order.
  void sort_by_score() {
    std::stable_sort(words_.begin(), words_.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
  }
  const std::vector<std::pair<std::string, float>>& words() const { return words_; }

 private:
  std::vector<std::pair<std::string, float>> words_;
  // Maps each word to its position in words_ as of the moment it was added.
  std::unordered_map<std::string, std::size_t> index_;
};

// ---- make-simworddb ----

void link_sources(SimWordDb& db, IRSlist* args) {
  // Sources are linked in this order: the :db hash file, the :range words, the per-part-of-speech
  // dictionaries, then the :src text is loaded.
  const char* value = nullptr;
  if (args->get_arg_val(":db", value, true) && value != nullptr) {
    const char* access = nullptr;
    args->get_arg_val(":access", access, true);
    // Read-write only for :access rw in any letter case; absent or other values pass false.
    db.link_file(value, access != nullptr && lorvan::strcasecmp(access, "rw") == 0);
  }
  if (IRSlist* range = args->get_arg(":range", true)) {
    // Holds the copies of the range words while set_range runs.
    StrBufs arena(4096);
    db.set_range(words_of(range, arena));
  }
  const char* keys[kSimPosCount] = {":noun", ":verb", ":adj/adv"};
  for (int p = 0; p < kSimPosCount; ++p) {
    if (args->get_arg_val(keys[p], value, true) && value != nullptr) db.link_dictionary(p, value);
  }
  if (args->get_arg_val(":src", value, true) && value != nullptr) {
    std::istream* in = make_istream(value);
    // make_istream can give null; release_istream is still called on whatever it returned.
    if (in != nullptr) db.load(*in);
    release_istream(in);
  }
}

// Takes the database name, then the optional sizes and thresholds, which start at SimWordDb's
// defaults.
void* make_simworddb(IRSlist* args) {
  const char* name = args->get_val();
  if (name == nullptr) {
    std::cerr << "make-simworddb: a name is expected\n";
    return nullptr;
  }
  long max_syns = SimWordDb::kDefaultMaxSyns;
  long size = SimWordDb::kDefaultSize;
  float min_sim = SimWordDb::kDefaultMinSim;
  args->get_arg_long(":max-syns", max_syns, true);
  args->get_arg_long(":size", size, true);
  args->get_arg_float(":min-sim", min_sim, true);
  // A size outside 1..kMaxTableSize, such as 0, is replaced by kDefaultSize after a message.
  size = checked_table_size("make-simworddb :size", size, SimWordDb::kDefaultSize);
  auto* db = new SimWordDb(static_cast<unsigned>(size), static_cast<int>(max_syns), min_sim);
  NamedObjEntry* entry = register_named_obj(name, db, SimWordDb::kTypeName,
                                            [](void* o) { delete static_cast<SimWordDb*>(o); });
  // With no entry, or an entry holding another object, the registry does not own the new database,
  // so it is deleted here and nothing is linked.
  if (entry == nullptr || entry->object != db) {
    delete db;
    return nullptr;
  }
  // Linking and loading happen only after registration succeeded.
  link_sources(*db, args);
  return db;
}

// Consumes the database name, then the file; a file that cannot be opened loads nothing.
void* load_simworddb(IRSlist* args) {
  SimWordDb* db = take_sim_db(args);
  const char* file = args->get_val();
  if (db == nullptr || file == nullptr) return nullptr;
  std::istream* in = make_istream(file);
  if (in != nullptr) db->load(*in);
  release_istream(in);
  return nullptr;
}

// ---- Queries ----

void* simwords(IRSlist* args) {
  // Each word with an entry that has pairs in some part of speech is printed; others are skipped
  // without a message.
  SimWordDb* db = take_sim_db(args);
  if (db == nullptr) return nullptr;
  while (args->first() != nullptr) {
    const char* word = args->get_val();
    const SimWordEntry* entry = word != nullptr ? db->lookup(word) : nullptr;
    if (entry != nullptr && !entry->empty()) db->print_entry(entry->id(), std::cout);
  }
  return nullptr;
}

void* get_sim(IRSlist* args) {
  SimWordDb* db = take_sim_db(args);
  const char* word1 = args->get_val();
  const char* word2 = args->get_val();
  if (db == nullptr || word1 == nullptr || word2 == nullptr) return nullptr;
  // With no part of speech, -1 is passed, as it is for an unknown name through major_category.
  const char* pos = args->top_val();
  std::string w1 = word1;
  std::string w2 = word2;
  float sim = db->similarity(w1.c_str(), w2.c_str(), pos != nullptr ? major_category(pos) : -1);
  std::cout << w1 << "\t" << w2 << "\t" << sim << "\n";
  return nullptr;
}

// ---- Groups and expansions ----

void print_grouped_list(SimWordDb& db, const SimList& list, const std::vector<std::string>& colors) {
  // Empty before the first word and ", " between words.
  const char* separator = "";
  for (std::size_t i = 0; i < list.pairs.size(); ++i) {
    const char* word = db.word(list.pairs[i].word);
    // A pair in several groups takes the colour of the first group that holds its index.
    auto group = std::find_if(list.groups.begin(), list.groups.end(),
                              [i](const LBitSet& g) { return g.test(static_cast<int>(i)); });
    std::string link = std::string("<a href=\"") + kSimLink + StrBufs::quote_for_html(word) + "\">" +
                       word + "</a>";
    std::cout << separator;
    separator = ", ";
    // An empty :color list prints plain links.
    if (group == list.groups.end() || colors.empty()) {
      std::cout << link;
    } else {
      // Example: the group at index 6 with the five default colours gives 6 % 5 = 1, blue.
      std::size_t color = static_cast<std::size_t>(group - list.groups.begin()) % colors.size();
      std::cout << "<font color=\"" << colors[color] << "\">" << link << "</font>";
    }
  }
}

void* get_grouped_sim_words(IRSlist* args) {
  SimWordDb* db = take_sim_db(args);
  if (db == nullptr) return nullptr;
  std::vector<std::string> colors(std::begin(kDefaultColors), std::end(kDefaultColors));
  // :color is removed before the loop so its list is not read as a word.
  if (std::unique_ptr<IRSlist> list = args->remove_arg(":color", true)) {
    StrBufs arena(256);
    colors.clear();
    for (const char* c : words_of(list.get(), arena)) colors.emplace_back(c);
  }
  while (args->first() != nullptr) {
    const char* word = args->get_val();
    const SimWordEntry* entry = word != nullptr ? db->lookup(word) : nullptr;
    // A word without an entry, or with only empty lists, prints no heading either.
    if (entry == nullptr || entry->empty()) continue;
    std::cout << "<h3>" << word << "</h3>\n";
    for (int p = 0; p < kSimPosCount; ++p) {
      if (entry->list(p).pairs.empty()) continue;
      std::cout << "<p><b>" << kPosNames[p] << "</b>: ";
      print_grouped_list(*db, entry->list(p), colors);
      std::cout << "</p>\n";
    }
  }
  return nullptr;
}

// DB POS (WORD...): the database, the part of speech and the words.
bool group_args(IRSlist* args, SimWordDb*& db, int& pos, std::vector<std::string>& words) {
  // Consumes the database name, the part-of-speech name and the word list; false when any is
  // missing or the name maps to -1, such as "X".
  db = take_sim_db(args);
  const char* pos_name = args->get_val();
  IRSlist* list = args->first();
  if (db == nullptr || pos_name == nullptr || list == nullptr) return false;
  pos = major_category(pos_name);
  StrBufs arena(1024);
  for (const char* w : words_of(list, arena)) words.emplace_back(w);
  return pos >= 0;
}

void* get_group_sims(IRSlist* args) {
  std::string scope;
  // :scope is removed first so group_args does not take it as a positional argument.
  if (const char* s = args->remove_val(":scope", true)) scope = s;
  SimWordDb* db = nullptr;
  int pos = 0;
  std::vector<std::string> words;
  if (!group_args(args, db, pos, words)) return nullptr;
  ScoredWords given;
  for (const std::string& w : words) given.add(w.c_str(), 0);
  ScoredWords candidates;
  // Collects every word in an entry's list for this part of speech, skipping the given words, each
  // once in first-seen order.
  auto add_list = [&](const SimWordEntry* entry) {
    if (entry == nullptr) return;
    for (const SimPair& pair : entry->list(pos).pairs) {
      if (!given.has(db->word(pair.word))) candidates.add(db->word(pair.word), 0);
    }
  };
  if (!scope.empty()) {
    add_list(db->lookup(scope.c_str()));
  } else {
    for (const std::string& w : words) add_list(db->lookup(w.c_str()));
  }
  ScoredWords scored;
  for (const auto& [candidate, ignored] : candidates.words()) {
    // Each candidate's score is the sum of its similarities to every given word; e.g. given a and
    // b with similarity(a,c) 0.4 and similarity(b,c) 0 gives c 0.4.
    for (const std::string& w : words) scored.add(candidate.c_str(), db->similarity(w.c_str(), candidate.c_str(), pos));
  }
  scored.sort_by_score();
  for (const auto& [word, score] : scored.words()) std::cout << word << "\t" << score << "\n";
  return nullptr;
}

void* expand_using_group_sims(IRSlist* args) {
  float threshold = 0;
  args->get_arg_float(":f-threshold", threshold, true);
  // The threshold is read, then its argument removed so group_args sees only the positional ones.
  args->remove_arg(":f-threshold", true);
  SimWordDb* db = nullptr;
  int pos = 0;
  std::vector<std::string> words;
  if (!group_args(args, db, pos, words)) return nullptr;
  ScoredWords given;
  for (const std::string& w : words) given.add(w.c_str(), 0);
  // Starts as a copy of the given words, so they are printed first in their own order.
  ScoredWords expansion = given;
  for (const std::string& w : words) {
    const SimWordEntry* entry = db->lookup(w.c_str());
    if (entry == nullptr) continue;
    const SimList& list = entry->list(pos);
    for (const LBitSet& group : list.groups) {
      std::vector<const char*> members;
      int known = 0;
      // Members follow list order; known counts how many of them are given words.
      for (std::size_t i = 0; i < list.pairs.size(); ++i) {
        if (!group.test(static_cast<int>(i))) continue;
        members.push_back(db->word(list.pairs[i].word));
        known += given.has(members.back()) ? 1 : 0;
      }
      // A group is taken when it holds a given word and its given share reaches the threshold;
      // e.g. threshold 0.5 and four members need two given words, as 1 < 2 rejects one.
      if (known == 0 || static_cast<float>(known) < threshold * static_cast<float>(members.size())) continue;
      for (const char* m : members) expansion.add(m, 0);
    }
  }
  for (const auto& [word, ignored] : expansion.words()) std::cout << word << "\n";
  return nullptr;
}

void* expand_sims(IRSlist* args) {
  SimWordDb* db = take_sim_db(args);
  float threshold = 0;
  args->get_arg_float(":threshold", threshold, true);
  // The :words list is required; the default threshold 0 keeps every pair whose similarity is at
  // least 0.
  IRSlist* list = args->get_arg(":words", false);
  if (db == nullptr || list == nullptr) return nullptr;
  StrBufs arena(1024);
  std::vector<const char*> words = words_of(list, arena);
  ScoredWords expansion;
  for (const char* w : words) expansion.add(w, 0);
  for (const char* w : words) {
    const SimWordEntry* entry = db->lookup(w);
    if (entry == nullptr) continue;
    for (int p = 0; p < kSimPosCount; ++p) {
      for (const SimPair& pair : entry->list(p).pairs) {
        // All three part-of-speech lists are searched; ScoredWords prints a word found in several
        // lists once.
        if (pair.sim >= threshold) expansion.add(db->word(pair.word), 0);
      }
    }
  }
  for (const auto& [word, ignored] : expansion.words()) std::cout << word << "\n";
  return nullptr;
}

// Each row gives the command name, its function and the help text.
constexpr CommandDef kCommands[] = {
    {"make-simworddb", make_simworddb,
     "(make-simworddb dbname [:max-syns max-number-of-related-words] [:size "
     "size-of-hashtable] [:noun ndb.hdr] [:verb vdb.hdr] [:adj/adv adb.hdr]) "
     "create a simworddb, limit is the max number of terms for each word"},
    {"load-simworddb", load_simworddb, "(load-simworddb DBNAME FILENAME)"},
    {"simwords", simwords,
     "(simwords db word1 word2 ...) list the similar words of word1, word2, ..."},
    {"get-sim", get_sim,
     "(get-sim simdb word1 word2 [pos]) retrieve the similarity between two words"},
    {"get-grouped-sim-words", get_grouped_sim_words,
     "(get-grouped-sim-words db word1 word2 ... [:color (color1 color2...)]) list "
     "the similar words of word1, word2, ..."},
    {"get-group-sims", get_group_sims,
     "(get-group-sims db POS (word1 word2 ... wordn) [:scope word]) \n"
     "prints the words that are similar to word1, ..., wordn. If the scope word\n"
     "is given, only the similar words to the scope word are considered."},
    {"expand-using-group-sims", expand_using_group_sims,
     "(expand-using-group-sims db POS (word1 word2 ... wordn) [:f-threshold F])."},
    {"expand-sims", expand_sims, "(expand-sims db :words (word1 word2 ... wordn) [:threshold F])."},
};

}  // namespace

void simword_commands_init() {
  // The flag makes a second call return without entering the commands again.
  static bool done = false;
  if (done) return;
  done = true;
  enter_commands(kCommands);
}

}  // namespace lorvan
