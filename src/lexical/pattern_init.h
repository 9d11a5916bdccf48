// pattern_init: the start-up registration of the lexical patterns -- the
// object factory's "LPattern" maker ("Lexical Patterns") and one prototype
// per pattern name, with its help text.  Called by lorvan_init; runs once.
#ifndef LORVAN_LEXICAL_PATTERN_INIT_H_
#define LORVAN_LEXICAL_PATTERN_INIT_H_

namespace lorvan {

// The factory class of the patterns.
inline constexpr const char* kPatternMaker = "LPattern";

void pattern_init();

}  // namespace lorvan

#endif  // LORVAN_LEXICAL_PATTERN_INIT_H_
