/*
 * Stores each word sequence in the trie of the hash entry keyed by its first word, with the
 * following words as edges labelled by ids from the counter's word table. addEntry creates keys,
 * ids and nodes as it walks, while getFreq, searchSeq and find_node only look ids up, so an
 * unknown word ends a lookup. Count files become addEntry calls line by line. Packing writes tries
 * depth first with explicit stacks and stores the word table beside the total; import_entry
 * translates ids between counters through their words.
 */
#include "stats/word_seq_counter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <utility>

#include "byte_reader.h"
#include "command/named_obj.h"
#include "strfuncs.h"

namespace lorvan {
namespace {

using NodeId = WordSeqTrie::NodeId;
// Bucket count of the word table a new counter starts with; setSymtable replaces that table.
constexpr unsigned kInitialSymtableSize = 101;

const WordSeqCounterEntry& as_entry(const PLHashEntry& entry) {
  return static_cast<const WordSeqCounterEntry&>(entry);
}

void pack_node_head(const WordSeqNode& node, StrBufs& out) {
  out.push_char(node.end ? 't' : 'f');
  out.push_float(node.value);
}

// Iterative pre-order walk: each frame remembers its next child, and a node gets its closing 'n'
// once all children are out. A root with one leaf child of id 7 packs as head, 'y', 7, head, 'n',
// 'n'.
void pack_trie(const WordSeqTrie& trie, StrBufs& out) {
  struct Frame {
    NodeId node;
    std::size_t next_child;
  };
  std::vector<Frame> stack{{WordSeqTrie::kRoot, 0}};
  pack_node_head(trie.node(WordSeqTrie::kRoot), out);
  while (!stack.empty()) {
    const WordSeqNode& node = trie.node(stack.back().node);
    if (stack.back().next_child == node.children.size()) {
      out.push_char('n');
      stack.pop_back();
      continue;
    }
    auto [id, child] = node.children[stack.back().next_child++];
    out.push_char('y');
    out.push_int(id);
    pack_node_head(trie.node(child), out);
    stack.push_back({child, 0});
  }
}

bool unpack_node_head(ByteReader& in, WordSeqNode& node) {
  char flag = in.get_char();
  if (flag != 't' && flag != 'f') return false;
  node.end = flag == 't';
  node.value = in.get_float();
  return in.ok();
}

// Rebuilds a packed trie whose ids lie in [1, id_limit).
bool unpack_trie(ByteReader& in, int id_limit, WordSeqTrie& trie) {
  // Mirrors pack_trie: 'y' adds a child under the node on top of the stack and 'n' pops it; a
  // duplicate child id, an id outside the range, any other tag or a failed read rejects the
  // record.
  if (!unpack_node_head(in, trie.node(WordSeqTrie::kRoot))) return false;
  std::vector<NodeId> stack{WordSeqTrie::kRoot};
  while (!stack.empty()) {
    char tag = in.get_char();
    if (tag == 'n') {
      stack.pop_back();
      continue;
    }
    int id = in.get_int();
    if (tag != 'y' || !in.ok() || id < 1 || id >= id_limit ||
        trie.child(stack.back(), id) != WordSeqTrie::kNone) {
      return false;
    }
    NodeId child = trie.add_child(stack.back(), id);
    if (!unpack_node_head(in, trie.node(child))) return false;
    stack.push_back(child);
  }
  return in.ok();
}

}  // namespace

// Example: "new  york" becomes storage "new\0\0york" with words "new", "" and "york"; an empty
// text gives one empty word.
std::vector<const char*> split_at_spaces(const char* text, std::string& storage) {
  std::vector<const char*> words;
  if (text == nullptr) return words;
  storage = text;
  words.push_back(storage.data());
  for (char& c : storage) {
    if (c != ' ') continue;
    c = '\0';
    words.push_back(&c + 1);
  }
  return words;
}

void delete_word_seq_entry(PLHashEntry* entry) { delete static_cast<WordSeqCounterEntry*>(entry); }

WordSeqCounter* find_word_seq_counter(const char* name) {
  void* object = get_named_obj(name, "WordSeqCounter", 1);
  return object != nullptr ? static_cast<WordSeqCounter*>(static_cast<PLHash*>(object)) : nullptr;
}

WordSeqCounter::WordSeqCounter(unsigned size, bool inverse)
    : TPLHash<WordSeqCounterEntry>(&delete_word_seq_entry, size),
      inverse_(inverse),
      symtable_size_(kInitialSymtableSize),
      word_ids_(std::make_unique<Str2Id>(kInitialSymtableSize)) {}

WordSeqCounter::~WordSeqCounter() = default;

// The size is remembered because unpack_global_info builds its replacement table with it.
void WordSeqCounter::setSymtable(unsigned size) {
  symtable_size_ = size;
  word_ids_ = std::make_unique<Str2Id>(size);
}

// ---- Sequences ----

WordSeqCounterEntry* WordSeqCounter::entry_for(const char* word) {
  Place place;
  WordSeqCounterEntry* entry = search_entry_and_place(word, place);
  if (entry == nullptr) {
    entry = new WordSeqCounterEntry(word);
    add_entry(place, entry);
  }
  return entry;
}

WordSeqCounterEntry* WordSeqCounter::find_entry(const char* word) {
  Place place;
  return search_entry_and_place(word, place);
}

WordSeqCounterEntry* WordSeqCounter::addEntry(Words words, float count) {
  if (words.empty()) return nullptr;
  WordSeqCounterEntry* entry = entry_for(words[0]);
  NodeId node = WordSeqTrie::kRoot;
  // Each following word gets an id, created when new, and the path is followed or extended; "new
  // york city" with count 3 adds 3 to node york→city in entry "new" and to the total.
  for (const char* word : words.subspan(1)) {
    node = entry->trie.add_child(node, word_ids_->get_id(word, true));
  }
  WordSeqNode& last = entry->trie.node(node);
  last.end = true;
  last.value += count;
  entry->mark_changed();
  inc_total(count);
  return entry;
}

WordSeqCounterEntry* WordSeqCounter::addEntry(const char* word, float count) {
  if (word == nullptr) return nullptr;
  WordSeqCounterEntry* entry = find_entry(word);
  if (entry == nullptr && count == 0) return nullptr;
  if (entry == nullptr) entry = entry_for(word);
  // A one-element span through the other overload reaches this same root node but also adds to the
  // total.
  WordSeqNode& root = entry->trie.node(WordSeqTrie::kRoot);
  root.end = true;
  root.value += count;
  entry->mark_changed();
  return entry;
}

NodeId WordSeqCounter::find_node(const WordSeqCounterEntry& entry, Words rest) {
  NodeId node = WordSeqTrie::kRoot;
  for (const char* word : rest) {
    int id = getId(word);
    // Ids are only looked up here; a word never stored as a follower has id 0, which labels no
    // edge, so the sequence cannot exist.
    if (id == 0) return WordSeqTrie::kNone;
    node = entry.trie.child(node, id);
    if (node == WordSeqTrie::kNone) return node;
  }
  return node;
}

float WordSeqCounter::getFreq(Words words) {
  if (words.empty()) return 0;
  const WordSeqCounterEntry* entry = find_entry(words[0]);
  if (entry == nullptr) return 0;
  NodeId node = find_node(*entry, words.subspan(1));
  // A node that only lies on the path of a longer sequence has no end flag: with just "new york
  // city" stored, "new york" gives 0.
  if (node == WordSeqTrie::kNone || !entry->trie.node(node).end) return 0;
  return entry->trie.node(node).value;
}

float WordSeqCounter::getFreq(const char* text) {
  std::string storage;
  std::vector<const char*> words = split_at_spaces(text, storage);
  return getFreq(Words(words));
}

void WordSeqCounter::searchSeq(Words words, std::vector<const WordSeqNode*>& nodes) {
  const WordSeqCounterEntry* entry = words.empty() ? nullptr : find_entry(words[0]);
  if (entry == nullptr) {
    nodes.clear();
    return;
  }
  NodeId node = WordSeqTrie::kRoot;
  // The root is pushed first, so a found sequence of n words appends n nodes after whatever
  // `nodes` already held; every failure clears the whole vector, earlier contents included.
  nodes.push_back(&entry->trie.node(node));
  for (const char* word : words.subspan(1)) {
    int id = getId(word);
    node = id == 0 ? WordSeqTrie::kNone : entry->trie.child(node, id);
    if (node == WordSeqTrie::kNone) {
      nodes.clear();
      return;
    }
    nodes.push_back(&entry->trie.node(node));
  }
  if (!nodes.back()->end) nodes.clear();
}

double WordSeqCounter::weight(float count) const {
  // Example: a total of 1000 and a count of 10 give ln 100, about 4.61; smaller counts cost more.
  return std::log(static_cast<double>(total_count()) / count);
}

// ---- Count files ----

void WordSeqCounter::parse_count_line(char* line, bool reverse, std::vector<const char*>& words,
                                      float& count) const {
  words.clear();
  // Separators become NULs so the words point into `line`. "new york\t12" gives "new", "york" and
  // count 12; a tab before any word is skipped like a blank, and a non-numeric count reads as 0.
  count = 1;
  char* p = line;
  while (*p != '\0') {
    if (*p == ' ' || *p == '\t') {
      bool tab = *p == '\t';
      *p++ = '\0';
      if (tab && !words.empty()) {
        count = static_cast<float>(std::atof(p));
        break;
      }
      continue;
    }
    words.push_back(p);
    while (*p != '\0' && *p != ' ' && *p != '\t') ++p;
  }
  if (reverse) std::reverse(words.begin(), words.end());
}

void WordSeqCounter::loadCounts(std::istream& in) {
  StrBufs lines(4096);
  std::vector<const char*> words;
  float count = 0;
  while (char* line = lines.getline(in)) {
    parse_count_line(line, inverse_, words, count);
    if (!words.empty()) addEntry(Words(words), count);
    lines.clear();
  }
  set_counts(total() + pending(), 0);
}

void WordSeqCounter::applyCorrections(std::istream& in) {
  StrBufs lines(4096);
  std::vector<const char*> words;
  float count = 0;
  while (char* line = lines.getline(in)) {
    parse_count_line(line, false, words, count);
    // The difference goes through addEntry, so the sequence and the total both move: stored 5 and
    // listed 3 adds -2. When both are 0 the line is skipped and nothing is created.
    float stored = getFreq(Words(words));
    if (!words.empty() && (stored > 0 || count > 0)) addEntry(Words(words), count - stored);
    lines.clear();
  }
}

// ---- Packing ----

void WordSeqCounter::pack_global_info(StrBufs& out) {
  PLHash::pack_global_info(out);
  word_ids_->pack(out);
}

bool WordSeqCounter::unpack_global_info(const char* data, std::size_t length) {
  constexpr std::size_t kTotalSize = 4;
  if (length < kTotalSize) return false;
  auto ids = std::make_unique<Str2Id>(symtable_size_);
  const char* cursor = data + kTotalSize;
  const char* end = data + length;
  // The new table must use up exactly the remaining bytes, and it replaces the current one only
  // when it does.
  if (!ids->unpack(cursor, end) || cursor != end) return false;
  word_ids_ = std::move(ids);
  return PLHash::unpack_global_info(data, kTotalSize);
}

void WordSeqCounter::v_pack_entry(const PLHashEntry& entry, StrBufs& out) const {
  out.push(static_cast<const void*>(entry.key()), std::strlen(entry.key()) + 1);
  pack_trie(as_entry(entry).trie, out);
}

PLHashEntry* WordSeqCounter::v_unpack_entry(const char* data, std::size_t length) const {
  ByteReader in(data, length);
  const char* key = in.get_str();
  if (key == nullptr) return nullptr;
  auto* entry = new WordSeqCounterEntry(key);
  // Edge ids must lie below the word table's size, so the table has to be unpacked before the
  // entries; on a malformed trie the entry keeps its key with an emptied trie.
  if (!unpack_trie(in, word_ids_->size(), entry->trie)) {
    std::cerr << "format error in serialized TTrie<int, float>\n";
    entry->trie.clear();
  }
  return entry;
}

template <class Map>
void WordSeqCounter::add_trie(WordSeqTrie& into, const WordSeqTrie& from, Map map) {
  // Walks both tries in step with a stack of (source, target) node pairs; end nodes add their
  // values, and a child whose label maps to 0 is dropped with everything below it.
  std::vector<std::pair<NodeId, NodeId>> stack{{WordSeqTrie::kRoot, WordSeqTrie::kRoot}};
  while (!stack.empty()) {
    auto [source, target] = stack.back();
    stack.pop_back();
    const WordSeqNode& node = from.node(source);
    if (node.end) {
      WordSeqNode& mine = into.node(target);
      mine.end = true;
      mine.value += node.value;
    }
    for (auto [id, child] : node.children) {
      int mapped = map(id);
      if (mapped != 0) stack.emplace_back(child, into.add_child(target, mapped));
    }
  }
}

void WordSeqCounter::combine(PLHashEntry& into, const PLHashEntry& from) {
  add_trie(static_cast<WordSeqCounterEntry&>(into).trie, as_entry(from).trie,
           [](int id) { return id; });
  into.mark_changed();
}

bool WordSeqCounter::accepts_entries_of(const PLHash& source) const {
  const auto* other = dynamic_cast<const WordSeqCounter*>(&source);
  // Counters with different inverse flags store sequences in opposite word orders, so their
  // entries are not mixed.
  return other != nullptr && other->inverse_ == inverse_;
}

PLHashEntry* WordSeqCounter::import_entry(const PLHash& source, const PLHashEntry& entry) {
  // Each label is turned back into its word through the source's table and given an id in this
  // one, created when new; a label the source cannot name maps to 0 and its branch is dropped.
  const auto& other = static_cast<const WordSeqCounter&>(source);
  auto* copy = new WordSeqCounterEntry(entry.key());
  add_trie(copy->trie, as_entry(entry).trie, [&](int id) {
    const char* word = other.getStr(id);
    return word != nullptr ? word_ids_->get_id(word, true) : 0;
  });
  return copy;
}

// ---- Printing ----

void WordSeqCounter::print_entry(PLHashEntry& entry, std::ostream& out) {
  const WordSeqTrie& trie = as_entry(entry).trie;
  struct Frame {
    NodeId node;
    std::size_t next_child;
  };
  std::vector<Frame> stack{{WordSeqTrie::kRoot, 0}};
  // `path` grows and shrinks with `stack`, starting with the key for the root, so it always holds
  // the words leading to the current node.
  std::vector<const char*> path{entry.key()};
  std::vector<std::string> lines;
  auto add_line = [&](const WordSeqNode& node) {
    std::vector<const char*> words = path;
    if (inverse_) std::reverse(words.begin(), words.end());
    std::string line;
    for (std::size_t i = 0; i < words.size(); ++i) {
      if (i > 0) line += ' ';
      line += words[i];
    }
    lines.push_back(line + '\t' + count_text(node.value));
  };
  if (trie.node(WordSeqTrie::kRoot).end) add_line(trie.node(WordSeqTrie::kRoot));
  while (!stack.empty()) {
    const WordSeqNode& node = trie.node(stack.back().node);
    if (stack.back().next_child == node.children.size()) {
      stack.pop_back();
      path.pop_back();
      continue;
    }
    auto [id, child] = node.children[stack.back().next_child++];
    const char* word = getStr(id);
    path.push_back(word != nullptr ? word : "");
    stack.push_back({child, 0});
    if (trie.node(child).end) add_line(trie.node(child));
  }
  // Lines are ordered by str_to_upper_cmp_up_to_tab on the text before the tab; the stable sort
  // keeps lines it ranks equal in trie order.
  std::stable_sort(lines.begin(), lines.end(), [](const std::string& a, const std::string& b) {
    return str_to_upper_cmp_up_to_tab(a.c_str(), b.c_str()) < 0;
  });
  for (const std::string& line : lines) out << line << "\n";
}

}  // namespace lorvan
