/*
 * Writes one HTML page of SVG dependency pictures. begin() emits the head, the styles and a shared
 * arrow marker, sentence() adds one section per call, and end() closes the page, so calls go
 * begin, sentences, end. For each sentence, arc_levels gives nested arcs rising heights and
 * word_centres lays the words out left to right. Each arc is then a rectangular path from above
 * its head down onto the dependent.
 */
#include "svg/svg_page.h"

#include <algorithm>
#include <cstdlib>
#include <ostream>

namespace treesvg {
namespace {

constexpr int kMargin = 10;
constexpr int kCharWidth = 9;     // a rough width of one character
constexpr int kWordPadding = 18;  // room between words
constexpr int kLevelHeight = 26;  // rise of each arc level
constexpr int kWordRow = 30;      // height of the row of words

bool has_arc(const Sentence& s, std::size_t i) {
  const int head = s.words[i].head;
  // An arc needs a head that names another word: 0, -1, out-of-range heads and a word heading
  // itself have none.
  return head >= 1 && head <= static_cast<int>(s.words.size()) && head != static_cast<int>(i) + 1;
}

// Characters of a UTF-8 text (continuation bytes do not count).
int characters(const std::string& text) {
  // Bytes of the form 10xxxxxx continue a UTF-8 character, so only lead and ASCII bytes count;
  // e.g. "café" is 5 bytes but 4 characters.
  return static_cast<int>(std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// The horizontal centre of every word.
std::vector<int> word_centres(const Sentence& s, int& width) {
  std::vector<int> centres;
  int x = kMargin;
  for (const Word& w : s.words) {
    // Each box fits the wider of the form and the relation; e.g. "dog" with "nsubj" gives 5 * 9 +
    // 18 = 63, centred at x + 31.
    const int box = std::max(characters(w.form), characters(w.relation)) * kCharWidth + kWordPadding;
    centres.push_back(x + box / 2);
    x += box;
  }
  width = x + kMargin;
  return centres;
}

}  // namespace

std::string escape(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c;
    }
  }
  return out;
}

std::vector<int> arc_levels(const Sentence& s) {
  const std::size_t n = s.words.size();
  std::vector<int> levels(n, 0);
  std::vector<std::size_t> order;
  for (std::size_t i = 0; i < n; ++i) {
    if (has_arc(s, i)) order.push_back(i);
  }
  // Distance in word positions between dependent i and its head (head - 1 as an index).
  auto span = [&](std::size_t i) { return std::abs(s.words[i].head - 1 - static_cast<int>(i)); };
  // Shorter arcs are placed first, so every arc nested inside a longer one already has its level;
  // the stable sort keeps word order among equal spans.
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return span(a) < span(b); });
  for (std::size_t k = 0; k < order.size(); ++k) {
    const std::size_t i = order[k];
    const int lo = std::min<int>(static_cast<int>(i), s.words[i].head - 1);
    const int hi = std::max<int>(static_cast<int>(i), s.words[i].head - 1);
    int below = 0;
    for (std::size_t m = 0; m < k; ++m) {
      const int j = static_cast<int>(order[m]);
      const int jlo = std::min(j, s.words[j].head - 1), jhi = std::max(j, s.words[j].head - 1);
      // Only arcs lying wholly within [lo, hi], shared ends included, raise this one; e.g. level-1
      // arcs over 1..2 and 2..3 put an arc over 1..3 at level 2. Arcs that only partly overlap may
      // share a level.
      if (jlo >= lo && jhi <= hi) below = std::max(below, levels[j]);
    }
    // Words without an arc keep level 0, which sentence() uses to skip them.
    levels[i] = below + 1;
  }
  return levels;
}

SvgPage::SvgPage(std::ostream& out, std::ostream& err) : out_(out), err_(err) {}

