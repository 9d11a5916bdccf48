// WordSplitter: splits the running text of a sentence into words the way
// the Universal Dependencies English treebanks do, so that the words the
// parser sees are the words a UD file has.  A lexical analyzer that has one
// takes its words from it instead of from the tokens of its tokenizer
// (LexAnalyzer::add_tokens).
//
// The machinery is fixed here; what is particular to a language comes from
// word lists given by a command file (def-word-splitter):
//   clitics        endings split off a word ("n't", "'s", "'re", ...)
//   splits         words split into given parts ("cannot" -> "can" "not")
//   whole          punctuation and symbol tokens kept whole (":)", ":-(")
//   prefixes       prefixes that keep their hyphen ("co" in "co-workers")
//   abbreviations  words that keep a following full stop ("Mr", "etc")
//   number suffixes letters that stay on a number ("th" in "5th", "s")
//   url starts     beginnings of web addresses ("http://", "www.")
//
// How a text is split:
//  - White space (ASCII, the no-break space and the other Unicode spaces)
//    separates chunks and is never part of a word.
//  - In a chunk, from left to right: a web address (from a url start to
//    the chunk's end, less trailing punctuation) or an e-mail address is
//    one word; a whole token is one word, and so is a clitic that begins a
//    word (text split already: "do n't", "Bush 's"); a word of letters and digits
//    runs on across a full stop, an apostrophe or one of & _ @ = + that is
//    followed by a letter or digit, across , : / between digits, and
//    across a hyphen after a listed prefix or inside a telephone number or
//    date of three or more digit groups (or a number ending in four
//    digits: "345-9945"); "@" or "#" at the chunk's start joins the word
//    it introduces.  Other punctuation is a word of its own: a run of the
//    sentence marks . ! ? ("...", "?!"), or a run of one repeated mark
//    ("--", "**").
//  - Digits followed by letters split unless the letters are a number
//    suffix or a single capital ("5th", "1990s", "83N"; "5kg" splits).
//  - A full stop after an abbreviation, a single letter, or letters with
//    full stops between them ("U.S") stays on the word, except at the end
//    of the sentence, where it is the sentence's full stop ("etc ." at the
//    end, "etc. ," inside).
//  - A word listed among the splits is cut into its parts; otherwise a
//    word ending in a clitic after a letter is cut before the clitic.
// Every character that is not white space is in exactly one word, in
// order, so the words spell the text.
//
// Letters are compared without regard to ASCII case.  Bytes of 128 and
// more are read as UTF-8: punctuation, symbol and emoji code points are
// punctuation, every other one counts as a letter.
//
// Ownership: a splitter owns copies of its lists.  split() keeps no state
// and allocates nothing beyond growing the caller's vector.  Not
// thread-safe to configure; the program is single-threaded.
#ifndef LORVAN_LEXICAL_WORD_SPLITTER_H_
#define LORVAN_LEXICAL_WORD_SPLITTER_H_

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace lorvan {

class WordSplitter {
 public:
  // One word: the bytes [begin, end) of the text.
  struct Span {
    std::size_t begin;
    std::size_t end;
    bool operator==(const Span&) const = default;
  };

  // ---- Configuration (each call adds one entry; empty texts are ignored) ----

  void add_clitic(std::string_view clitic);
  // `parts` must spell `word` (ignoring ASCII case) and be two or more;
  // otherwise the entry is refused (false).
  bool add_split(std::string_view word, const std::vector<std::string_view>& parts);
  void add_whole(std::string_view token);
  void add_prefix(std::string_view prefix);
  void add_abbreviation(std::string_view word);
  void add_number_suffix(std::string_view letters);
  void add_url_start(std::string_view start);

  // ---- Splitting ----

  // Appends the words of `text` to `out`, in order.
  void split(std::string_view text, std::vector<Span>& out) const;

 private:
  // Case-insensitive (ASCII) hashing and comparison, usable with
  // string_view keys.
  struct CiHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const;
  };
  struct CiEqual {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const;
  };
  using WordSet = std::unordered_set<std::string, CiHash, CiEqual>;

  // The state of one chunk being split.
  struct Chunk {
    std::string_view text;  // the whole sentence
    std::size_t begin;      // the chunk's first byte
    std::size_t end;        // one past its last byte
    bool last;              // the sentence's last chunk
    std::size_t after_last_letter;  // one past its last letter (begin: none)
  };

  void split_chunk(const Chunk& c, std::vector<Span>& out) const;
  // The end of the word that begins at `i`.
  std::size_t word_end(const Chunk& c, std::size_t i) const;
  std::size_t url_end(const Chunk& c, std::size_t i) const;
  std::size_t whole_end(const Chunk& c, std::size_t i, const std::vector<std::string>& tokens) const;
  std::size_t letters_end(const Chunk& c, std::size_t i) const;
  std::size_t hyphen_end(const Chunk& c, std::size_t i, std::size_t hyphen) const;
  std::size_t number_end(const Chunk& c, std::size_t i, std::size_t j) const;
  bool keeps_full_stop(const Chunk& c, std::size_t i, std::size_t j) const;
  // Appends the word [i, j) to `out`, cut into its parts or before its
  // clitic when it has them.
  void emit(std::string_view text, std::size_t i, std::size_t j, std::vector<Span>& out) const;

  std::vector<std::string> clitics_;  // longest first
  std::unordered_map<std::string, std::vector<std::size_t>, CiHash, CiEqual> splits_;
  std::vector<std::string> whole_;  // longest first
  WordSet prefixes_;
  WordSet abbreviations_;
  WordSet number_suffixes_;
  std::vector<std::string> url_starts_;
};

// Releases a splitter registered as a named object.
void delWordSplitter(void* splitter);

}  // namespace lorvan

#endif  // LORVAN_LEXICAL_WORD_SPLITTER_H_
