/*
 * Debug printing of parser chart items. print_pitem writes an item's span and covered words, then
 * one line for each packed alternative along the eq_pitem chain. printitem writes a single item,
 * without its chain, to standard error. print_chart walks a category's items bucket by bucket,
 * calling print_pitem for each.
 */
#include "parser/chart_printer.h"

#include <algorithm>
#include <iostream>

#include "lexical/lex_item.h"
#include "parser/dep_rel.h"
#include "parser/gcate.h"
#include "parser/pitem.h"
#include "parser/vantic_parser.h"

namespace lorvan {

namespace {

void print_span(std::ostream& out, const PItem* item) {
  out << "[" << item->low() << "," << item->high() << "] ";
}

void print_root(std::ostream& out, const PItem* item) {
  const LexItem* l = item->lexitem();
  if (l != nullptr && l->root() != nullptr) out << " " << l->root();
}

}  // namespace

void print_pitem(std::ostream& out, const PItem* item) {
  if (item == nullptr) {
    out << "nil";
    return;
  }
  VanticParser* parser = item->parser();
  print_span(out, item);
  if (parser != nullptr) {
    const char* w = parser->words(item->low(), item->high());
    if (w != nullptr) out << w;
  }
  const LBitSet* show = parser != nullptr ? parser->show_attributes() : nullptr;
  // Each alternative shows its weight and the attributes the parser selects for display. It also
  // shows its source relation when it has one but no modifier, and then its lexical root.
  for (const PItem* p = item; p != nullptr; p = p->eq_pitem()) {
    out << "\n  w=" << p->weight() << " ";
    p->attvec().print(out, show);
    const DepRel* r = p->deprel();
    if (r != nullptr && p->modifier() == nullptr) {
      out << " from " << r->modifier()->name() << " (" << r->type_text() << ")";
    }
    print_root(out, p);
  }
}

void printitem(const PItem* item) {
  if (item == nullptr) {
    std::cerr << "nil\n";
    return;
  }
  print_span(std::cerr, item);
  std::cerr << "w=" << item->weight() << " ";
  item->attvec().print(std::cerr);
  print_root(std::cerr, item);
  std::cerr << "\n";
}

void print_chart(std::ostream& out, const GCate& category) {
  // Positions run from the category's head, clamped to at least 0, up to num_positions inclusive.
  const int first = std::max(category.head(), 0);
  const int n = category.parser()->sentleng();
  for (int h = 0; h < n; ++h) {
    bool started = false;
    for (int p = first; p <= category.num_positions(); ++p) {
      const ItemList* items = category.find_headed_items(p, h);
      if (items == nullptr || items->empty()) continue;
      // The bucket header is printed only once a position in it turns out to have items.
      if (!started) out << "\nBucket " << h << ":\n";
      started = true;
      out << "Position: " << p << "\n";
      for (const PItem* item : *items) {
        print_pitem(out, item);
        out << "\n";
      }
      out << "\n";
    }
  }
}

}  // namespace lorvan
