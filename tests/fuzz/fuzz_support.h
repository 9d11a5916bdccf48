// Start-up shared by the fuzz targets that run the parser: the bundled
// grammar of data/ is loaded once per process, a fresh scratch folder
// becomes the working directory (files that commands write land there and
// are removed at exit), standard input reads nothing, and what the
// program prints on std::cout and std::cerr is discarded, so only the
// sanitizers and libFuzzer speak.  Because the working directory changes,
// the targets must be given absolute paths (corpora, artifact prefix).
// Single-threaded, like the parser.
#ifndef LORVAN_TESTS_FUZZ_FUZZ_SUPPORT_H_
#define LORVAN_TESTS_FUZZ_FUZZ_SUPPORT_H_

#include <cstddef>
#include <cstdint>
#include <string>

namespace lorvan::fuzz {

// Runs the start-up once; later calls do nothing.
void start_with_bundled_grammar();

// The fuzz input as text without its NUL bytes, as the input reader of
// parsedemo hands lines on.
std::string text_of(const std::uint8_t* data, std::size_t size);

// Forgets what the program printed so far (call once per input).
void discard_output();

// The scratch folder (absolute path).
const std::string& scratch_dir();

}  // namespace lorvan::fuzz

#endif  // LORVAN_TESTS_FUZZ_FUZZ_SUPPORT_H_
