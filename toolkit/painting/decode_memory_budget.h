#pragma once

#include <cstddef>

namespace toolkit {

// Bounds the memory that one image decode holds at once. The decoder allocates through
// `allocate`, `reallocate` and `release`: a new block is charged to the budget in scope on this
// thread, and refused when it would take the blocks held beyond it, so that the decoder fails as
// it does when memory runs out. Without a budget in scope nothing can be allocated. A block
// stays charged to the budget that granted it, which must outlive it.
class DecodeMemoryBudget {
 public:
  explicit DecodeMemoryBudget(std::size_t bytes);
  ~DecodeMemoryBudget();
  DecodeMemoryBudget(const DecodeMemoryBudget&) = delete;
  DecodeMemoryBudget& operator=(const DecodeMemoryBudget&) = delete;

  // The bytes of the blocks this budget granted that are not yet released.
  std::size_t held() const { return _held; }
  // Whether an allocation was refused for want of room.
  bool exceeded() const { return _exceeded; }

  static void* allocate(std::size_t size);
  // Growing needs room for the new block beside the old one, since the copy may hold both. On
  // refusal `block` stays as it was.
  static void* reallocate(void* block, std::size_t size);
  static void release(void* block);

 private:
  bool _grant(std::size_t size);

  std::size_t _limit;
  std::size_t _held = 0;
  bool _exceeded = false;
  DecodeMemoryBudget* _previous;
};

}  // namespace toolkit
