// Captured: redirects std::cout and std::cerr into strings for its
// lifetime, so a test can compare what a command printed.  Captures nest:
// each one restores the buffers it found.  A fixture that holds one as a
// member captures for the whole test; take_out()/take_err() hand over what
// was printed so far and start afresh.  TypedInput: std::cin reads a given
// text for its lifetime.
#ifndef LORVAN_TESTS_SUPPORT_CAPTURED_H_
#define LORVAN_TESTS_SUPPORT_CAPTURED_H_

#include <iostream>
#include <sstream>
#include <string>

namespace lorvan::testsupport {

class Captured {
 public:
  Captured() : out_(std::cout.rdbuf(out_text_.rdbuf())), err_(std::cerr.rdbuf(err_text_.rdbuf())) {}
  ~Captured() {
    std::cout.rdbuf(out_);
    std::cerr.rdbuf(err_);
  }
  Captured(const Captured&) = delete;
  Captured& operator=(const Captured&) = delete;

  std::string out() const { return out_text_.str(); }
  std::string err() const { return err_text_.str(); }
  std::string take_out() { return take(out_text_); }
  std::string take_err() { return take(err_text_); }

 private:
  static std::string take(std::ostringstream& text) {
    std::string taken = text.str();
    text.str("");
    return taken;
  }

  std::ostringstream out_text_;
  std::ostringstream err_text_;
  std::streambuf* out_;
  std::streambuf* err_;
};

class TypedInput {
 public:
  explicit TypedInput(const std::string& text) : text_(text), in_(std::cin.rdbuf(text_.rdbuf())) {}
  ~TypedInput() { std::cin.rdbuf(in_); }
  TypedInput(const TypedInput&) = delete;
  TypedInput& operator=(const TypedInput&) = delete;

 private:
  std::istringstream text_;
  std::streambuf* in_;
};

}  // namespace lorvan::testsupport

#endif  // LORVAN_TESTS_SUPPORT_CAPTURED_H_
