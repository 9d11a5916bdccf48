// Command text of any bytes, read and interpreted with the bundled grammar
// loaded.  Commands that reach outside the process are left out: `system`
// and `exit` are removed, and a text that could name a file outside the
// scratch folder (a '/', an environment reference '$', a home '~', or a
// backslash escape that could spell them) is not run.
#include <cstddef>
#include <cstdint>
#include <string>

#include "command/cmd_interpreter.h"
#include "fuzz/fuzz_support.h"
#include "lorvan.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = [] {
    lorvan::fuzz::start_with_bundled_grammar();
    for (const char* name : {"system", "exit"}) lorvan::CmdInterpreter::the_interpreter->del(name);
    return true;
  }();
  (void)ready;
  const std::string text = lorvan::fuzz::text_of(data, size);
  if (text.find_first_of("/$~\\") != std::string::npos) return -1;
  lorvan::interpret_command_line(text.c_str());
  return 0;
}
