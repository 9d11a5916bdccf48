/*
 * WeightMemo is an open-addressing table with linear probing, keyed by the three pointers mixed in
 * mix(). A slot counts as filled only while its stamp equals stamp_, so clear() empties the table
 * just by advancing stamp_. store() doubles the table before it can pass half full, so probe()
 * always meets an empty slot.
 */
#include "parser/weight_memo.h"

#include <cstdint>

namespace lorvan {

namespace {

constexpr std::size_t kInitialSlots = 1024;

std::size_t mix(const void* head, const void* modifier, const char* type) {
  auto bits = [](const void* p) {
    return static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(p));
  };
  std::uint64_t h = bits(head) * 0x9E3779B97F4A7C15ull;
  h ^= bits(modifier) * 0xC2B2AE3D27D4EB4Full;
  h ^= bits(type) * 0x165667B19E3779F9ull;
  // The index keeps only low bits (& mask), so the high bits are folded down.
  return static_cast<std::size_t>(h ^ (h >> 29));
}

}  // namespace

WeightMemo::WeightMemo() : slots_(kInitialSlots) {}

std::size_t WeightMemo::probe(const PItem* head, const PItem* modifier, const char* type) const {
  // The mask works because the slot count starts at 1024 and only ever doubles, so it stays a
  // power of two.
  const std::size_t mask = slots_.size() - 1;
  std::size_t i = mix(head, modifier, type) & mask;
  while (slots_[i].stamp == stamp_ && !holds(slots_[i], head, modifier, type)) i = (i + 1) & mask;
  return i;
}

const float* WeightMemo::find(const PItem* head, const PItem* modifier, const char* type) const {
  const Slot& s = slots_[probe(head, modifier, type)];
  return s.stamp == stamp_ ? &s.weight : nullptr;
}

void WeightMemo::store(const PItem* head, const PItem* modifier, const char* type, float weight) {
  // With 1024 slots, 512 triples fit; storing a 513th gives 2*513 = 1026 > 1024 and grows first.
  // This check also runs when the triple is already stored.
  if (2 * (used_ + 1) > slots_.size()) grow();
  Slot& s = slots_[probe(head, modifier, type)];
  if (s.stamp != stamp_) ++used_;
  s = Slot{head, modifier, type, weight, stamp_};
}

void WeightMemo::clear() {
  used_ = 0;
  // The stamp is unsigned and wraps to 0, which means "never written", so old stamps must be wiped
  // before they could match again.
  if (++stamp_ != 0) return;
  // The stamps ran round: every slot is made unwritten again.
  for (Slot& s : slots_) s.stamp = 0;
  stamp_ = 1;
}

void WeightMemo::grow() {
  std::vector<Slot> old(slots_.size() * 2);
  old.swap(slots_);
  used_ = 0;
  for (const Slot& s : old) {
    // store() counts used_ again; at most a quarter of the new table fills, so no nested grow.
    if (s.stamp == stamp_) store(s.head, s.modifier, s.type, s.weight);
  }
}

}  // namespace lorvan
