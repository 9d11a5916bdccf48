// Kinds that write:
//
//   (print-str [(<stream>)] [:prefix P] [:suffix S])
//       writes prefix, the input ("(null)" for null) and suffix; gives 0
//   (pad TEXT [(<stream>)] [:prefix P] [:suffix S])
//       writes TEXT; gives the input
//   (flush-output [(<stream>)])
//       flushes the stream; gives the input
//   (write-to-file (<file-name>) [:mode M])
//       writes the input into the file the expression names (created or
//       truncated, then closed); gives the input, null when there is no
//       input or no name.  :mode is accepted and not used
//
// A stream expression is evaluated on the input and gives a std::ostream*
// (output type "stream*", "ostream*" or untyped, as the output constant and
// open-file :write give).  Where there is none, or it gives null, standard
// output is used, and flushed after the text except by print-str without a
// stream expression.  pad takes :prefix and :suffix like print-str but does
// not write them.
//
// Expressions own their texts and sub-expressions; streams are not owned.
// Not thread-safe.
#ifndef LORVAN_EXPR_OUTPUT_EXPS_H_
#define LORVAN_EXPR_OUTPUT_EXPS_H_

#include <iosfwd>
#include <memory>
#include <string>

#include "expr/str_preds.h"

namespace lorvan {

class PrintStr : public CharPred {
 public:
  PrintStr();
  const char* type_name() const override { return "print-str"; }
  std::unique_ptr<LExp> duplicate() const override { return std::make_unique<PrintStr>(*this); }
  void init(IRSlist* args) override;
  void* eval(void* input, int type) override;

 protected:
  // The stream the stream expression gives on (input, type), or null when
  // there is no expression, it gives null or a value that is not a stream.
  std::ostream* stream(void* input, int type) const;
  bool has_stream_exp() const { return static_cast<bool>(stream_); }

 private:
  std::string prefix_;
  std::string suffix_;
  SubExp stream_;
};

class PadStr : public PrintStr {
 public:
  PadStr();
  const char* type_name() const override { return "pad"; }
  std::unique_ptr<LExp> duplicate() const override { return std::make_unique<PadStr>(*this); }
  void init(IRSlist* args) override;
  void* eval(void* input, int type) override;

 private:
  std::string text_;
};

class FlushOutput : public PrintStr {
 public:
  FlushOutput();
  const char* type_name() const override { return "flush-output"; }
  std::unique_ptr<LExp> duplicate() const override { return std::make_unique<FlushOutput>(*this); }
  void* eval(void* input, int type) override;
};

class WriteToFile : public CharPred {
 public:
  WriteToFile();
  const char* type_name() const override { return "write-to-file"; }
  std::unique_ptr<LExp> duplicate() const override { return std::make_unique<WriteToFile>(*this); }
  void init(IRSlist* args) override;
  void* eval(void* input, int type) override;

 private:
  SubExp file_name_;
};

}  // namespace lorvan

#endif  // LORVAN_EXPR_OUTPUT_EXPS_H_
