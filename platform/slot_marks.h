#pragma once
// One mark per slot of a list kept in creation order, held as bits: a walk over the marked slots
// skips 64 unmarked ones at a look. The engine's update phase and the animation phase use it for
// the components and animators that are live, most of a game scene's being on hidden models.
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace mf {

class SlotMarks {
 public:
  void set(std::size_t slot, bool on) {
    if (words_.size() <= slot / 64) words_.resize(slot / 64 + 1, 0);
    const std::uint64_t bit = std::uint64_t{1} << (slot % 64);
    words_[slot / 64] = on ? words_[slot / 64] | bit : words_[slot / 64] & ~bit;
  }
  bool test(std::size_t slot) const {
    return slot / 64 < words_.size() && (words_[slot / 64] >> (slot % 64) & 1) != 0;
  }
  // The first slot from `slot` on that is marked here and not in `except`, or `end` when there is
  // none before it.
  std::size_t next(std::size_t slot, std::size_t end, const SlotMarks* except = nullptr) const {
    while (slot < end) {
      const std::size_t word = slot / 64;
      if (word >= words_.size()) return end;
      std::uint64_t marks = words_[word];
      if (except && word < except->words_.size()) marks &= ~except->words_[word];
      const std::uint64_t rest = marks >> (slot % 64);
      if (rest != 0) return std::min(end, slot + static_cast<std::size_t>(std::countr_zero(rest)));
      slot = (word + 1) * 64;
    }
    return end;
  }
  void clear() { std::fill(words_.begin(), words_.end(), 0); }
  // Keeps the first `slots` slots' marks and drops the rest.
  void keep_first(std::size_t slots) {
    words_.resize((slots + 63) / 64);
    if (slots % 64 != 0) words_.back() &= (std::uint64_t{1} << (slots % 64)) - 1;
  }

 private:
  std::vector<std::uint64_t> words_;
};

}  // namespace mf
