// The flow-type mapping: every behaviour to its family, with the walk callback where it belongs.

#include "app/views/characters/mopi_flow_builders.h"

#include <gtest/gtest.h>

#include <functional>

#include "tests/support/app/character_flow_facts.h"
#include "tests/support/app/character_view_test_access.h"
#include "tests/support/app/flow_graph_probe.h"
#include "toolkit/scheduler/virtual_time_loop.h"

namespace app {
namespace {

using testing::CharacterViewTestAccess;

using testing::describeGraphAndTarget;

// Runs once for each class in testing::CharacterClasses, with a virtual time loop alive for the
// whole test.
template <typename Character>
struct MopiFlowBuildersTest : ::testing::Test {
  toolkit::VirtualTimeLoop loop;
};

TYPED_TEST_SUITE(MopiFlowBuildersTest, testing::CharacterClasses);

TYPED_TEST(MopiFlowBuildersTest, MapsEveryFlowTypeToItsBuilder) {
  using C = TypeParam;
  using Builder = std::function<FlowMachineRef(WalkRequestCallback)>;
  // Adapts a builder that takes no arguments to the callback signature by ignoring the callback.
  // Rows built this way expect no walk requests.
  const auto without = [](FlowMachineRef (*build)()) -> Builder {
    return [build](const WalkRequestCallback&) { return build(); };
  };
  // A default-constructed view is needed for the one builder that is an instance method.
  const C view{};
  struct Row {
    MopiFlowType type;
    Builder build;
    bool takesCallback;
  };
  // Rows follow the enum order. walkingAlt and walkingLeftAlt reuse the walking and walkingLeft
  // builders.
  const std::vector<Row> rows = {
      {MopiFlowType::defaultIdle, C::createDefaultIdleFlow, true},
      {MopiFlowType::defaultIdleZimby, C::createDefaultIdleZimbyFlow, true},
      {MopiFlowType::sleepyYawn, without(C::createSleepyYawnFlow), false},
      {MopiFlowType::happyThenDefaultIdle, C::createHappyThenDefaultIdleFlow, true},
      {MopiFlowType::happyIdleZimby, C::createHappyThenDefaultIdleZimbyFlow, true},
      {MopiFlowType::happy, without(C::createHappyFlow), false},
      {MopiFlowType::happyThenDefault, without(C::createHappyThenDefaultFlow), false},
      {MopiFlowType::asleep, without(C::createAsleepFlow), false},
      {MopiFlowType::excitedThenDefaultIdle, C::createExcitedThenDefaultIdleFlow, true},
      {MopiFlowType::excited, without(C::createExcitedFlow), false},
      {MopiFlowType::sadThenDefaultIdle, C::createSadThenDefaultIdleFlow, true},
      {MopiFlowType::sad, without(C::createSadFlow), false},
      {MopiFlowType::angryThenDefaultIdle, C::createAngryThenDefaultIdleFlow, true},
      {MopiFlowType::angry, without(C::createAngryFlow), false},
      {MopiFlowType::confusedThenDefaultIdle, C::createConfusedThenDefaultIdleFlow, true},
      {MopiFlowType::confused, without(C::createConfusedFlow), false},
      {MopiFlowType::wakingUp, C::createWakingUpThenDefaultIdleFlow, true},
      {MopiFlowType::idle1ThenDefaultIdle, C::createIdle1ThenDefaultIdleFlow, true},
      {MopiFlowType::idle2ThenDefaultIdle, C::createIdle2ThenDefaultIdleFlow, true},
      {MopiFlowType::defaultOnly, without(C::createDefaultFlow), false},
      {MopiFlowType::celebratoryThenDefaultIdle, C::createCelebratoryThenDefaultIdleFlow, true},
      {MopiFlowType::walking, without(C::createWalkingFlow), false},
      {MopiFlowType::walkingOffset, without(C::createWalkingOffsetFlow), false},
      {MopiFlowType::walkingLeft, without(C::createWalkingLeftFlow), false},
      {MopiFlowType::walkingAlt, without(C::createWalkingFlow), false},
      {MopiFlowType::walkingLeftAlt, without(C::createWalkingLeftFlow), false},
      {MopiFlowType::running, without(C::createRunningFlow), false},
      {MopiFlowType::runningThenWalking,
       [&view](const WalkRequestCallback&) {
         // Goes through the instance method and ignores the callback, so this row expects no walk
         // requests.
         return view.createRunningThenWalkingFlowWithCallback();
       },
       false},
      {MopiFlowType::runningOffsetThenWalkingOffset,
       without(C::createRunningOffsetThenWalkingOffsetFlow), false},
      {MopiFlowType::eatingIdle, without(C::createEatingIdleFlow), false},
      {MopiFlowType::eatingSurprised, without(C::createEatingSurprisedFlow), false},
      {MopiFlowType::eating, without(C::createEatingFlow), false},
      {MopiFlowType::happySurprised, without(C::createHappySurprisedFlow), false},
      {MopiFlowType::surprisedThenDefaultIdle, C::createSurprisedThenDefaultIdleFlow, true},
      {MopiFlowType::surprised, without(C::createSurprisedFlow), false},
  };
  // Every flow type needs exactly one row.
  ASSERT_EQ(rows.size(), kMopiFlowTypes.size());
  for (std::size_t index = 0; index < rows.size(); ++index) {
    const Row& row = rows[index];
    SCOPED_TRACE(toString(row.type));
    // Row positions must equal indexOf, so moving an enum value without moving its row fails here.
    ASSERT_EQ(indexOf(row.type), static_cast<int>(index));
    int walkRequests = 0;
    const FlowMachineRef mapped =
        CharacterViewTestAccess::makeFlowFor(view, row.type, [&walkRequests] { ++walkRequests; });
    // Graphs are compared by their described structure and target, because each call builds a
    // fresh graph. The reference graph is built with a null callback.
    EXPECT_EQ(describeGraphAndTarget(mapped), describeGraphAndTarget(row.build(nullptr)));
    // A new graph on every call.
    EXPECT_NE(mapped, CharacterViewTestAccess::makeFlowFor(view, row.type, nullptr));
    // After the mapped graph is driven by drawWalkAtIdle, a row that takes the callback must have
    // fired it exactly once, and any other row never.
    testing::drawWalkAtIdle(mapped);
    EXPECT_EQ(walkRequests, row.takesCallback ? 1 : 0);
  }
}

}  // namespace
}  // namespace app
