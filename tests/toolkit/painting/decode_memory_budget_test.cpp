/*
 * Tests DecodeMemoryBudget, a scoped byte limit. While an instance lives, the static allocate,
 * reallocate and release charge blocks to it. Any request that would take held() over the limit is
 * refused with nullptr and marks the budget exceeded. Budgets nest: the innermost decides new
 * requests, but a block stays charged to the budget that granted it. With no budget alive, nothing
 * is granted.
 */
#include "toolkit/painting/decode_memory_budget.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace toolkit {
namespace {

TEST(DecodeMemoryBudget, GrantsBlocksUpToItsLimitAndGetsBackWhatIsReleased) {
  DecodeMemoryBudget budget(1000);
  void* first = DecodeMemoryBudget::allocate(600);
  ASSERT_NE(first, nullptr);
  // Blocks are aligned for any fundamental type, and all 600 bytes are writable.
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(first) % alignof(std::max_align_t), 0u);
  std::memset(first, 0xAB, 600);
  EXPECT_EQ(DecodeMemoryBudget::allocate(401), nullptr) << "1001 bytes held would be too many";
  EXPECT_TRUE(budget.exceeded());
  // Holding exactly the limit is allowed (600 + 400 = 1000), and an earlier refusal does not block
  // later requests that fit.
  void* second = DecodeMemoryBudget::allocate(400);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(budget.held(), 1000u);

  DecodeMemoryBudget::release(first);
  EXPECT_EQ(budget.held(), 400u);
  void* third = DecodeMemoryBudget::allocate(600);
  EXPECT_NE(third, nullptr);
  DecodeMemoryBudget::release(second);
  DecodeMemoryBudget::release(third);
  // Releasing nullptr changes nothing.
  DecodeMemoryBudget::release(nullptr);
  EXPECT_EQ(budget.held(), 0u);
}

// A grown block may be a copy, so the old and the new one are held at once for a moment.
TEST(DecodeMemoryBudget, GrowingNeedsRoomForBothBlocksAndARefusalKeepsTheOld) {
  DecodeMemoryBudget budget(1000);
  // reallocate of nullptr acts as allocate.
  auto* block = static_cast<std::uint8_t*>(DecodeMemoryBudget::reallocate(nullptr, 300));
  ASSERT_NE(block, nullptr);
  block[299] = 42;
  // Growing 300 to 700 counts both blocks for a moment: 300 + 700 = 1000, just within the limit.
  // The contents carry over.
  auto* grown = static_cast<std::uint8_t*>(DecodeMemoryBudget::reallocate(block, 700));
  ASSERT_NE(grown, nullptr);
  EXPECT_EQ(grown[299], 42);
  EXPECT_EQ(budget.held(), 700u);
  EXPECT_FALSE(budget.exceeded());

  EXPECT_EQ(DecodeMemoryBudget::reallocate(grown, 400), nullptr) << "700 + 400 held at once";
  EXPECT_TRUE(budget.exceeded());
  EXPECT_EQ(budget.held(), 700u);
  EXPECT_EQ(grown[299], 42) << "the old block is untouched";
  // Shrinking 700 to 200 needs at most 900, which fits; afterwards only the new size is held.
  auto* shrunk = static_cast<std::uint8_t*>(DecodeMemoryBudget::reallocate(grown, 200));
  ASSERT_NE(shrunk, nullptr);
  EXPECT_EQ(budget.held(), 200u);
  DecodeMemoryBudget::release(shrunk);
  EXPECT_EQ(budget.held(), 0u);
}

TEST(DecodeMemoryBudget, NothingIsGrantedWithoutABudgetAndABlockStaysWithTheBudgetThatGrantedIt) {
  // No budget exists yet, so even one byte is refused.
  EXPECT_EQ(DecodeMemoryBudget::allocate(1), nullptr);
  DecodeMemoryBudget outer(100);
  void* outerBlock = DecodeMemoryBudget::allocate(60);
  ASSERT_NE(outerBlock, nullptr);
  {
    DecodeMemoryBudget inner(10);
    EXPECT_EQ(DecodeMemoryBudget::allocate(50), nullptr) << "the inner budget is in force";
    EXPECT_TRUE(inner.exceeded());
    // Resizing charges the block's granting budget, not the one in force. 60 + 30 fits in the
    // outer limit of 100 even though the inner limit is 10.
    outerBlock = DecodeMemoryBudget::reallocate(outerBlock, 30);
    ASSERT_NE(outerBlock, nullptr) << "charged to the outer budget, which has room";
    EXPECT_EQ(outer.held(), 30u);
    DecodeMemoryBudget::release(outerBlock);
    EXPECT_EQ(outer.held(), 0u);
    EXPECT_EQ(inner.held(), 0u);
  }
  void* block = DecodeMemoryBudget::allocate(100);
  EXPECT_NE(block, nullptr) << "the outer budget is in force again";
  EXPECT_FALSE(outer.exceeded());
  DecodeMemoryBudget::release(block);
}

}  // namespace
}  // namespace toolkit
