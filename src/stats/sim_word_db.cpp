/*
 * Implements SimWordDb: ids_ gives each word an id, and entries_ holds one entry per id, with
 * fetched_ marking the ids whose entry is already held. get_entry and lookup fill a slot on first
 * access: from the hash file when one is linked, else from the linked dictionaries, else with an
 * empty entry. load builds entries from command-language lists, and save writes every non-empty
 * held entry, then the word table under the empty key, then the file header. link_file must run
 * before any word gets an id, since the file's word table replaces the ids.
 */
#include "stats/sim_word_db.h"

#include <cstdlib>
#include <cstring>
#include <iostream>

#include "byte_reader.h"
#include "command/irslist.h"
#include "command/named_obj.h"
#include "lexicon/dict_on_disk.h"
#include "lexicon/phrase.h"
#include "stats/qhash.h"

namespace lorvan {
namespace {

// Indexed by part-of-speech number: N is 0, V is 1, A is 2, the same numbers major_category gives.
constexpr const char* kPosNames[kSimPosCount] = {"N", "V", "A"};
// The key of the record that holds the word table: no word is empty.
constexpr const char* kWordTableKey = "";

// Unlike major_category, the whole name must match exactly and case matters, so "NN" or "n" gives
// -1; null also gives -1.
int exact_pos(const char* name) {
  for (int p = 0; p < kSimPosCount; ++p) {
    if (name != nullptr && std::strcmp(name, kPosNames[p]) == 0) return p;
  }
  return -1;
}

// Null gives 0, and so does text with no leading number, since strtof then converts nothing.
float number(const char* text) { return text != nullptr ? std::strtof(text, nullptr) : 0.0f; }

// The pairs as word, blank, similarity, separated by blanks.
void print_pairs(const SimWordDb& db, const std::vector<SimPair>& pairs, std::ostream& out) {
  // Empty before the first pair, so the output reads "dog 0.3 mouse 0.2" with no leading blank.
  const char* separator = "";
  for (const SimPair& pair : pairs) {
    out << separator << StrBufs::quote_white(db.word(pair.word)) << " " << pair.sim;
    separator = " ";
  }
}

}  // namespace

SimWordDb* find_sim_word_db(const char* name) {
  return static_cast<SimWordDb*>(get_named_obj(name, SimWordDb::kTypeName, 1));
}

SimWordDb::SimWordDb(unsigned size, int max_syns, float min_sim)
    : ids_(size), max_syns_(max_syns), min_sim_(min_sim) {}

SimWordDb::~SimWordDb() = default;

// ---- Sources ----

void SimWordDb::set_range(const std::vector<const char*>& words) {
  // Ids are made here while the vocabulary is still open; after closed_ is set, word_id makes no
  // new ids.
  for (const char* w : words) ids_.get_id(w, true);
  closed_ = true;
}

bool SimWordDb::link_dictionary(int pos, const char* header) {
  auto dictionary = std::make_unique<DictOnDisk>(header);
  if (!dictionary->ok()) return false;
  // pos is used unchecked as an index, so it must be 0, 1 or 2; a dictionary already linked for it
  // is replaced only once the new one is usable.
  dictionaries_[static_cast<std::size_t>(pos)] = std::move(dictionary);
  return true;
}

bool SimWordDb::link_file(const char* header, bool writable) {
  // Id 0 stands for no word, so a table size above 1 means some word already has an id.
  if (file_ || ids_.size() > 1) {
    std::cerr << "A similar-word database is linked to its file before it gets any word\n";
    return false;
  }
  auto file = std::make_unique<QHash>(writable ? std::ios::in | std::ios::out : std::ios::in);
  // A negative result fails; only a result of 1 leads to reading a stored word table.
  int result = file->init(header);
  if (result < 0 || !file->ok()) return false;
  file_ = std::move(file);
  if (result == 1 && !read_word_table()) {
    std::cerr << "Can't open " << file_->path() << ": its word table is damaged\n";
    // Dropping the file leaves the database unlinked after a damaged table.
    file_.reset();
    return false;
  }
  return true;
}

bool SimWordDb::read_word_table() {
  // No record under the empty key: the ids in memory are kept as they are.
  if (file_->fetch(kWordTableKey, buffer_) == 0) return true;  // ids as they stand
  // The record starts with the single nul byte of the empty key that write_word_table pushes
  // first; the table must then fill the rest exactly, or it counts as damaged.
  const char* cursor = buffer_.str() + 1;
  const char* end = buffer_.str() + buffer_.length();
  return ids_.unpack(cursor, end) && cursor == end;
}

void SimWordDb::write_word_table() {
  buffer_.clear();
  // One byte: the empty key's terminating nul, which read_word_table skips.
  buffer_.push(static_cast<const void*>(kWordTableKey), 1);
  ids_.pack(buffer_);
  auto length = static_cast<std::uint32_t>(buffer_.length());
  std::uint32_t position = file_->getPosition(kWordTableKey);
  // A position of 0 means the record does not exist yet, so it is inserted; otherwise it is
  // overwritten where it lies.
  if (position != 0) {
    file_->store(position, buffer_.str(), length, 0, 0);
  } else {
    file_->insert_new(buffer_.str(), length);
  }
}

void SimWordDb::load(std::istream& in) {
  IRSlistInputIterator entries(in);
  for (IRSlist* e = entries.current(); e != nullptr; e = entries.next()) {
    if (e->is_list()) load_entry(*e);
  }
  // Loaded entries reach a writable file at once; a read-only or missing file keeps them only in
  // memory.
  if (file_ && !file_->read_only()) save();
}

void SimWordDb::load_entry(const IRSlist& entry) {
  StrBufs key_buffer(256);
  int words = 0;
  // The key is built from the entry's leading atoms; an entry without a usable key is skipped
  // whole.
  const char* key = entry_key(entry, 0, key_buffer, words);
  if (key == nullptr) return;
  // Any entry already held for this word is replaced, so pairs from earlier loads or from disk are
  // dropped.
  SimWordEntry* e = create_entry(key);
  for (IRSlist* element = entry.first(); element != nullptr; element = element->next()) {
    // Atoms here are the key's words; only lists are part-of-speech lists.
    if (!element->is_list()) continue;
    const IRSlist* name = element->first();
    int pos = name != nullptr ? exact_pos(name->val()) : -1;
    // An unknown part-of-speech name, or a name with nothing after it, skips the element.
    if (pos < 0 || name->next() == nullptr) continue;
    SimList& list = e->list(pos);
    list.desc = number(name->next()->val());
    // A list may end at its description number: "(N 12)" has no pairs.
    const IRSlist* pairs = name->next()->next();
    if (pairs == nullptr) continue;
    // Groups are gathered as word ids and turned into pair indices only after the whole list is
    // read, because add_sorted inserts in order and shifts the indices of pairs already there.
    std::vector<std::vector<int>> groups;
    load_pairs(*pairs, list, groups, nullptr);
    for (const std::vector<int>& members : groups) {
      LBitSet group;
      for (int word : members) group.set(list.index_of(word));
      list.groups.push_back(group);
    }
  }
}

void SimWordDb::load_pairs(const IRSlist& first, SimList& list,
                           std::vector<std::vector<int>>& groups, std::vector<int>* members) {
  // An atom is a word whose similarity is the next item; the loop then moves on from that value,
  // so each pair consumes two items.
  for (const IRSlist* item = &first; item != nullptr; item = item->next()) {
    if (item->is_list()) {
      std::vector<int> inner;
      // Members of a nested list are also added to the enclosing group: in (tiger 0.1 (lion 0.1))
      // the groups are {lion}, pushed first, and then {tiger, lion}.
      if (item->first() != nullptr) load_pairs(*item->first(), list, groups, &inner);
      if (members != nullptr) members->insert(members->end(), inner.begin(), inner.end());
      if (!inner.empty()) groups.push_back(std::move(inner));
      continue;
    }
    const IRSlist* value = item->next();
    // A word with no value is dropped; when the next item is a list, that list is read as the
    // following item.
    if (value == nullptr || value->is_list()) continue;
    int id = word_id(item->val());
    // An id of 0 (an unknown word in a closed vocabulary) drops the pair, so it joins no group
    // either.
    if (id > 0) {
      list.add_sorted(id, number(value->val()));
      if (members != nullptr) members->push_back(id);
    }
    item = value;
  }
}

// ---- Words and entries ----

int SimWordDb::word_id(const char* word) { return ids_.get_id(word, !closed_); }

SimWordEntry* SimWordDb::hold(int id) {
  // Slots grow to the table size so ids given since the last call fit; new slots start unfetched.
  // id must be below ids_.size().
  auto slots = static_cast<std::size_t>(ids_.size());
  if (entries_.size() < slots) {
    entries_.resize(slots);
    fetched_.resize(slots, false);
  }
  entries_[static_cast<std::size_t>(id)] = std::make_unique<SimWordEntry>(id);
  // Marks the slot so that get_entry no longer searches the disk for this id.
  fetched_[static_cast<std::size_t>(id)] = true;
  return entries_[static_cast<std::size_t>(id)].get();
}

SimWordEntry* SimWordDb::create_entry(const char* word) {
  // Makes an id even in a closed vocabulary.
  int id = ids_.get_id(word, true);
  return id > 0 ? hold(id) : nullptr;
}

SimWordEntry* SimWordDb::fetch_from_file(const char* word) {
  if (file_->fetch(word, buffer_) == 0) return nullptr;
  ByteReader in(buffer_.str(), buffer_.length());
  // Skips the nul-terminated word that write_entry stores ahead of the packed entry.
  in.get_str();
  // Unpacked into a temporary, so a damaged record leaves no half-filled entry held; ids at or
  // above the table size count as damage.
  SimWordEntry fresh(0);
  if (!fresh.unpack(in, ids_.size())) {
    std::cerr << "Damaged similar-word entry for " << word << " in " << file_->path() << "\n";
    return nullptr;
  }
  SimWordEntry* entry = create_entry(word);
  for (int p = 0; p < kSimPosCount; ++p) entry->list(p) = std::move(fresh.list(p));
  return entry;
}

SimWordEntry* SimWordDb::read_dictionaries(const char* word, bool create) {
  SimWordEntry* entry = nullptr;
  for (int p = 0; p < kSimPosCount; ++p) {
    DictOnDisk* dictionary = dictionaries_[static_cast<std::size_t>(p)].get();
    // A part of speech with no linked dictionary, or whose dictionary lacks the word, is skipped;
    // the entry, and so the word's id, is made only when some dictionary has the word.
    const char* text = dictionary != nullptr ? dictionary->search(word) : nullptr;
    if (text == nullptr) continue;
    if (entry == nullptr) entry = create_entry(word);
    // word_id keeps a closed vocabulary closed for the similar words read.
    read_dictionary_entry(text, max_syns_, min_sim_,
                          [this](const char* w) { return word_id(w); }, entry->list(p));
  }
  if (entry == nullptr && create) entry = create_entry(word);
  return entry;
}

SimWordEntry* SimWordDb::search_disk(const char* word, bool create) {
  // The empty word is refused, since its key holds the word table.
  if (word == nullptr || *word == '\0') return nullptr;
  if (file_) {
    SimWordEntry* entry = fetch_from_file(word);
    // With a file linked, the dictionaries are never consulted.
    return entry != nullptr || !create ? entry : create_entry(word);
  }
  return read_dictionaries(word, create);
}

SimWordEntry* SimWordDb::get_entry(int id) {
  const char* w = word(id);
  if (w == nullptr) return nullptr;
  auto slot = static_cast<std::size_t>(id);
  // The slot may lie beyond fetched_ when the id was given after the last hold.
  if (slot < fetched_.size() && fetched_[slot]) return entries_[slot].get();
  // With create, a word found nowhere gets an empty entry held and marked fetched, so the miss is
  // not searched again.
  return search_disk(w, true);
}

SimWordEntry* SimWordDb::lookup(const char* word) {
  int known = id(word);
  // A word without an id is searched without create, but finding it gives it an id through
  // create_entry.
  return known > 0 ? get_entry(known) : search_disk(word, false);
}

float SimWordDb::similarity(const char* word1, const char* word2, int pos) {
  SimWordEntry* e1 = lookup(word1);
  SimWordEntry* e2 = lookup(word2);
  // The ids are read after the lookups, because a lookup may have just given a word its id.
  int id1 = id(word1);
  int id2 = id(word2);
  if (e1 == nullptr || e2 == nullptr || id2 == 0) return 0;
  float sim = e1->sim_to(id2, pos);
  // e1's list for word2 is tried first, and e2's list for word1 only when that gives 0 or less.
  return sim > 0 ? sim : e2->sim_to(id1, pos);
}

// ---- Output ----

void SimWordDb::write_entry(const SimWordEntry& entry) {
  const char* w = word(entry.id());
  buffer_.clear();
  // The terminating nul is stored too, so fetch_from_file can skip the word with get_str.
  buffer_.push(static_cast<const void*>(w), std::strlen(w) + 1);
  entry.pack(buffer_);
  auto length = static_cast<std::uint32_t>(buffer_.length());
  std::uint32_t position = file_->getPosition(w);
  if (position != 0) {
    file_->store(position, buffer_.str(), length, 0, 0);
  } else {
    file_->insert_new(buffer_.str(), length);
  }
}

void SimWordDb::save() {
  if (!file_ || file_->read_only()) return;
  for (const auto& entry : entries_) {
    // Empty entries, such as those held for misses, are not written.
    if (entry != nullptr && !entry->empty()) write_entry(*entry);
  }
  // The word table is written after the entries, then the header is saved.
  write_word_table();
  file_->saveHeader();
}

void SimWordDb::print(std::ostream& out) {
  // Starts at 1 because id 0 is no word.
  for (std::size_t id = 1; id < entries_.size(); ++id) {
    if (entries_[id] != nullptr) print_entry(static_cast<int>(id), out);
  }
}

void SimWordDb::print_entry(int id, std::ostream& out) {
  auto slot = static_cast<std::size_t>(id);
  if (id <= 0 || slot >= entries_.size() || entries_[slot] == nullptr) return;
  const SimWordEntry& entry = *entries_[slot];
  out << "(" << StrBufs::quote_white(word(id));
  for (int p = 0; p < kSimPosCount; ++p) {
    const SimList& list = entry.list(p);
    if (list.pairs.empty()) continue;
    // Groups are printed after all the pairs, so each group's pairs appear twice; reloading the
    // text gives the same list, since add_sorted ignores a word already present.
    out << "\n (" << kPosNames[p] << " " << list.desc << " ";
    print_pairs(*this, list.pairs, out);
    for (const LBitSet& group : list.groups) {
      std::vector<SimPair> members;
      // A group's bits are indices into the list's pairs.
      for (std::size_t i = 0; i < list.pairs.size(); ++i) {
        if (group.test(static_cast<int>(i))) members.push_back(list.pairs[i]);
      }
      out << " (";
      print_pairs(*this, members, out);
      out << ")";
    }
    out << ")";
  }
  out << ")\n";
}

void SimWordDb::clear() {
  // Since fetched_ is cleared too, the next get_entry of any id reads from disk again.
  entries_.clear();
  fetched_.clear();
}

}  // namespace lorvan