void SvgPage::begin(const std::string& title) {
  out_ << "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>" << escape(title)
       << "</title>\n<style>\n"
          "body { font-family: sans-serif; margin: 1em; }\n"
          "section { margin-bottom: 2em; overflow-x: auto; }\n"
          "h2 { font-size: 1em; margin: 0; color: #555; }\n"
          "svg text.word { font-size: 15px; text-anchor: middle; }\n"
          "svg text.label { font-size: 12px; text-anchor: middle; fill: #036; "
          "paint-order: stroke; stroke: white; stroke-width: 3px; }\n"
          "svg path.arc { fill: none; stroke: #36a; stroke-width: 1.3; marker-end: url(#arrow); }\n"
          "</style>\n</head>\n<body>\n"
          "<svg width=\"0\" height=\"0\" style=\"position:absolute\"><defs><marker id=\"arrow\" "
          "viewBox=\"0 0 10 10\" refX=\"10\" refY=\"5\" markerWidth=\"7\" markerHeight=\"7\" "
          "orient=\"auto-start-reverse\"><path d=\"M 0 0 L 10 5 L 0 10 z\" fill=\"#36a\"/></marker></defs></svg>\n";
}

void SvgPage::sentence(const Sentence& s) {
  ++count_;
  for (std::size_t i = 0; i < s.words.size(); ++i) {
    const int head = s.words[i].head;
    // A head of 0 is the root; any other head without an arc is reported, including -1 from an
    // unreadable field and a word heading itself.
    if (head != 0 && !has_arc(s, i)) {
      err_ << "treesvg: sentence " << (s.id.empty() ? std::to_string(count_) : s.id) << ", word " << i + 1
           << ": head " << head << " is not a word of the sentence; no arc drawn\n";
    }
  }
  const std::vector<int> levels = arc_levels(s);
  // top is one level above the highest arc and at least 1, so the root line rises above every arc;
  // the sentence must have a word, because the max_element result is dereferenced.
  const int top = std::max(1, *std::max_element(levels.begin(), levels.end()) + 1);
  int width = 0;
  const std::vector<int> x = word_centres(s, width);
  // The 14 leaves room for labels above the highest level; e.g. a top of 3 gives base = 10 + 14 +
  // 78 = 102 and height 132.
  const int base = kMargin + 14 + top * kLevelHeight;  // where arcs end, above the words
  const int height = base + kWordRow;

  // Without a sent_id, the heading is the sentence's number among all the sentences given to this
  // page.
  out_ << "<section class=\"sentence\">\n<h2>" << escape(s.id.empty() ? std::to_string(count_) : s.id)
       << "</h2>\n";
  if (!s.text.empty()) out_ << "<p class=\"text\">" << escape(s.text) << "</p>\n";
  out_ << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << width << "\" height=\"" << height
       << "\" viewBox=\"0 0 " << width << ' ' << height << "\">\n";
  for (std::size_t i = 0; i < s.words.size(); ++i) {
    const Word& w = s.words[i];
    out_ << "<text class=\"word\" x=\"" << x[i] << "\" y=\"" << base + 20 << "\">" << escape(w.form)
         << "</text>\n";
    const std::string label = escape(w.relation.empty() ? (w.head == 0 ? "root" : "") : w.relation);
    if (w.head == 0) {
      // This comes to kMargin + 14, the same height for every root line, above all arcs.
      const int rise = base - top * kLevelHeight;
      out_ << "<path class=\"arc root\" d=\"M " << x[i] << ' ' << rise << " V " << base << "\"/>\n"
           << "<text class=\"label\" x=\"" << x[i] << "\" y=\"" << rise - 3 << "\">" << label << "</text>\n";
    } else if (levels[i] > 0) {
      // Starts 4 pixels from the head's centre toward the dependent, so arcs leaving one head on
      // both sides do not share a vertical line.
      const int from = x[static_cast<std::size_t>(w.head - 1)] + (w.head - 1 < static_cast<int>(i) ? 4 : -4);
      const int rise = base - levels[i] * kLevelHeight;
      // Goes up from the head, across at the arc's level and down to the dependent, where the
      // arrow marker ends it; the label sits midway.
      out_ << "<path class=\"arc\" d=\"M " << from << ' ' << base << " V " << rise << " H " << x[i] << " V "
           << base << "\"/>\n"
           << "<text class=\"label\" x=\"" << (from + x[i]) / 2 << "\" y=\"" << rise - 3 << "\">" << label
           << "</text>\n";
    }
  }
  out_ << "</svg>\n</section>\n";
}

// Closes the body and html elements that begin() opened.
void SvgPage::end() { out_ << "</body>\n</html>\n"; }

}  // namespace treesvg
