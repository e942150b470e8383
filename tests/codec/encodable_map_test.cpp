/*
 * Exercises EncodableMap as a map keyed by EncodableValue that keeps insertion order. The tests
 * cover first-wins duplicates unless assigned, lookups and iterator positions in large maps,
 * erasing, copying and moving, errors from at, and equality and ordering that follow the entries
 * in order. largeMap builds the big cases from a permutation of 0 to entries - 1.
 */
#include "codec/encodable_map.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "codec/encodable_value.h"

namespace codec {
namespace {

std::vector<EncodableValue> keysOf(const EncodableMap& map) {
  std::vector<EncodableValue> keys;
  for (const auto& [key, value] : map) {
    keys.push_back(key);
  }
  return keys;
}

// Keys far beyond a linear search, added in an order that is neither sorted nor reversed.
EncodableMap largeMap(int entries) {
  EncodableMap map;
  for (int i = 0; i < entries; ++i) {
    // 7919 shares no factor with any entry count used here, so the keys are a permutation of 0 to
    // entries - 1. With 1000 entries they begin 0, 919, 838.
    map.emplace(std::int32_t{(i * 7919) % entries}, "value " + std::to_string(i));
  }
  return map;
}

TEST(EncodableMap, KeepsTheOrderItsEntriesWereAddedIn) {
  EncodableMap map{{"width", 98.0}, {"left", 101.0}};
  map.emplace("top", 153.0);
  map["height"] = 147.0;
  map.insert_or_assign(std::int32_t{1}, true);
  // A null value works as a key like any other.
  map.insert({EncodableValue(), "null key"});
  EXPECT_EQ(keysOf(map), (std::vector<EncodableValue>{"width", "left", "top", "height",
                                                      std::int32_t{1}, EncodableValue()}));
  EXPECT_EQ(map.size(), 6u);
  EXPECT_EQ(map.at("top"), EncodableValue(153.0));
  EXPECT_EQ(map.at(EncodableValue()), EncodableValue("null key"));
}

TEST(EncodableMap, AKeyIsHeldOnceTheFirstEntryWinsUnlessAssigned) {
  // In the initializer list the later "x" is dropped, not merged, so its value 3 never appears.
  EncodableMap fromList{{"x", 1}, {"y", 2}, {"x", 3}};
  EXPECT_EQ(keysOf(fromList), (std::vector<EncodableValue>{"x", "y"}));
  EXPECT_EQ(fromList.at("x"), EncodableValue(1));

  const auto [kept, added] = fromList.emplace("x", 4);
  EXPECT_FALSE(added);
  EXPECT_EQ(kept->second, EncodableValue(1));
  // emplace on an existing key returns the kept entry's iterator and leaves its value and place
  // untouched.
  EXPECT_EQ(kept, fromList.begin());

  const auto [replaced, addedAgain] = fromList.insert_or_assign("x", 5);
  EXPECT_FALSE(addedAgain);
  EXPECT_EQ(replaced, fromList.begin()) << "assigned in place";
  fromList["y"] = 6;
  EXPECT_EQ(fromList, (EncodableMap{{"x", 5}, {"y", 6}}));
  // A text and a number with the same spelling are different keys.
  fromList.emplace(std::int32_t{5}, 0);
  fromList.emplace("5", 0);
  EXPECT_EQ(fromList.size(), 4u);
}

TEST(EncodableMap, LookupsFindEveryKeyOfALargeMap) {
  constexpr int kEntries = 1000;
  EncodableMap map = largeMap(kEntries);
  ASSERT_EQ(map.size(), static_cast<std::size_t>(kEntries));
  for (int i = 0; i < kEntries; ++i) {
    const EncodableValue key(std::int32_t{(i * 7919) % kEntries});
    ASSERT_TRUE(map.contains(key)) << i;
    EXPECT_EQ(map.count(key), 1u);
    // The distance from begin is the insertion index, so each lookup must land on the entry added
    // at step i.
    EXPECT_EQ(map.find(key) - map.begin(), i);
    EXPECT_EQ(map.at(key), EncodableValue("value " + std::to_string(i)));
  }
  EXPECT_FALSE(map.contains(std::int32_t{kEntries}));
  EXPECT_EQ(map.find(std::int32_t{kEntries}), map.end());
  // The duplicate key is refused and the size stays at 1000.
  EXPECT_FALSE(map.emplace(std::int32_t{0}, "again").second);
  EXPECT_EQ(map.size(), static_cast<std::size_t>(kEntries));
}

TEST(EncodableMap, ErasingKeepsTheOrderAndTheLookupsOfTheRest) {
  for (const int entries : {5, 40}) {
    SCOPED_TRACE(entries);
    EncodableMap map = largeMap(entries);
    const std::vector<EncodableValue> before = keysOf(map);
    // Erasing by key reports how many entries went: 1 the first time, then 0 for the same key.
    EXPECT_EQ(map.erase(before[1]), 1u);
    EXPECT_EQ(map.erase(before[1]), 0u);
    // Erasing by iterator returns the iterator after the removed entry, here the new first entry.
    const auto next = map.erase(map.begin());
    EXPECT_EQ(next, map.begin());
    std::vector<EncodableValue> expected(before.begin() + 2, before.end());
    EXPECT_EQ(keysOf(map), expected);
    for (std::size_t i = 0; i < expected.size(); ++i) {
      // The survivors' positions shift down by two, and lookups must return the shifted positions.
      EXPECT_EQ(map.find(expected[i]) - map.begin(), static_cast<std::ptrdiff_t>(i));
    }
    EXPECT_FALSE(map.contains(before[0]));
    map.emplace(before[0], "back");
    EXPECT_EQ(keysOf(map).back(), before[0]) << "added again, at the end";
    map.clear();
    EXPECT_TRUE(map.empty());
    EXPECT_FALSE(map.contains(before[2]));
  }
}

TEST(EncodableMap, CopiesAreIndependentAndFindTheirOwnEntries) {
  EncodableMap original = largeMap(100);
  const EncodableValue three = original.at(std::int32_t{3});
  // The copy must own its entries: changing and erasing in it must leave the original's values and
  // lookups as they were.
  EncodableMap copy = original;
  copy[std::int32_t{3}] = "changed";
  copy.erase(std::int32_t{4});
  EXPECT_EQ(original.at(std::int32_t{3}), three);
  EXPECT_TRUE(original.contains(std::int32_t{4}));
  EXPECT_EQ(copy.at(std::int32_t{3}), EncodableValue("changed"));
  EXPECT_FALSE(copy.contains(std::int32_t{4}));

  EncodableMap moved = std::move(copy);
  EXPECT_EQ(moved.at(std::int32_t{3}), EncodableValue("changed"));
  EncodableMap assigned;
  assigned = moved;
  EXPECT_EQ(assigned, moved);
  // The assigned copy finds key 99 at the same position as its source.
  EXPECT_EQ(assigned.find(std::int32_t{99}) - assigned.begin(),
            moved.find(std::int32_t{99}) - moved.begin());
}

TEST(EncodableMap, AMissingKeyIsAnErrorForAt) {
  EncodableMap map{{"left", 101.0}};
  EXPECT_THROW(map.at("top"), std::out_of_range);
  EXPECT_THROW(std::as_const(map).at("top"), std::out_of_range);
}

TEST(EncodableMap, EqualityAndOrderingFollowTheEntriesInTheirOrder) {
  const EncodableMap leftFirst{{"left", 1.0}, {"top", 2.0}};
  const EncodableMap topFirst{{"top", 2.0}, {"left", 1.0}};
  const std::vector<EncodableMap> maps = {
      {}, leftFirst, topFirst, {{"left", 1.0}}, {{"left", 1.0}, {"top", 3.0}}, largeMap(30)};
  for (std::size_t i = 0; i < maps.size(); ++i) {
    for (std::size_t j = 0; j < maps.size(); ++j) {
      const bool equal = maps[i] == maps[j];
      EXPECT_EQ(equal, i == j) << i << " " << j;
      // The order agrees with equality: the maps that are neither less than the other are exactly
      // the equal ones, and no pair is less both ways.
      EXPECT_EQ(!(maps[i] < maps[j]) && !(maps[j] < maps[i]), equal) << i << " " << j;
      EXPECT_FALSE(maps[i] < maps[j] && maps[j] < maps[i]) << i << " " << j;
    }
  }
  // So maps as values can be keys themselves.
  const std::set<EncodableValue> keys = {leftFirst, topFirst, EncodableMap(leftFirst)};
  // leftFirst and its copy count as one key, while topFirst differs only in entry order and counts
  // as a second.
  EXPECT_EQ(keys.size(), 2u);
}

}  // namespace
}  // namespace codec
