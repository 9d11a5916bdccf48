// Conversions of texts and numbers into texts.  Each is an LAdaptor: with an
// inner expression, (inverse (str-eq ...)), the inner one receives the
// converted text; without, the converted text is the result.
//
//   (inverse)         the bytes in reverse order
//   (stem-word)       the Porter stem; the input itself when it holds a
//                     byte that is not an ASCII letter
//   (last-word)       the part after the last blank (space, tab, line feed,
//                     carriage return); the whole input without one
//   (html-escape)     StrBufs::quote_for_html of the input
//   (quote-white)     StrBufs::quote_white of the input
//   (remove-punc)     without punctuation other than '-'; an apostrophe
//                     after a kept character ends the text (don't -> don)
//   (remove-char "aeiou")  without the bytes of the CharSet
//   (int2str)         an "int" in decimal
//   (ent2str)         any value in lower-case hexadecimal
//
// The text conversions take "char*" input and give null for null; int2str
// and ent2str print null as 0.  Results live in a buffer of the expression
// (or point into the input) and stay valid until its next evaluation.
// Expressions own their buffers and inner expressions.  Not thread-safe.
#ifndef LORVAN_EXPR_STR_CONVERSIONS_H_
#define LORVAN_EXPR_STR_CONVERSIONS_H_

#include <memory>
#include <string>

#include "charset.h"
#include "expr/ladaptor.h"

namespace lorvan {

// The base of the text conversions: input and conversion type "char*"; a
// null input converts to null.
class StrAdaptor : public LAdaptor {
 public:
  void* convert(void* input) final;

 protected:
  StrAdaptor();
  // The converted form of `text` (never null).
  virtual const char* convert_text(const char* text) = 0;
  // The expression's result buffer.
  std::string buffer_;
};

class InverseStr : public StrAdaptor {
 public:
  const char* type_name() const override { return "inverse"; }
  std::unique_ptr<LExp> duplicate() const override { return std::make_unique<InverseStr>(*this); }

 protected:
  const char* convert_text(const char* text) override;
};

class StemWord : public StrAdaptor {
 public:
  const char* type_name() const override { return "stem-word"; }
  std::unique_ptr<LExp> duplicate() const override { return std::make_unique<StemWord>(*this); }

 protected:
  const char* convert_text(const char* text) override;
};

class LastWord : public StrAdaptor {
 public:
  const char* type_name() const override { return "last-word"; }
  std::unique_ptr<LExp> duplicate() const override { return std::make_unique<LastWord>(*this); }

 protected:
  const char* convert_text(const char* text) override;
};

class HTMLEscape : public StrAdaptor {
 public:
  const char* type_name() const override { return "html-escape"; }
  std::unique_ptr<LExp> duplicate() const override { return std::make_unique<HTMLEscape>(*this); }

 protected:
  const char* convert_text(const char* text) override;
};

class QuoteWhite : public StrAdaptor {
 public:
  const char* type_name() const override { return "quote-white"; }
  std::unique_ptr<LExp> duplicate() const override { return std::make_unique<QuoteWhite>(*this); }

 protected:
  const char* convert_text(const char* text) override;
};

class RemovePunc : public StrAdaptor {
 public:
  const char* type_name() const override { return "remove-punc"; }
  std::unique_ptr<LExp> duplicate() const override { return std::make_unique<RemovePunc>(*this); }

 protected:
  const char* convert_text(const char* text) override;
};

// remove-char: the first argument names the bytes to drop (a CharSet); the
// optional inner expression follows it.
class RemoveChar : public StrAdaptor {
 public:
  const char* type_name() const override { return "remove-char"; }
  std::unique_ptr<LExp> duplicate() const override { return std::make_unique<RemoveChar>(*this); }
  void init(IRSlist* args) override;

 protected:
  const char* convert_text(const char* text) override;

 private:
  CharSet dropped_;
};

// int2str: input type "int"; the value as a signed 32-bit number, "%d".
class Int2Str : public LAdaptor {
 public:
  Int2Str();
  const char* type_name() const override { return "int2str"; }
  std::unique_ptr<LExp> duplicate() const override { return std::make_unique<Int2Str>(*this); }
  void* convert(void* input) override;

 private:
  char text_[20] = {};
};

// ent2str: any input; the whole pointer-sized value in hexadecimal.
class Ent2Str : public LAdaptor {
 public:
  Ent2Str();
  const char* type_name() const override { return "ent2str"; }
  std::unique_ptr<LExp> duplicate() const override { return std::make_unique<Ent2Str>(*this); }
  void* convert(void* input) override;

 private:
  char text_[20] = {};
};

}  // namespace lorvan

#endif  // LORVAN_EXPR_STR_CONVERSIONS_H_
