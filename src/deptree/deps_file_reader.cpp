/*
 * Reads dependency structures one top-level list at a time, using a tokenizer the reader owns, and
 * loads each into a Deps. next takes a list from next_list, which hands out structures queued by
 * an earlier split before it reads more text. split_swallowed cuts a list at the first element
 * that opens a new structure and queues each such element from there on. The queue is therefore
 * emptied before reading resumes, so file order is kept.
 */
#include "deptree/deps_file_reader.h"

#include <iostream>

#include "deptree/deps.h"
#include "strfuncs.h"

namespace lorvan {

namespace {

constexpr std::size_t kArenaSize = 4096;
constexpr std::size_t kInputSize = 512;

// Whether `e` is a list that begins with the atom ":id".
bool opens_structure(const IRSlist& e) {
  const IRSlist* first = e.is_list() ? e.first() : nullptr;
  return first != nullptr && !first->is_list() && first->val() != nullptr &&
         strcasecmp(first->val(), ":id") == 0;
}

}  // namespace

DepsFileReader::DepsFileReader(std::istream& in, const char* name)
    : tokenizer_(std::make_unique<Tokenizer>(" \t\n\r", "();", "();", "\"", '\\', ';', kArenaSize,
                                             kInputSize)),
      name_(name != nullptr ? name : "-") {
  tokenizer_->set_input_stream(&in);
}

std::unique_ptr<IRSlist> DepsFileReader::next_list() {
  if (!pending_.empty()) {
    std::unique_ptr<IRSlist> list = std::move(pending_.front());
    pending_.pop_front();
    return list;
  }
  for (;;) {
    // Nothing read before is held any more: its atoms can go.
    tokenizer_->clear();
    auto list = std::make_unique<IRSlist>();
    const int read = list->read(tokenizer_.get(), '(', ')');
    // A read of 1 that is not a list, and a read of 0 before the input is finished, are passed
    // over and reading goes on.
    if (read == 1 && list->is_list()) return list;
    if (read == 0 && tokenizer_->finished()) return nullptr;
  }
}

void DepsFileReader::split_swallowed(IRSlist& list) {
  IRSlist* e = list.first();
  while (e != nullptr && !opens_structure(*e)) e = e->next();
  if (e == nullptr) return;
  std::cerr << name_ << ": a dependency structure is not closed before (:id "
            << (e->get_val(1) != nullptr ? e->get_val(1) : "") << " ...); it ends there\n";
  while (e != nullptr) {
    IRSlist* later = e->next();
    list.remove(e);
    std::unique_ptr<IRSlist> taken(e);
    // Elements after the cut that do not open a structure are removed as well and freed when taken
    // goes out of scope.
    if (opens_structure(*taken)) pending_.push_back(std::move(taken));
    e = later;
  }
}

bool DepsFileReader::next(Deps& deps) {
  std::unique_ptr<IRSlist> list = next_list();
  if (list == nullptr) return false;
  split_swallowed(*list);
  deps.read(list.get());
  return true;
}

}  // namespace lorvan
