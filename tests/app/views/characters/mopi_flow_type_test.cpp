/*
 * Pins the MopiFlowType enumeration. kMopiFlowTypes lists its 35 values in index order, and for
 * each one indexOf returns its position, valueName its bare name, and toString "MopiFlowType."
 * followed by that name. Reordering, renaming or adding a value fails this test.
 */
#include "app/views/characters/mopi_flow_type.h"

#include <gtest/gtest.h>

namespace app {
namespace {

TEST(MopiFlowTypeTest, HasThirtyFiveValuesInTheirIndexOrder) {
  const std::vector<std::string> names = {"defaultIdle",
                                          "defaultIdleZimby",
                                          "sleepyYawn",
                                          "happyThenDefaultIdle",
                                          "happyIdleZimby",
                                          "happy",
                                          "happyThenDefault",
                                          "asleep",
                                          "excitedThenDefaultIdle",
                                          "excited",
                                          "sadThenDefaultIdle",
                                          "sad",
                                          "angryThenDefaultIdle",
                                          "angry",
                                          "confusedThenDefaultIdle",
                                          "confused",
                                          "wakingUp",
                                          "idle1ThenDefaultIdle",
                                          "idle2ThenDefaultIdle",
                                          "defaultOnly",
                                          "celebratoryThenDefaultIdle",
                                          "walking",
                                          "walkingOffset",
                                          "walkingLeft",
                                          "walkingAlt",
                                          "walkingLeftAlt",
                                          "running",
                                          "runningThenWalking",
                                          "runningOffsetThenWalkingOffset",
                                          "eatingIdle",
                                          "eatingSurprised",
                                          "eating",
                                          "happySurprised",
                                          "surprisedThenDefaultIdle",
                                          "surprised"};
  // Guards the expected list itself, so a slip in the names above fails here rather than in the
  // loop.
  ASSERT_EQ(names.size(), 35u);
  ASSERT_EQ(kMopiFlowTypes.size(), names.size());
  for (std::size_t index = 0; index < names.size(); ++index) {
    const MopiFlowType type = kMopiFlowTypes[index];
    EXPECT_EQ(indexOf(type), static_cast<int>(index));
    EXPECT_EQ(valueName(type), names[index]);
    // For example, index 21 gives "walking" and "MopiFlowType.walking".
    EXPECT_EQ(toString(type), "MopiFlowType." + names[index]);
  }
  // The walking values are pinned by number as well: walking 21, walkingLeft 23, walkingAlt 24 and
  // walkingLeftAlt 25, with walkingOffset at 22 between them.
  EXPECT_EQ(indexOf(MopiFlowType::walking), 21);
  EXPECT_EQ(indexOf(MopiFlowType::walkingLeft), 23);
  EXPECT_EQ(indexOf(MopiFlowType::walkingAlt), 24);
  EXPECT_EQ(indexOf(MopiFlowType::walkingLeftAlt), 25);
}

}  // namespace
}  // namespace app
