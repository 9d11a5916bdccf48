// Loads the bundled grammar before libFuzzer runs the first input, so that
// the start-up (seconds under the sanitizers, more on a busy machine) does
// not count against the time-out of that input.
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  lorvan::fuzz::start_with_bundled_grammar();
  return 0;
}
