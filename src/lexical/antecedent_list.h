// AntecedentList: the names seen earlier in a text -- the full name of an
// organisation, say -- each with a meaning, against which later short
// forms, partial names and abbreviations are recognised.  A named object of
// type "AntecedentList"; rule actions add names to it and look names up.
//
//   AntecedentList names(101);
//   names.add_name("International Business Machines", m);
//   names.find_antecedent("IBM");        // the list's copy of m
//   names.find_abbrev("IBM");            // null: not an abbreviation
//   names.is_name_word("business");      // true
//
// Names and name words compare ignoring ASCII case; look-ups that go beyond
// an exact name try the names from the newest to the oldest.
//
// Ownership: the list owns copies of the names, of their words and of the
// meanings given to add_name().  Not thread-safe.
#ifndef LORVAN_LEXICAL_ANTECEDENT_LIST_H_
#define LORVAN_LEXICAL_ANTECEDENT_LIST_H_

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "strfuncs.h"

namespace lorvan {

class Meaning;

class AntecedentList {
 public:
  // `buckets` sizes the name and word tables.
  explicit AntecedentList(std::size_t buckets);
  AntecedentList(const AntecedentList&) = delete;
  AntecedentList& operator=(const AntecedentList&) = delete;
  ~AntecedentList();

  // Records `name` with a copy of `meaning`, and the words of the name
  // (split at blanks, tabs and line ends; a ';' starts a comment).  Nothing
  // when either is null or the name is known already.
  void add_name(const char* name, const Meaning* meaning);
  // The meaning recorded under exactly `name`; otherwise that of the newest
  // name that `name` is a partial form of (matching_name); otherwise null.
  const Meaning* find_antecedent(const char* name) const;
  // The meaning recorded under exactly `text`; otherwise that of the newest
  // name `text` abbreviates (is_abbrev); otherwise null.
  const Meaning* find_abbrev(const char* text) const;
  bool has_name(const char* name) const;
  bool is_name_word(const char* word) const;
  // Forgets every name, word and meaning.
  void clear();
  std::size_t size() const { return entries_.size(); }

 private:
  struct CaseHash {
    std::size_t operator()(const std::string& s) const { return hashpjw(s.c_str()); }
  };
  struct CaseEq {
    bool operator()(const std::string& a, const std::string& b) const {
      return strcasecmp(a.c_str(), b.c_str()) == 0;
    }
  };
  struct Entry {
    std::string name;
    std::unique_ptr<Meaning> meaning;
  };
  // The meaning of the newest entry whose name `fits`, or null.
  template <class Fits>
  const Meaning* newest(Fits fits) const;

  std::vector<Entry> entries_;                                            // oldest first
  std::unordered_map<std::string, std::size_t, CaseHash, CaseEq> names_;  // -> entries_
  std::unordered_set<std::string, CaseHash, CaseEq> words_;
};

// Whether `query` is a partial form of `name`: for a query of one
// character, or of a character and a full stop, only `name` itself;
// otherwise when the query occurs in the name at its start or after a
// blank, or when its characters (full stops passed over) are found in the
// name in order, each a capital the name skips to only over lower-case
// letters and blanks -- so "IBM" and "I.B.M." are partial forms of
// "International Business Machines", "Smith" of "John Smith".
bool matching_name(const char* name, const char* query);

// Whether `text` abbreviates `name`: the words of the name in order each
// give the longest prefix they share with the rest of the text (a word that
// gives none must be a preposition), and the text is used up in the second
// word or later.  "BofA" and "BoA" abbreviate "Bank of America"; "Ban" does
// not.
bool is_abbrev(const char* text, const char* name);

// Whether `word` is one of about, among, as, at, but, by, for, from, in,
// into, of, off, on, out, to, up, with (ignoring case).
bool is_preposition(const char* word);

// The deleter of antecedent lists registered as named objects.
void delAntecedentList(void* list);

}  // namespace lorvan

#endif  // LORVAN_LEXICAL_ANTECEDENT_LIST_H_
