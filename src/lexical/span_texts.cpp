/*
 * Maps a span to one of kSlots slots and tells whether it holds the span's text.
 */
#include "lexical/span_texts.h"

namespace lorvan {

std::string& SpanTexts::slot(int i, int j, bool& known) {
  // Span 2..5 lands in slot (2*31+5) % 64 = 3.
  const std::size_t index = (static_cast<std::size_t>(i) * 31u + static_cast<std::size_t>(j)) % kSlots;
  Slot& s = slots_[index];
  known = s.generation == generation_ && s.i == i && s.j == j;
  if (!known) {
    s.i = i;
    s.j = j;
    s.generation = generation_;
    s.text.clear();
  }
  return s.text;
}

}  // namespace lorvan
