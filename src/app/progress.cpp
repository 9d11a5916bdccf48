/*
 * Formats and draws the progress line. add() adds up lines, words and bytes, and once past
 * kMinLines lines redraws at most once a second: the line is rewritten in place after '\r' and
 * padded with blanks over a longer earlier one. finish() blanks it.
 */
#include "app/progress.h"

#include <cmath>
#include <ostream>

namespace lorvan {

// Time left is seconds*(1-f)/f: 30 s at fraction 0.25 gives 90 s, shown as "1:30 left". A fraction
// of 0, or above 1, shows no estimate; with no time passed the rate is 0.
std::string format_progress(long lines, std::uint64_t words, double seconds, double fraction_done) {
  const double rate = seconds > 0 ? static_cast<double>(words) / seconds : 0;
  std::string text = std::to_string(lines) + " lines, " + std::to_string(std::lround(rate)) + " words/s";
  if (fraction_done > 0 && fraction_done <= 1) {
    const long left = std::lround(seconds * (1 - fraction_done) / fraction_done);
    const long secs = left % 60;
    text += ", " + std::to_string(left / 60) + (secs < 10 ? ":0" : ":") + std::to_string(secs) + " left";
  }
  return text;
}

// Space, tab and CR are blanks; each run of other bytes counts once, so "a  b\t c" gives 3.
std::uint64_t count_words(const std::string& line) {
  std::uint64_t words = 0;
  bool in_word = false;
  for (char c : line) {
    const bool blank = c == ' ' || c == '\t' || c == '\r';
    if (!blank && !in_word) ++words;
    in_word = !blank;
  }
  return words;
}

Progress::Progress(std::ostream& out, bool enabled, std::uint64_t total_bytes)
    : out_(out), enabled_(enabled), total_bytes_(total_bytes) {}

void Progress::add(long lines, std::uint64_t words, std::uint64_t bytes) {
  lines_ += lines;
  words_ += words;
  bytes_ += bytes;
  if (!enabled_ || lines_ <= kMinLines) return;
  const Clock::time_point now = Clock::now();
  // The first draw is not held back by the one-second wait; after finish() sets drawn_ to 0, the
  // next add draws at once.
  if (drawn_ != 0 && now - last_draw_ < std::chrono::seconds(1)) return;
  last_draw_ = now;
  const double seconds = std::chrono::duration<double>(now - start_).count();
  // With the size unknown the fraction is 0 and no time left is shown.
  const double fraction = total_bytes_ > 0 ? static_cast<double>(bytes_) / static_cast<double>(total_bytes_) : 0;
  std::string text = "parsedemo: " + format_progress(lines_, words_, seconds, fraction);
  const std::size_t width = text.size();
  // Example: an earlier line of 40 characters and a new one of 37 gets 3 blanks, so no old
  // characters remain.
  if (width < drawn_) text.append(drawn_ - width, ' ');
  out_ << '\r' << text << std::flush;
  drawn_ = width;
}

void Progress::finish() {
  if (drawn_ == 0) return;
  out_ << '\r' << std::string(drawn_, ' ') << '\r' << std::flush;
  drawn_ = 0;
}

}  // namespace lorvan
