// Progress: the progress line parsedemo shows on standard error while it
// parses a long input -- lines done, words per second and, when the size of
// the input is known, the time left.  It appears only once more than
// kMinLines lines are done, is redrawn at most once a second, and is
// cleared by finish().  The caller decides whether to show it at all
// (standard error being a terminal).
//
// Ownership: writes to a stream it does not own.  Not thread-safe.
#ifndef LORVAN_APP_PROGRESS_H_
#define LORVAN_APP_PROGRESS_H_

#include <chrono>
#include <cstdint>
#include <iosfwd>
#include <string>

namespace lorvan {

// The text of one progress report: "N lines, W words/s" followed by
// ", M:SS left" when `fraction_done` (0..1) is known (above 0).
std::string format_progress(long lines, std::uint64_t words, double seconds, double fraction_done);

// Number of blank-separated words in `line`.
std::uint64_t count_words(const std::string& line);

class Progress {
 public:
  static constexpr long kMinLines = 2000;

  // `total_bytes` is the size of the input, 0 when unknown.  A disabled
  // progress writes nothing.
  Progress(std::ostream& out, bool enabled, std::uint64_t total_bytes);

  // Records lines done and redraws when due.
  void add(long lines, std::uint64_t words, std::uint64_t bytes);
  // Clears the line when one was drawn.
  void finish();

 private:
  using Clock = std::chrono::steady_clock;

  std::ostream& out_;
  bool enabled_;
  std::uint64_t total_bytes_;
  long lines_ = 0;
  std::uint64_t words_ = 0;
  std::uint64_t bytes_ = 0;
  Clock::time_point start_ = Clock::now();
  Clock::time_point last_draw_ = start_;
  std::size_t drawn_ = 0;  // length of the line on the screen
};

}  // namespace lorvan

#endif  // LORVAN_APP_PROGRESS_H_
