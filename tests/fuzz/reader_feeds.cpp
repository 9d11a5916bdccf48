/*
 * Turns each fuzz input into a file or stream, hands it to one of the program's readers, and then
 * asks the result a few questions. Fixed dictionaries and database headers are written once per
 * process into the scratch folder, while the fuzzed file is rewritten on every call. Each feed
 * keeps its objects in an inner block, so their destructors run before discard_output and anything
 * they print is thrown away too. reader_feeds lists every feed by name for the fuzz targets and
 * the test suite.
 */
#include "fuzz/reader_feeds.h"

#include <array>
#include <cstdio>
#include <fstream>
#include <ios>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

#include "byte_reader.h"
#include "command/irslist.h"
#include "deptree/deps.h"
#include "features/att_interpreter_list.h"
#include "features/attvec.h"
#include "fuzz/fuzz_support.h"
#include "lexicon/dict_on_disk.h"
#include "lorvan.h"
#include "parser/dep_dist.h"
#include "parser/vantic_parser.h"
#include "stats/sim_word_db.h"
#include "stats/triple_db.h"
#include "stats/word_seq_counter.h"
#include "strbufs.h"
#include "lexical/tokenizer.h"

namespace lorvan::fuzz {
namespace {

// A mixed-case pair, a two-word key and an empty string, searched in each dictionary and database.
constexpr std::array kWords = {"apple", "Book", "book", "New York", "zebra", "pear", ""};

void write_file(const char* name, const char* data, std::size_t size) {
  std::ofstream file(name, std::ios::binary | std::ios::trunc);
  file.write(data, static_cast<std::streamsize>(size));
}

void write_file(const char* name, const std::string& text) { write_file(name, text.data(), text.size()); }

void write_file(const char* name, const std::uint8_t* data, std::size_t size) {
  write_file(name, reinterpret_cast<const char*>(data), size);
}

// Every call starts the grammar first, since the "syn" list exists only after the bundled grammar
// is loaded.
const AttInterpreterList* syn_type() {
  start_with_bundled_grammar();
  return AttInterpreterList::get_att_list("syn");
}

// The fixed dictionary whose index is fuzzed; written once, so every index
// written afterwards is newer and is used as it is.
void write_dictionary_once() {
  static const bool written = [] {
    start_with_bundled_grammar();
    write_file("words.lex",
               "(apple (noun fruit))\n(Book (noun sg) (verb))\n(book (verb past))\n"
               "(\"New York\" (noun city))\n(zebra (noun))\n");
    write_file("words.hdr", "words.lex 7 words.idx ( )\n");
    return true;
  }();
  (void)written;
}

void write_database_headers_once() {
  // Only the .db files named by these headers are replaced per input; the headers stay fixed.
  static const bool written = [] {
    start_with_bundled_grammar();
    write_file("counts.hdr", "counts.db 16 7 strcasecmp\n");
    write_file("triples.hdr", "triples.db 16 7 strcasecmp\n");
    return true;
  }();
  (void)written;
}

// Only id_table_size differs from the defaults; feed_simword builds on these options too.
TripleDb::Options small_triple_db() {
  TripleDb::Options options;
  options.id_table_size = 101;
  return options;
}

// Prints to std::cout (discarded) and packs into a local buffer that is then dropped, so both
// writers run over what the reader produced.
void print_deps(Deps& deps) {
  deps.print(std::cout, nullptr);
  StrBufs packed;
  deps.pack(packed);
}

void print_attvec(const AttVec& vec) {
  vec.print(std::cout);
  StrBufs packed;
  vec.pack(packed);
}

}  // namespace

void feed_dictindex(const std::uint8_t* data, std::size_t size) {
  write_dictionary_once();
  write_file("words.idx", data, size);
  {
    DictOnDisk dictionary("words.hdr");
    for (const char* word : kWords) dictionary.search(word);
  }
  discard_output();
}

void feed_distance(const std::uint8_t* data, std::size_t size) {
  start_with_bundled_grammar();
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  {
    // Distances include a negative one, zero and a very large one, and "NSUBJ" is an upper-case
    // form of "nsubj".
    DepDist dist(in);
    for (const char* relation : {"nsubj", "det", "obj", "NSUBJ"}) {
      for (int distance : {-1, 0, 1, 2, 7, 100000}) dist.get_prob(relation, distance);
    }
  }
  discard_output();
}

void feed_deps_text(const std::uint8_t* data, std::size_t size) {
  const AttInterpreterList* type = syn_type();
  {
    Deps deps(type);
    deps.read(text_of(data, size).c_str());
    print_deps(deps);
  }
  discard_output();
}

void feed_deps_binary(const std::uint8_t* data, std::size_t size) {
  const AttInterpreterList* type = syn_type();
  {
    Deps deps(type);
    ByteReader in(reinterpret_cast<const char*>(data), size);
    // Only a structure that unpacked without failure is printed and packed.
    if (deps.unpack(in)) print_deps(deps);
  }
  discard_output();
}

void feed_attvec_text(const std::uint8_t* data, std::size_t size) {
  const AttInterpreterList* type = syn_type();
  {
    const std::string text = text_of(data, size);
    // The tokenizer is declared before the list made with it, so it is destroyed after the list.
    std::unique_ptr<Tokenizer> tokenizer = make_command_tokenizer();
    std::unique_ptr<IRSlist> list = make_irslist(text.c_str(), tokenizer.get());
    AttVec vec(list.get(), type);
    print_attvec(vec);
  }
  discard_output();
}

void feed_attvec_binary(const std::uint8_t* data, std::size_t size) {
  const AttInterpreterList* type = syn_type();
  {
    AttVec vec(type);
    ByteReader in(reinterpret_cast<const char*>(data), size);
    // Only a vector that unpacked without failure is printed and packed.
    if (vec.unpack(in)) print_attvec(vec);
  }
  discard_output();
}

void feed_database(const std::uint8_t* data, std::size_t size) {
  write_database_headers_once();
  // The same bytes serve as the database file of both readers, and the header names each one's .db
  // file.
  constexpr auto kReadWrite = std::ios::in | std::ios::out;
  write_file("counts.db", data, size);
  {
    WordSeqCounter counts(31, false);
    // A negative result means the file was not linked; it is searched and unlinked only after a
    // link that worked.
    if (counts.open_file("counts.hdr", kReadWrite) >= 0) {
      for (const char* word : kWords) counts.getFreq(word);
      // A lower-case form of "New York" from kWords.
      counts.getFreq("new york");
      counts.unlink_file();
    }
  }
  write_file("triples.db", data, size);
  {
    TripleDb triples(31, small_triple_db());
    if (triples.open_file("triples.hdr", kReadWrite) >= 0) {
      for (const char* word : kWords) {
        if (TripleDbEntry* entry = triples.find_entry(word)) triples.print_entry(*entry, std::cout);
      }
      triples.getProb("book", "obj", "apple");
      triples.unlink_file();
    }
  }
  discard_output();
}

void feed_counts(const std::uint8_t* data, std::size_t size) {
  // The triple database fuzzcounts is made once and reused; the link and unlink at the end empty
  // it for each input.
  static const bool ready = [] {
    start_with_bundled_grammar();
    write_file("emptied.hdr", "emptied.db 16 7 strcasecmp\n");
    interpret_command_line("(make-tripledb fuzzcounts 31)");
    return true;
  }();
  (void)ready;
  const std::string text(reinterpret_cast<const char*>(data), size);
  {
    // The same bytes are read directly by a word-sequence counter and then, as counts.txt, by the
    // database commands.
    std::istringstream in(text);
    WordSeqCounter counts(31, false);
    counts.loadCounts(in);
    counts.getFreq("new york");
  }
  // The triple database's count files are read by its commands.
  write_file("counts.txt", text);
  interpret_command_line("(load-tripledb fuzzcounts counts.txt)");
  interpret_command_line("(add-triples fuzzcounts obj counts.txt)");
  interpret_command_line("(add-tripledb-entry fuzzcounts counts.txt)");
  interpret_command_line("(st fuzzcounts book apple)");
  // Linking a new file and unlinking it empties the database for the next input.
  std::remove("emptied.db");
  interpret_command_line("(link-file fuzzcounts emptied.hdr rw)");
  interpret_command_line("(unlink-file fuzzcounts)");
  discard_output();
}

void feed_badtriples(const std::uint8_t* data, std::size_t size) {
  start_with_bundled_grammar();
  write_file("bad.txt", data, size);
  // def-vantic-parser may replace the current parser. The bundled one is saved here and restored
  // at the end, so later inputs and other feeds still use it.
  VanticParser* const bundled = VanticParser::the_parser;
  interpret_command_line("(def-vantic-parser fuzzbad :attribute-vector-type syn :bad-triples bad.txt)");
  // The new parser is asked only if the command made one.
  if (VanticParser::the_parser != bundled && VanticParser::the_parser != nullptr) {
    // Keys are an ordinary tab-separated triple, a variant of it that differs only in case, an
    // empty key, and one of tabs alone.
    for (const char* key : {"book\tVERB:obj:NOUN\tapple", "BOOK\tverb:obj:noun\tApple", "", "\t\t"}) {
      VanticParser::the_parser->is_bad_triple(key);
    }
  }
  VanticParser::the_parser = bundled;
  discard_output();
}

void feed_simword(const std::uint8_t* data, std::size_t size) {
  start_with_bundled_grammar();
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  {
    // The similarity database is declared before the triple database, so it outlives the smooth_db
    // pointer the triple database holds.
    SimWordDb similar(31, 200, 0.01f);
    similar.load(in);
    similar.print(std::cout);
    for (int pos : {-1, 0, 1, 2}) similar.similarity("cat", "dog", pos);
    TripleDb::Options options = small_triple_db();
    options.smooth_db = &similar;
    TripleDb triples(31, options);
    triples.addTriple("chase", "VERB:obj:N", "dog", 1.0f);
    // The relations differ only in how they end, down to an empty last part and none at all, to
    // reach the smoothing paths through the similarity data.
    for (const char* relation : {"VERB:obj:N", "VERB:obj:V", "VERB:obj:A", "VERB:obj:", "VERB"}) {
      triples.getProb("chase", relation, "cat");
    }
  }
  discard_output();
}

std::span<const ReaderFeed> reader_feeds() {
  // A static constexpr array, so the span returned below stays valid for the whole run.
  static constexpr ReaderFeed kFeeds[] = {
      {"dictindex", feed_dictindex},     {"distance", feed_distance},
      {"deps_text", feed_deps_text},     {"deps_binary", feed_deps_binary},
      {"attvec_text", feed_attvec_text}, {"attvec_binary", feed_attvec_binary},
      {"database", feed_database},       {"counts", feed_counts},
      {"badtriples", feed_badtriples},   {"simword", feed_simword},
  };
  return kFeeds;
}

}  // namespace lorvan::fuzz
