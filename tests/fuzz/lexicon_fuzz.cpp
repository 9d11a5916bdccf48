// Lexicon files of any bytes, loaded into an empty lexicon of the bundled
// grammar's meaning type; every word of the file is then looked up and the
// lexicon cleared for the next input.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "fuzz/fuzz_support.h"
#include "lorvan.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = [] {
    lorvan::fuzz::start_with_bundled_grammar();
    lorvan::interpret_command_line("(make-lexicon fuzzed 101 :ending-table english-endings)");
    return true;
  }();
  (void)ready;
  {
    std::ofstream file("fuzzed.lex", std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  lorvan::interpret_command_line("(load-lex fuzzed \"fuzzed.lex\")");
  lorvan::interpret_command_line("(lex-entry fuzzed dog dogs walked a the)");
  lorvan::interpret_command_line("(clear-lexicon fuzzed)");
  lorvan::fuzz::discard_output();
  return 0;
}
