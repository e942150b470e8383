/*
 * Routes a decoder's allocations through a thread-local chain of budgets: constructing a budget
 * makes it the current one and destroying it brings back the one before, so budgets on a thread
 * must end in reverse order of creation. Each block carries a header with its size and the budget
 * that granted it. `reallocate` and `release` read that header, so they charge that budget rather
 * than the current one.
 */
#include "toolkit/painting/decode_memory_budget.h"

#include <cstdlib>

namespace toolkit {
namespace {

thread_local DecodeMemoryBudget* currentBudget = nullptr;

// Each block starts with its size and the budget that granted it, padded so that what follows
// keeps the strictest alignment.
union BlockHeader {
  struct {
    std::size_t size;
    DecodeMemoryBudget* budget;
  } block;
  std::max_align_t alignment;
};

BlockHeader* headerOf(void* block) {
  return static_cast<BlockHeader*>(block) - 1;
}

}  // namespace

DecodeMemoryBudget::DecodeMemoryBudget(std::size_t bytes)
    : _limit(bytes), _previous(currentBudget) {
  currentBudget = this;
}

DecodeMemoryBudget::~DecodeMemoryBudget() {
  currentBudget = _previous;
}

bool DecodeMemoryBudget::_grant(std::size_t size) {
  // Subtracting instead of adding cannot overflow, because `_held` never goes above `_limit`.
  if (size > _limit - _held) {
    _exceeded = true;
    return false;
  }
  _held += size;
  return true;
}

void* DecodeMemoryBudget::allocate(std::size_t size) {
  DecodeMemoryBudget* budget = currentBudget;
  if (budget == nullptr || !budget->_grant(size)) {
    return nullptr;
  }
  auto* header = static_cast<BlockHeader*>(std::malloc(sizeof(BlockHeader) + size));
  if (header == nullptr) {
    budget->_held -= size;
    return nullptr;
  }
  header->block = {size, budget};
  return header + 1;
}

void* DecodeMemoryBudget::reallocate(void* block, std::size_t size) {
  if (block == nullptr) {
    return allocate(size);
  }
  BlockHeader* old = headerOf(block);
  DecodeMemoryBudget* budget = old->block.budget;
  // The new size is charged before the old one is uncharged, so growing a 100-byte block to 150
  // needs 250 bytes of room.
  if (!budget->_grant(size)) {
    return nullptr;
  }
  const std::size_t oldSize = old->block.size;
  auto* header = static_cast<BlockHeader*>(std::realloc(old, sizeof(BlockHeader) + size));
  // If realloc fails, the old block stays valid and charged, and only the new charge is taken
  // back.
  if (header == nullptr) {
    budget->_held -= size;
    return nullptr;
  }
  budget->_held -= oldSize;
  header->block.size = size;
  return header + 1;
}

void DecodeMemoryBudget::release(void* block) {
  if (block == nullptr) {
    return;
  }
  BlockHeader* header = headerOf(block);
  header->block.budget->_held -= header->block.size;
  std::free(header);
}

}  // namespace toolkit
