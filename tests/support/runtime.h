// The command language started for a test program as the program starts it
// (start_lorvan: the interpreter and the modules' registrations in their
// fixed order), without the start-up file and with no prompts.  A test
// program that needs a smaller runtime names the modules it wants; one that
// reads fixtures puts tests/data/<folder> on the search path.  Test
// programs that use it link lorvan_app.
#ifndef LORVAN_TESTS_SUPPORT_RUNTIME_H_
#define LORVAN_TESTS_SUPPORT_RUNTIME_H_

#include <string>
#include <vector>

#include "app/startup.h"
#include "support/data_files.h"

namespace lorvan::testsupport {

// Registers `modules` (every module when empty) and returns true on the
// first call of the program, which also puts tests/data/<data_folder> on
// the search path (null leaves it as it is).  A later call registers what
// it asks for that is not registered yet and returns false.
inline bool start_runtime(const char* data_folder = nullptr,
                          std::vector<ModuleInit> modules = {}) {
  static bool started = false;
  const bool first = !started;
  started = true;
  const std::string paths = first && data_folder != nullptr ? test_data(data_folder) : "";
  start_lorvan({.paths = paths.c_str(),
                .keep_search_path = paths.empty(),
                .modules = std::move(modules),
                .startup_file = false});
  return first;
}

}  // namespace lorvan::testsupport

#endif  // LORVAN_TESTS_SUPPORT_RUNTIME_H_
