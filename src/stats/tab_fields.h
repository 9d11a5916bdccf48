// Splitting the tab-separated lines of count, dump and triple files in
// place.  Not thread-safe only in that the line is written to.
#ifndef LORVAN_STATS_TAB_FIELDS_H_
#define LORVAN_STATS_TAB_FIELDS_H_

#include <span>

namespace lorvan {

// Cuts `line` at its tabs (writing NULs over them) and points the elements
// of `fields` at the pieces, as many as fit.  Returns the number of fields
// the line has, which may be more than fit.
int split_tab_fields(char* line, std::span<char*> fields);

// Reads a whole text as a count: true, with `count` set, for a finite
// number that is not negative.
bool read_count(const char* text, float& count);

}  // namespace lorvan

#endif  // LORVAN_STATS_TAB_FIELDS_H_
