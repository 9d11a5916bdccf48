// The data-file readers of the program, each fed one input of any bytes:
// the libFuzzer targets <name>_fuzz call them, and the ordinary test suite
// runs every committed seed and regression input through the same
// functions.  Files the readers open are written into the scratch folder
// (fuzz_support.h); the bundled grammar is loaded first, so attribute
// vectors and dependency structures use its attribute-vector type "syn".
// What the readers print is discarded.  Single-threaded.
#ifndef LORVAN_TESTS_FUZZ_READER_FEEDS_H_
#define LORVAN_TESTS_FUZZ_READER_FEEDS_H_

#include <cstddef>
#include <cstdint>
#include <span>

namespace lorvan::fuzz {

using Feed = void (*)(const std::uint8_t* data, std::size_t size);

struct ReaderFeed {
  const char* name;  // the target is <name>_fuzz, its seeds corpus/<name>/
  Feed feed;
};

// An index file of a fixed dictionary, searched for every head word.
void feed_dictindex(const std::uint8_t* data, std::size_t size);
// A distance file, then a few probabilities asked of it.
void feed_distance(const std::uint8_t* data, std::size_t size);
// A dependency structure in text form, read and printed.
void feed_deps_text(const std::uint8_t* data, std::size_t size);
// A dependency structure in binary form, unpacked, printed and packed.
void feed_deps_binary(const std::uint8_t* data, std::size_t size);
// An attribute vector in text form, read and printed.
void feed_attvec_text(const std::uint8_t* data, std::size_t size);
// An attribute vector in binary form, unpacked, printed and packed.
void feed_attvec_binary(const std::uint8_t* data, std::size_t size);
// A database file of a word-sequence counter and of a triple database,
// linked read-write from a scratch copy, searched and unlinked.
void feed_database(const std::uint8_t* data, std::size_t size);
// A count file loaded into a word-sequence counter and a triple database.
void feed_counts(const std::uint8_t* data, std::size_t size);

// A bad-triples file given to a new parser, whose set is then asked for
// a few triples; the bundled parser stays the current one.
void feed_badtriples(const std::uint8_t* data, std::size_t size);
// A similar-words file loaded into a database, printed and asked for
// similarities, and used to smooth a small triple database.
void feed_simword(const std::uint8_t* data, std::size_t size);

// Every feed above with its name.
std::span<const ReaderFeed> reader_feeds();

}  // namespace lorvan::fuzz

#endif  // LORVAN_TESTS_FUZZ_READER_FEEDS_H_
