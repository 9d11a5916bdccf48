// Command text of any bytes, read and interpreted with the bundled grammar
// loaded.  Commands that reach outside the process are left out: `system`
// and `exit` are removed, and a text that could name a file outside the
// scratch folder (a '/', an environment reference '$', a home '~', or a
// backslash escape that could spell them) is not run.  A regular
// expression the engine rejects stops the program by design (status 1), so
// texts that can reach the engine (help and listing patterns, the category
// and relation patterns of pn and the monitor, the rule-name patterns of
// debug-rules and disable-rules, the reg-expressions) are not run either,
// nor texts that may wait or loop on purpose (usleep, while).
#include <algorithm>
#include <cctype>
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
  std::string lower = text;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  for (const char* word : {"help", "classes", "objects", "reg", "pn", "tm", "monitor",
                           "debug-rules", "disable-rules", "sleep", "while"}) {
    if (lower.find(word) != std::string::npos) return -1;
  }
  lorvan::interpret_command_line(text.c_str());
  lorvan::fuzz::discard_output();
  return 0;
}
