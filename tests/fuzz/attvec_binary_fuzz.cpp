// libFuzzer target: see feed_attvec_binary in reader_feeds.h.
#include <cstddef>
#include <cstdint>

#include "fuzz/reader_feeds.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  lorvan::fuzz::feed_attvec_binary(data, size);
  return 0;
}
