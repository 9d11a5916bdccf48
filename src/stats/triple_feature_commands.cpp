/*
 * Registers interpreter commands that treat each triple-database entry as a bundle of features,
 * each feature being a (relation record id, detail word id) pair. add_features walks one word's
 * records and details and folds the ones a command admits into a FeatureSums map: it adds up
 * counts, adds up positive mutual information, and counts how many details contributed. ranked
 * turns that map into a list ordered by a chosen value. The commands read their arguments, gather
 * sums over several words and print tab-separated lines to standard output. make_avg_entry is the
 * only one that writes back into the database. triple_feature_commands_init enters the command
 * table once.
 */
#include "stats/triple_feature_commands.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "command/cmd_interpreter.h"
#include "command/irslist.h"
#include "filestreams.h"
#include "stats/stats_args.h"
#include "stats/triple_db.h"

namespace lorvan {
namespace {

// How many of the top-ranked features name_cluster_by_features prints for each cluster.
constexpr std::size_t kClusterFeatures = 5;

// A feature: relation record id and detail word id.
using Feature = std::pair<int, int>;

// Accumulates one feature over several words. count adds up detail counts, and mi adds up only the
// positive part of each detail's mutual information. words goes up by one for each admitted detail
// that lands on this feature.
struct FeatureSum {
  float count = 0;
  float mi = 0;
  int words = 0;  // how many words have it
};

using FeatureSums = std::map<Feature, FeatureSum>;

// Adds the admitted features of `word` to `sums`.
template <class Admit>
void add_features(TripleDb& db, const char* word, Admit admit, FeatureSums& sums) {
  // A word without an entry adds nothing, so it still counts in the callers' divisors but not in
  // the sums.
  TripleDbEntry* entry = db.find_entry(word);
  if (entry == nullptr) return;
  // getDetails is called on the entry before its records' details are read; every command here
  // keeps that order.
  db.getDetails(*entry);
  for (RelFreq& r : entry->records) {
    for (Freq& d : r.details) {
      // The stored value is used unless it is Freq::kUnknown, in which case it is computed from
      // the record and detail. The admit predicate sees this value, so thresholds compare against
      // the same number that is summed.
      float mi = d.mi != Freq::kUnknown ? d.mi : db.computeMutinfo(r, d);
      if (!admit(r, d, mi)) continue;
      // operator[] creates a zeroed FeatureSum the first time a feature is seen.
      FeatureSum& sum = sums[{r.id, d.word}];
      sum.count += d.count;
      // Negative association adds 0: details with mi -2 and 3 on one feature give a sum of 3.
      sum.mi += std::max(0.0f, mi);
      sum.words += 1;
    }
  }
}

// The features ordered by `value`, highest first.
template <class Value>
std::vector<std::pair<Feature, FeatureSum>> ranked(const FeatureSums& sums, Value value) {
  // The list is copied in map order, and stable_sort keeps that order among equal values, so ties
  // come out in ascending (record id, word id) order.
  std::vector<std::pair<Feature, FeatureSum>> list(sums.begin(), sums.end());
  std::stable_sort(list.begin(), list.end(),
                   [&value](const auto& a, const auto& b) { return value(a.second) > value(b.second); });
  return list;
}

// ID -> TEXT from a list of (ID TEXT) lists.
std::map<std::string, std::string> read_codes(const IRSlist* codes) {
  // Entries missing either value are skipped, and a repeated ID keeps the text given last.
  std::map<std::string, std::string> table;
  if (codes == nullptr) return table;
  for (const IRSlist* code = codes->first(); code != nullptr; code = code->next()) {
    const char* id = code->get_val(0);
    const char* text = code->get_val(1);
    if (id != nullptr && text != nullptr) table[id] = text;
  }
  return table;
}

// A label with no translation is printed as it is.
std::string coded(const std::map<std::string, std::string>& codes, const std::string& label) {
  auto it = codes.find(label);
  return it != codes.end() ? it->second : label;
}

// Escapes the four HTML-special characters and copies every other character; text must not be
// null.
std::string html(const char* text) {
  std::string out;
  for (const char* p = text; *p != '\0'; ++p) {
    switch (*p) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += *p;
    }
  }
  return out;
}

// For each entry, counts details in records with a positive id as head features and all others as
// modifier features. For example, head records holding 3 and 2 details plus one inverse record
// holding 4 print "KEY 5 4"; a final line gives the sums over all entries.
void* count_features(IRSlist* args) {
  TripleDb* db = take_triple_db(args);
  if (db == nullptr) return nullptr;
  long heads = 0;
  long modifiers = 0;
  db->for_each_triple_entry([&](TripleDbEntry& e) {
    db->getDetails(e);
    long h = 0;
    long m = 0;
    for (const RelFreq& r : e.records) (r.id > 0 ? h : m) += static_cast<long>(r.details.size());
    std::cout << e.key() << "\t" << h << "\t" << m << "\n";
    heads += h;
    modifiers += m;
  });
  std::cout << "*total*\t" << heads << "\t" << modifiers << "\n";
  return nullptr;
}

// Every remaining argument is a key. The average divides by the number of keys, including keys
// with no entry. For example, 4 keys whose counts for one feature add up to 6 print 1.5.
void* avg_features(IRSlist* args) {
  TripleDb* db = take_triple_db(args);
  if (db == nullptr) return nullptr;
  StrBufs arena(1024);
  std::vector<const char*> keys = words_of(args->first(), arena);
  if (keys.empty()) return nullptr;
  FeatureSums sums;
  for (const char* key : keys) add_features(*db, key, [](const RelFreq&, const Freq&, float) { return true; }, sums);
  auto n = static_cast<float>(keys.size());
  for (const auto& [feature, sum] : ranked(sums, [](const FeatureSum& s) { return s.count; })) {
    std::cout << relation_label(*db, feature.first) << "\t" << db->text(feature.second) << "\t"
              << sum.count / n << "\n";
  }
  return nullptr;
}

// Whether the relation key of record `id` puts `pos` at the word's place.
bool at_place(const TripleDb& db, int id, const std::string& pos) {
  if (pos.empty()) return true;
  std::string name = db.text(id);
  if (id > 0) return name.compare(0, pos.size() + 1, pos + ":") == 0;
  // The length check keeps the start offset from wrapping below zero when the name is no longer
  // than ":POS".
  return name.size() > pos.size() && name.compare(name.size() - pos.size() - 1, std::string::npos, ":" + pos) == 0;
}

// Needs :words and :name. :mi-threshold defaults to 0, :spread to 1 and :pos to empty, which
// admits every record. A detail is admitted when its mutual information is at least the threshold
// and its record passes at_place. Each feature reached by at least spread details is then added to
// the entry NAME as count / number of words, both to the detail and to the record count, and to
// the entry's head or modifier total depending on the sign of the record id. For example, with 3
// words and spread 2, a feature with counts 2 and 4 from two words adds 2.
void* make_avg_entry(IRSlist* args) {
  TripleDb* db = take_triple_db(args);
  const char* name = nullptr;
  IRSlist* list = args->get_arg(":words", false);
  if (db == nullptr || list == nullptr || !args->get_arg_val(":name", name, false) || name == nullptr) {
    return nullptr;
  }
  float threshold = 0;
  args->get_arg_float(":mi-threshold", threshold, true);
  long spread = 1;
  args->get_arg_long(":spread", spread, true);
  const char* pos_text = nullptr;
  args->get_arg_val(":pos", pos_text, true);
  std::string pos = pos_text != nullptr ? pos_text : "";
  std::string target = name;
  StrBufs arena(1024);
  std::vector<const char*> words = words_of(list, arena);
  if (words.empty()) return nullptr;
  FeatureSums sums;
  for (const char* w : words) {
    add_features(*db, w, [&](const RelFreq& r, const Freq&, float mi) {
      return mi >= threshold && at_place(*db, r.id, pos);
    }, sums);
  }
  auto n = static_cast<float>(words.size());
  // insertEntry yields the target entry whether it already exists or not, so repeated calls
  // accumulate into it.
  TripleDbEntry* entry = db->insertEntry(target.c_str());
  for (const auto& [feature, sum] : sums) {
    if (sum.words < spread) continue;
    RelFreq& record = entry->record(feature.first);
    db->detail(record, feature.second).count += sum.count / n;
    record.count += sum.count / n;
    (feature.first > 0 ? entry->head : entry->modifier) += sum.count / n;
  }
  // Marked changed only once, after all additions.
  entry->mark_changed();
  return nullptr;
}

// Compares the next two positional words feature by feature. A feature present for only one of
// them prints 0 for the other, because the pair of floats is value-initialised to 0.
void* cmp_tripledb_entries(IRSlist* args) {
  TripleDb* db = take_triple_db(args);
  const char* first = args->get_val();
  const char* second = args->get_val();
  if (db == nullptr || first == nullptr || second == nullptr) return nullptr;
  std::map<std::string, std::string> codes = read_codes(args->get_arg(":codes", true));
  std::map<Feature, std::pair<float, float>> both;
  FeatureSums one;
  FeatureSums two;
  auto all = [](const RelFreq&, const Freq&, float) { return true; };
  add_features(*db, first, all, one);
  add_features(*db, second, all, two);
  for (const auto& [f, s] : one) both[f].first = s.count;
  for (const auto& [f, s] : two) both[f].second = s.count;
  for (const auto& [f, counts] : both) {
    std::cout << coded(codes, relation_label(*db, f.first)) << "\t" << db->text(f.second) << "\t"
              << counts.first << "\t" << counts.second << "\n";
  }
  return nullptr;
}

// For each word of :words that has an entry, prints an h2 heading and a table with one row per
// record. Each row holds the relation label, translated through :codes, followed by its details
// written as "word (count)" and separated by commas. Words without an entry are skipped silently.
void* print_entry_in_html(IRSlist* args) {
  TripleDb* db = take_triple_db(args);
  IRSlist* list = args->get_arg(":words", false);
  if (db == nullptr || list == nullptr) return nullptr;
  std::map<std::string, std::string> codes = read_codes(args->get_arg(":codes", true));
  StrBufs arena(1024);
  for (const char* word : words_of(list, arena)) {
    TripleDbEntry* entry = db->find_entry(word);
    if (entry == nullptr) continue;
    db->getDetails(*entry);
    std::cout << "<h2>" << html(word) << "</h2>\n<table border=1>\n";
    for (const RelFreq& r : entry->records) {
      std::cout << "<tr><td>" << html(coded(codes, relation_label(*db, r.id)).c_str()) << "</td><td>";
      const char* separator = "";
      for (const Freq& d : r.details) {
        std::cout << separator << html(db->text(d.word)) << " (" << d.count << ")";
        separator = ", ";
      }
      std::cout << "</td></tr>\n";
    }
    std::cout << "</table>\n";
  }
  return nullptr;
}

// Reads FILE as a sequence of command-language items and treats each top-level list as a cluster.
// Nested lists and valueless items inside a cluster are neither printed nor counted. Features are
// admitted by the FeatureSelect built from the arguments and ranked by summed positive mutual
// information; at most kClusterFeatures of them are printed under the parenthesised word list.
void* name_cluster_by_features(IRSlist* args) {
  TripleDb* db = take_triple_db(args);
  const char* file = nullptr;
  if (db == nullptr || !args->get_arg_val(":clusters", file, false) || file == nullptr) return nullptr;
  FeatureSelect select(args);
  std::istream* in = make_istream(file);
  if (in == nullptr) return nullptr;
  IRSlistInputIterator clusters(*in);
  for (IRSlist* cluster = clusters.current(); cluster != nullptr; cluster = clusters.next()) {
    if (!cluster->is_list()) continue;
    FeatureSums sums;
    const char* separator = "";
    std::cout << "(";
    for (const IRSlist* w = cluster->first(); w != nullptr; w = w->next()) {
      if (w->is_list() || w->val() == nullptr) continue;
      std::cout << separator << w->val();
      separator = " ";
      add_features(*db, w->val(), [&](const RelFreq& r, const Freq&, float) { return select.admits(*db, r); },
                   sums);
    }
    std::cout << ")\n";
    auto list = ranked(sums, [](const FeatureSum& s) { return s.mi; });
    for (std::size_t i = 0; i < list.size() && i < kClusterFeatures; ++i) {
      std::cout << "\t" << relation_label(*db, list[i].first.first) << "\t" << db->text(list[i].first.second)
                << "\t" << list[i].second.mi << "\n";
    }
  }
  // The stream is released only on the path where it was opened.
  release_istream(in);
  return nullptr;
}

// The details of `word`'s record `id` as word id -> count.
std::unordered_map<int, float> detail_vector(TripleDb& db, const char* word, int id) {
  std::unordered_map<int, float> vector;
  TripleDbEntry* entry = db.find_entry(word);
  if (entry == nullptr) return vector;
  db.getDetails(*entry);
  if (RelFreq* r = entry->find_record(id)) {
    for (const Freq& d : r->details) vector[d.word] = d.count;
  }
  return vector;
}

// The dot product runs over shared keys only; if either vector has zero length the result is 0.
// For example, a = {1:3, 2:4} and b = {1:3} give 9 / sqrt(25 * 9) = 0.6.
double cosine(const std::unordered_map<int, float>& a, const std::unordered_map<int, float>& b) {
  double dot = 0;
  double na = 0;
  double nb = 0;
  for (const auto& [w, c] : a) {
    na += static_cast<double>(c) * c;
    auto it = b.find(w);
    if (it != b.end()) dot += static_cast<double>(c) * it->second;
  }
  for (const auto& [w, c] : b) nb += static_cast<double>(c) * c;
  return na > 0 && nb > 0 ? dot / std::sqrt(na * nb) : 0.0;
}

// A leading '-' names the inverse relation: the rest is looked up and its id negated. An unknown
// relation (id 0) prints nothing. Each unordered pair of words is printed once, in input order,
// when its cosine is at least :min-sim (default 0).
void* get_assoc_sim(IRSlist* args) {
  TripleDb* db = take_triple_db(args);
  const char* relation = args->get_val();
  if (db == nullptr || relation == nullptr) return nullptr;
  float min_sim = 0;
  args->get_arg_float(":min-sim", min_sim, true);
  bool inverse = relation[0] == '-';
  int id = db->id(inverse ? relation + 1 : relation, false) * (inverse ? -1 : 1);
  StrBufs arena(1024);
  std::vector<const char*> words = words_of(args->first(), arena);
  if (id == 0) return nullptr;
  std::vector<std::unordered_map<int, float>> vectors;
  for (const char* w : words) vectors.push_back(detail_vector(*db, w, id));
  for (std::size_t i = 0; i < words.size(); ++i) {
    for (std::size_t j = i + 1; j < words.size(); ++j) {
      double sim = cosine(vectors[i], vectors[j]);
      if (sim >= min_sim) std::cout << words[i] << "\t" << words[j] << "\t" << sim << "\n";
    }
  }
  return nullptr;
}

// Each row gives the command name, its handler and the usage text.
constexpr CommandDef kCommands[] = {
    {"count-features", count_features, "(count-features DBNAME)."},
    {"avg-features", avg_features, "(avg-features <DB> <KEYS>)"},
    {"make-avg-entry", make_avg_entry,
     "(make-avg-entry <DBNAME> :words (WORD WORD ...) :mi-threshold MUTINFO :name "
     "NAME :pos POS :spread spread)\n"},
    {"cmp-tripledb-entries", cmp_tripledb_entries,
     "(cmp-tripledb-entries db word1 word2 :codes ((id translation) ...))."},
    {"print-tripledb-entry-in-html", print_entry_in_html,
     "(print-tripledb-entry-in-html db :codes ((id explanation) ...) :words (...)) "
     "print tripledb entry in html format."},
    {"name-cluster-by-features", name_cluster_by_features,
     "(name-cluster-by-features DBNAME :clusters FILE.lsp :feature LEXP :inv-feature "
     "LEXP)."},
    {"get-assoc-sim", get_assoc_sim, "(get-assoc-sim <DB> <REL> <WORDS> [:min-sim SIM])"},
};

}  // namespace

// The static flag makes a second call return without entering the table again.
void triple_feature_commands_init() {
  static bool done = false;
  if (done) return;
  done = true;
  enter_commands(kCommands);
}

}  // namespace lorvan
