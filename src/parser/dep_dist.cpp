/*
 * Reads per-relation counts of dependency distances from a stream and answers probability queries
 * from them. read() pulls four fields per group through a Tokenizer, checks the numbers with
 * group_numbers() and adds each count to a DepDistEntry. One entry serves each run of consecutive
 * lines naming the same relation. Entries go into a hash table keyed by exact name. get_prob()
 * looks a name up and either defers to the entry's smoothed prob() or falls back to 1 / distance.
 */
#include "parser/dep_dist.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <istream>

#include "lexical/tokenizer.h"
#include "strfuncs.h"
#include "tarray.h"

namespace lorvan {

namespace {

// Fields of a distance file are separated by line ends and tabs only, so a
// relation name may hold blanks.
constexpr const char* kFieldSeparators = "\n\t\r";
constexpr std::size_t kTokenArenaBlock = 1024;
constexpr std::size_t kInputSize = 4096;
// Above this total the observed relative frequency is used unsmoothed.
constexpr float kSmoothingTotal = 200.0f;

// Deleter given to the table together with exact_cmp; entries are made with new in read(), so
// plain delete matches them.
void delete_entry(DepDistEntry* e) { delete e; }

// Case-sensitive key comparison, so find() needs the exact spelling even though read() groups
// consecutive lines without regard to case.
int exact_cmp(const char* a, const char* b) { return std::strcmp(a, b); }

// The distance and count of a group of `file`; false after a message when
// either is unusable.
bool group_numbers(std::string_view file, const char* name, const char* distance_text,
                   const char* count_text, long& distance, float& count) {
  char* end = nullptr;
  // errno is cleared first so that ERANGE can only come from this strtol call.
  errno = 0;
  // end == distance_text means no digit was read; text after the digits is accepted, so "12x"
  // reads as 12.
  distance = std::strtol(distance_text, &end, 10);
  if (end == distance_text || errno == ERANGE || distance < 0 ||
      distance > DepDist::kMaxDistance) {
    std::cerr << file << ": the distance \"" << distance_text << "\" of " << name
              << " is not a whole number from 0 to " << DepDist::kMaxDistance << "; the line is skipped\n";
    return false;
  }
  // Infinite or NaN results fail isfinite and negative counts are rejected; as with the distance,
  // text after the number is not checked.
  count = static_cast<float>(std::strtod(count_text, &end));
  if (end == count_text || !std::isfinite(count) || count < 0.0f) {
    std::cerr << file << ": the count \"" << count_text << "\" of " << name << " at distance " << distance
              << " is not a number of at least 0; the line is skipped\n";
    return false;
  }
  return true;
}

}  // namespace

DepDistEntry::DepDistEntry(const char* name) : name_(name) {}

float DepDistEntry::count(int distance) const {
  // Only slots 0..size()-1 exist; any other distance is an index fault.
  if (distance < 0 || distance >= size()) tarray_index_fault(distance, size());
  return counts_[static_cast<std::size_t>(distance)];
}

void DepDistEntry::set_count(int distance, float count) {
  // The fault comes before total_ changes, so a negative distance never reaches the total.
  if (distance < 0) tarray_index_fault(distance, size());
  // A repeated distance overwrites its slot but both counts stay in total_; e.g. set_count(3, 5)
  // on an empty entry leaves slots [1, 1, 1, 5] and total 5.
  total_ += count;
  if (distance >= size()) counts_.resize(static_cast<std::size_t>(distance) + 1, 1.0f);
  counts_[static_cast<std::size_t>(distance)] = count;
}

float DepDistEntry::prob(int distance) const {
  // n must be at least 1, as get_prob() ensures, because with no slots count(n - 1) faults.
  const int n = size();
  if (distance < 1) distance = 1;
  if (distance >= n) distance = n - 1;
  const float lambda = total_ / kSmoothingTotal;
  const float observed = count(distance) / total_;
  // Example: total 400 gives lambda 2, so with count[3] = 100 the result is 100 / 400 = 0.25;
  // asking for distance 9 on four slots reads slot 3.
  if (lambda > 1.0f) return observed;
  return (1.0f - lambda) * total_ / static_cast<float>(n) + lambda * observed;
}

DepDist::DepDist() : table_(1, &exact_cmp, &delete_entry) {}

DepDist::DepDist(std::istream& in, int buckets, std::string_view file)
    : table_(buckets > 0 ? static_cast<unsigned>(buckets) : 1, &exact_cmp, &delete_entry) {
  read(in, file);
}

DepDist::~DepDist() = default;

void DepDist::read(std::istream& in, std::string_view file) {
  Tokenizer tokens(kFieldSeparators, "", "", "", 0, 0, kTokenArenaBlock, kInputSize);
  tokens.set_input_stream(&in);
  DepDistEntry* current = nullptr;
  for (;;) {
    // Each field is read only when the one before it existed, so input that ends inside a group
    // leaves count null; the partial group is dropped and reading stops.
    const char* name = tokens.get_non_space_token();
    const char* distance = name ? tokens.get_non_space_token() : nullptr;
    const char* ignored = distance ? tokens.get_non_space_token() : nullptr;
    const char* count = ignored ? tokens.get_non_space_token() : nullptr;
    if (count == nullptr) break;
    long d = 0;
    float c = 0.0f;
    // A bad group does not end the current run: a later line with the same name still joins the
    // same entry.
    if (!group_numbers(file, name, distance, count, d, c)) {
      tokens.clear();
      continue;
    }
    // A new entry starts whenever the name differs from the run's, ignoring case; the entry keeps
    // the spelling of the run's first line.
    if (current == nullptr || lorvan::strcasecmp(name, current->key()) != 0) {
      current = new DepDistEntry(name);
      TLHashTable<DepDistEntry>::Place place;
      table_.search(current->key(), place);
      table_.insert(place, current);
    }
    // The cast cannot overflow, since group_numbers() limits d to kMaxDistance.
    current->set_count(static_cast<int>(d), c);
    // Tokens of a group are copied out above; drop them before the next.
    tokens.clear();
  }
}

const DepDistEntry* DepDist::find(const char* name) const {
  return name == nullptr ? nullptr : table_.search(name);
}

float DepDist::get_prob(const char* name, int distance) const {
  if (distance < 1) distance = 1;
  const DepDistEntry* e = find(name);
  // An entry without any positive count says nothing about distances.
  if (e == nullptr || e->size() == 0 || e->total() <= 0.0f) {
    // E.g. a missing name with distance 0 or 1 gives 1, and with distance 4 gives 0.25.
    return 1.0f / static_cast<float>(distance);
  }
  return e->prob(distance);
}

}  // namespace lorvan
