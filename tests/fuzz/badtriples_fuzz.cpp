// libFuzzer target: see feed_badtriples in reader_feeds.h.
#include <cstddef>
#include <cstdint>

#include "fuzz/reader_feeds.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  lorvan::fuzz::feed_badtriples(data, size);
  return 0;
}
