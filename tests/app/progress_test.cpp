// The progress line of long inputs: its text, and when it is drawn.
#include "app/progress.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace lorvan {
namespace {

TEST(ProgressText, LinesRateAndTimeLeft) {
  struct Case {
    long lines;
    std::uint64_t words;
    double seconds;
    double fraction;
    const char* text;
  };
  // Traces: 45000 words in 10 s gives 4500 words/s. At 0.25 done after 10 s the whole run takes 40
  // s, so 30 s are left. 100/65 s is printed rounded as 2. In the last case, half done after 3600
  // s leaves 3600 s, shown as 60:00, in minutes rather than hours.
  const Case cases[] = {
      {3000, 45000, 10, 0, "3000 lines, 4500 words/s"},               // size unknown
      {3000, 45000, 10, 0.25, "3000 lines, 4500 words/s, 0:30 left"},  // 30 s of 40
      {5000, 100, 65, 0.5, "5000 lines, 2 words/s, 1:05 left"},
      {1, 0, 0, 1, "1 lines, 0 words/s, 0:00 left"},
      {7, 7, 3600, 0.5, "7 lines, 0 words/s, 60:00 left"},
  };
  for (const Case& c : cases) EXPECT_EQ(format_progress(c.lines, c.words, c.seconds, c.fraction), c.text);
}

TEST(ProgressText, WordsAreBlankSeparated) {
  EXPECT_EQ(count_words(""), 0u);
  EXPECT_EQ(count_words("  \t "), 0u);
  EXPECT_EQ(count_words("The dog  barked.\r"), 3u);
  EXPECT_EQ(count_words("\tone"), 1u);
}

TEST(ProgressLine, DrawnOnlyWhenEnabledAndTheInputIsLong) {
  std::ostringstream off, short_input, long_input;
  Progress disabled(off, false, 0);
  Progress few(short_input, true, 0);
  Progress many(long_input, true, 1000);
  // Every Progress gets kMinLines lines. disabled gets one more but is switched off, so only many,
  // whose last add passes the long-input check, draws a line.
  for (long i = 0; i < Progress::kMinLines; ++i) {
    disabled.add(1, 2, 1);
    few.add(1, 2, 1);
    many.add(1, 2, 0);
  }
  disabled.add(1, 2, 1);
  many.add(1, 2, 500);
  EXPECT_EQ(off.str(), "");
  EXPECT_EQ(short_input.str(), "");
  const std::string drawn = long_input.str();
  EXPECT_EQ(drawn.rfind("\rparsedemo: 2001 lines, ", 0), 0u) << drawn;
  EXPECT_NE(drawn.find(" left"), std::string::npos) << drawn;

  many.finish();
  const std::string cleared = long_input.str().substr(drawn.size());
  // finish blanks the line: after the leading "\r" it writes as many spaces as there were
  // characters after that "\r" in the drawn text, then one more "\r", so the terminal line ends
  // empty.
  EXPECT_EQ(cleared, "\r" + std::string(drawn.size() - 1, ' ') + "\r");
  few.finish();
  EXPECT_EQ(short_input.str(), "");
}

}  // namespace
}  // namespace lorvan
