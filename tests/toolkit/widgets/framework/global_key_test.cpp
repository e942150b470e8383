/*
 * Checks GlobalKey. currentState and currentContext reach the keyed element only while it is
 * mounted. The state is kept across rebuilds, and it moves to a new place in the tree without
 * being recreated when the key changes place within one rebuild or one pass over dirty elements.
 * When a key is used at two places at once, the second place fails with a placeholder and a logged
 * line, and the first keeps the key.
 */
#include "toolkit/widgets/framework/global_key.h"

#include <gtest/gtest.h>

#include "tests/support/toolkit/probe.h"
#include "tests/support/toolkit/view_tester.h"
#include "toolkit/widgets/framework/build_failure.h"
#include "toolkit/widgets/framework/error_placeholder.h"
#include "toolkit/widgets/framework/value_key.h"
#include "toolkit/widgets/sized_box.h"
#include "toolkit/widgets/stack.h"

namespace toolkit::testing {
namespace {

TEST(GlobalKeyTest, ReachesTheStateWhileMounted) {
  ViewTester tester;
  const GlobalKeyRef key = GlobalKey::make();
  // Before anything with this key is mounted, the key resolves to no state.
  EXPECT_EQ(key->currentState<ProbeState>(), nullptr);
  tester.pumpWidget(SizedBox::make({.child = Probe::make({.key = key, .name = "layer"})}));
  ProbeState* state = key->currentState<ProbeState>();
  ASSERT_NE(state, nullptr);
  EXPECT_EQ(state, tester.findState<ProbeState>());
  EXPECT_EQ(key->currentContext(), &state->context());

  // Removing the keyed probe clears both the state and the context the key reports.
  tester.pumpWidget(SizedBox::make({}));
  EXPECT_EQ(key->currentState<ProbeState>(), nullptr);
  EXPECT_EQ(key->currentContext(), nullptr);
}

TEST(GlobalKeyTest, KeepsTheStateAcrossRebuilds) {
  ViewTester tester;
  const GlobalKeyRef key = GlobalKey::make();
  tester.pumpWidget(Probe::make({.key = key, .name = "a"}));
  ProbeState* state = key->currentState<ProbeState>();
  tester.pumpWidget(Probe::make({.key = key, .name = "a"}));
  EXPECT_EQ(key->currentState<ProbeState>(), state);
}

TEST(GlobalKeyTest, UsedAtTwoPlacesTheSecondFails) {
  ViewTester tester;
  const GlobalKeyRef key = GlobalKey::make();
  auto probe = [key](const std::string& name) {
    return TestBuilder::make(
        [key, name](BuildContext&) { return Probe::make({.key = key, .name = name}); });
  };
  // The stack builds "a" before "b", so "b" is the second use and the one that fails.
  tester.pumpWidget(Stack::make({.children = {probe("a"), probe("b")}}));
  EXPECT_NE(tester.findByWidgetType<ErrorPlaceholder>(), nullptr);
  ASSERT_NE(key->currentState<ProbeState>(), nullptr);
  // The key still points at the first probe, the one named "a".
  EXPECT_EQ(key->currentState<ProbeState>()->widget().options().name, "a");
  ASSERT_FALSE(tester.logLines().empty());
  EXPECT_EQ(tester.logLines().back(),
            std::string(kBuildFailurePrefix) +
                "Bad state: A global key is used at two places of the tree");
}

// Where the keyed view lies: the slot of its box in the stack.
std::size_t boxSlotOf(const GlobalKeyRef& key) {
  // The keyed element's context is an Element whose parent is the SizedBox element, and that
  // element's slot is its index in the stack.
  return static_cast<Element*>(key->currentContext())->parent()->slot();
}

TEST(GlobalKeyTest, MovesToASiblingsSubtreeWithinOneRebuild) {
  // Target 0 moves the key to the earlier sibling, so its new place is reached before the old one
  // is given up; target 1 moves it the other way. Both directions must keep the state.
  for (const std::size_t target : {std::size_t{0}, std::size_t{1}}) {
    SCOPED_TRACE(target);
    ViewTester tester;
    const GlobalKeyRef key = GlobalKey::make();
    auto boxes = [key](std::size_t keyedBox) {
      WidgetRef probe = Probe::make({.key = key, .name = "layer"});
      return Stack::make(
          {.children = {SizedBox::make({.child = keyedBox == 0 ? probe : nullptr}),
                        SizedBox::make({.child = keyedBox == 1 ? probe : nullptr})}});
    };
    // The first pump places the keyed probe in the other box, so the second pump must move it.
    tester.pumpWidget(boxes(1 - target));
    tester.pumpWidget(boxes(target));
    // An empty log means the move raised no duplicate-key failure.
    EXPECT_TRUE(tester.logLines().empty());
    ASSERT_NE(key->currentState<ProbeState>(), nullptr);
    EXPECT_EQ(boxSlotOf(key), target);
    EXPECT_EQ(tester.findState<ProbeState>(), key->currentState<ProbeState>());
  }
}

TEST(GlobalKeyTest, MovesBetweenTwoPlacesRebuiltInOnePass) {
  ViewTester tester;
  const GlobalKeyRef key = GlobalKey::make();
  std::size_t keyedBox = 1;
  auto box = [&, key](std::size_t index) {
    // Each box probe rebuilds its child from the shared `keyedBox`, so setState alone is enough to
    // move the keyed probe between boxes.
    return Probe::make(
        {.key = ValueKey::make(std::to_string(index)),
         .name = "box",
         .builder = [&keyedBox, key, index](BuildContext&) {
           return SizedBox::make(
               {.child = keyedBox == index ? Probe::make({.key = key, .name = "layer"}) : nullptr});
         }});
  };
  tester.pumpWidget(Stack::make({.children = {box(0), box(1)}}));
  // From here the key belongs to box 0, but neither box has rebuilt yet.
  keyedBox = 0;
  // The place that takes the key is rebuilt before the place that gives it up.
  tester.findState<ProbeState>(ValueKey::make("0"))->setState();
  tester.findState<ProbeState>(ValueKey::make("1"))->setState();
  tester.pump();
  EXPECT_TRUE(tester.logLines().empty());
  EXPECT_EQ(tester.findByWidgetType<ErrorPlaceholder>(), nullptr);
  ASSERT_NE(key->currentState<ProbeState>(), nullptr);
  EXPECT_EQ(key->currentContext(), tester.findByKey(key));
  EXPECT_TRUE(
      keysEqual(tester.findByKey(key)->parent()->parent()->widget().key(), ValueKey::make("0")));
}

}  // namespace
}  // namespace toolkit::testing
