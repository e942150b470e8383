/*
 * Checks that a bounded record keeps only its newest entries up to the capacity, counts every
 * older entry it pushes out as dropped, and keeps a total that never shrinks until cleared.
 * Capacity can change at any time, trimming the stored entries at once, while clear() resets
 * entries and counts but keeps the capacity.
 */
#include "plugins/common/fake/bounded_record.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <vector>

namespace plugins::fake {
namespace {

// Builds a record holding 0..count-1 added one at a time, so the capacity applies on each add
// rather than once at the end.
BoundedRecord<int> recordOf(int count, std::optional<std::size_t> capacity) {
  BoundedRecord<int> record;
  record.setCapacity(capacity);
  for (int i = 0; i < count; ++i) {
    record.add(i);
  }
  return record;
}

TEST(BoundedRecord, KeepsTheMostRecentEntriesAndCountsTheDroppedOnes) {
  struct Case {
    int added;
    std::optional<std::size_t> capacity;
    std::vector<int> kept;
    std::size_t dropped;
  };
  // Each row gives kept plus dropped equal to added; with capacity 3 and five adds, 0 and 1 are
  // pushed out, so {2, 3, 4} remain and two are dropped, while capacity 0 keeps nothing and drops
  // all four.
  const Case cases[] = {
      {5, std::nullopt, {0, 1, 2, 3, 4}, 0},
      {5, 3, {2, 3, 4}, 2},
      {3, 3, {0, 1, 2}, 0},
      {2, 3, {0, 1}, 0},
      {4, 1, {3}, 3},
      {4, 0, {}, 4},
  };
  for (const Case& c : cases) {
    const BoundedRecord<int> record = recordOf(c.added, c.capacity);
    EXPECT_EQ(record.entries(), c.kept) << c.added << " added";
    EXPECT_EQ(record.dropped(), c.dropped) << c.added << " added";
    EXPECT_EQ(record.total(), static_cast<std::size_t>(c.added));
  }
}

TEST(BoundedRecord, ANewCapacityTrimsAtOnceAndClearingForgetsTheCount) {
  BoundedRecord<int> record = recordOf(6, std::nullopt);
  // Lowering the capacity from unbounded trims 0..3 right away, which already counts as four
  // dropped before any further add.
  record.setCapacity(2);
  EXPECT_EQ(record.entries(), (std::vector<int>{4, 5}));
  EXPECT_EQ(record.dropped(), 4u);
  record.add(6);
  EXPECT_EQ(record.entries(), (std::vector<int>{5, 6}));
  EXPECT_EQ(record.total(), 7u);

  record.clear();
  EXPECT_TRUE(record.entries().empty());
  EXPECT_EQ(record.total(), 0u);
  record.add(7);
  record.add(8);
  record.add(9);
  EXPECT_EQ(record.entries(), (std::vector<int>{8, 9})) << "the capacity outlives a clear";

  // Removing the limit lets the record grow past two again without restoring the entries that were
  // trimmed earlier.
  record.setCapacity(std::nullopt);
  record.add(10);
  EXPECT_EQ(record.entries(), (std::vector<int>{8, 9, 10}));
}

}  // namespace
}  // namespace plugins::fake
