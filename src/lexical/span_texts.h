// SpanTexts: the texts of word spans of a sentence, remembered per span
// until the sentence's words change.  Conditions ask for the text of the
// same span over and over (every relation tests the words its modifier
// covers), and joining the words anew each time costs more than the test.
//
//   bool known;
//   std::string& text = texts.slot(i, j, known);
//   if (!known) build(text);            // the caller writes the span's text
//   ...
//   texts.invalidate();                 // after any change of words or spaces
//
// A span has one slot of a small table, shared with other spans: a slot
// holds the text of the span last stored in it, so a text stays valid until
// a span of the same slot is asked for or the table is invalidated.  Slots
// keep their buffers, so a steady stream of sentences allocates nothing.
#ifndef LORVAN_LEXICAL_SPAN_TEXTS_H_
#define LORVAN_LEXICAL_SPAN_TEXTS_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace lorvan {

class SpanTexts {
 public:
  static constexpr std::size_t kSlots = 64;

  // Forgets every text.
  void invalidate() { ++generation_; }

  // The slot of span i..j.  `known` tells whether it holds the span's text
  // (stored since the last invalidate()); otherwise the slot is now the
  // span's, and the caller must write the text into it.
  std::string& slot(int i, int j, bool& known);

 private:
  struct Slot {
    int i = -1;
    int j = -1;
    std::uint64_t generation = 0;
    std::string text;
  };

  std::array<Slot, kSlots> slots_;
  std::uint64_t generation_ = 1;  // slots never stored hold generation 0
};

}  // namespace lorvan

#endif  // LORVAN_LEXICAL_SPAN_TEXTS_H_
