/*
 * String helpers for hashing, ASCII case-insensitive comparison and number printing. Both PJW
 * hashes lower-case each byte and fold it in through pjw_step; they differ only in whether the
 * byte widens as unsigned or as signed char. The two upper-casing comparisons share the upper_cmp
 * loop and differ only in their key lambda. strcasecmp ranks by the signed lower-case byte, with
 * its own order for a string's end, high bytes and ASCII.
 */
#include "strfuncs.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace lorvan {
namespace {

// Shifts four bits of room in and adds c; a set top nibble is folded down into bits 4..7 and
// cleared, so h keeps within 28 bits. Example: a shifted h of 0x10000000 gives top 0x10000000, h ^
// 0x10 = 0x10000010, then 0x10.
inline unsigned pjw_step(unsigned h, unsigned c) {
  h = (h << 4) + c;
  unsigned top = h & 0xF0000000u;
  if (top != 0) {
    h ^= top >> 24;
    h &= ~top;
  }
  return h;
}

inline bool is_tab_or_space(unsigned char c) { return c == '\t' || c == ' '; }

// A byte upper-cased and taken as unsigned.
inline int upper_rank(unsigned char c) {
  return static_cast<unsigned char>(ascii_upper(static_cast<char>(c)));
}

// Shared loop of the two upper-casing comparisons; `key` maps the bytes of
// one position to their ranks.
template <class Key>
int upper_cmp(const char* a, const char* b, Key key) {
  const unsigned char* p = reinterpret_cast<const unsigned char*>(a);
  const unsigned char* q = reinterpret_cast<const unsigned char*>(b);
  for (; *p != 0 && *q != 0; ++p, ++q) {
    int x = 0, y = 0;
    key(*p, *q, x, y);
    if (x != y) return x < y ? -1 : 1;
  }
  // Either string has ended; equal bytes here mean both ended, otherwise the one that ended first
  // (a prefix of the other) ranks lower.
  if (*p == *q) return 0;
  return *p == 0 ? -1 : 1;
}

}  // namespace

unsigned hashpjw(const char* s) {
  unsigned h = 0;
  for (; *s; ++s) h = pjw_step(h, static_cast<unsigned char>(ascii_lower(*s)));
  return h;
}

unsigned hashpjw_signed(const char* s) {
  unsigned h = 0;
  for (; *s; ++s) {
    // Widening through signed char makes a byte of 128 or more negative, e.g. 0xE9 becomes -23 and
    // then 0xFFFFFFE9, so such bytes hash differently than in hashpjw.
    const int c = static_cast<signed char>(ascii_lower(*s));
    h = pjw_step(h, static_cast<unsigned>(c));
  }
  return h;
}

unsigned multiplicativehash(unsigned n) {
  // The product wraps modulo the width of unsigned; only the low 32 bits are kept.
  return static_cast<std::uint32_t>(n * 2654435767u);
}

unsigned foldhash(double x) {
  std::uint64_t bits;
  std::memcpy(&bits, &x, sizeof bits);
  // Folds the 64 bits of the double by XOR-ing its upper and lower halves.
  return static_cast<std::uint32_t>(bits >> 32) ^ static_cast<std::uint32_t>(bits);
}

// Gives the first table value not below n, e.g. 2000 gives 9973 and 0 gives 101; above the last
// entry n itself comes back.
unsigned get_a_prime_number_larger_than(unsigned n) {
  static const unsigned kPrimes[] = {101, 1997, 9973, 19997, 29989, 59999, 89989, 99991};
  for (unsigned p : kPrimes) {
    if (p >= n) return p;
  }
  return n;
}

int strcasecmp(const char* a, const char* b) {
  for (;; ++a, ++b) {
    if (*a == *b) {  // equal bytes stay equal in lower case
      if (*a == '\0') return 0;
      continue;
    }
    const int x = static_cast<signed char>(ascii_lower(*a));
    const int y = static_cast<signed char>(ascii_lower(*b));
    // The end of a string (0) ranks above a high byte (negative) and below
    // any ASCII character.
    if (x == 0 || y == 0) return x - y;
    if ((x > 0) != (y > 0)) return x > 0 ? 1 : -1;  // ASCII ranks above a byte >= 128
    if (x != y) return x - y;
  }
}

int str_to_upper_cmp(const char* a, const char* b) {
  return upper_cmp(a, b, [](unsigned char p, unsigned char q, int& x, int& y) {
    x = upper_rank(p);
    y = upper_rank(q);
  });
}

// A tab or space facing a non-blank ranks 0, below every other byte, so "A B" sorts before "AB";
// two blanks facing each other compare by their own bytes.
int str_to_upper_cmp_up_to_tab(const char* a, const char* b) {
  return upper_cmp(a, b, [](unsigned char p, unsigned char q, int& x, int& y) {
    bool wp = is_tab_or_space(p), wq = is_tab_or_space(q);
    x = (wp && !wq) ? 0 : upper_rank(p);
    y = (wq && !wp) ? 0 : upper_rank(q);
  });
}

// Prints with %f, then drops trailing zeros and a point left bare: 2.5 gives "2.500000" and then
// "2.5", and 3.0 gives "3".
char* ftoa(double x, char* buf, std::size_t size) {
  // With no room at all the buffer is left untouched.
  if (size == 0) return buf;
  std::snprintf(buf, size, "%f", x);
  char* point = std::strchr(buf, '.');
  if (point != nullptr) {
    char* end = buf + std::strlen(buf);
    while (end > point + 1 && end[-1] == '0') --end;
    if (end == point + 1) --end;
    *end = '\0';
  }
  return buf;
}

}  // namespace lorvan
