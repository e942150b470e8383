/*
 * Checks a State's life cycle. On mount it runs initState, didChangeDependencies and then build.
 * On update it runs didUpdateWidget, given the old widget, and then build. On removal it is
 * disposed, children before parents. The tests also check what setState does while the state is
 * being created, while it is mounted, during its own build, and after it is disposed.
 */
#include "toolkit/widgets/framework/state.h"

#include <gtest/gtest.h>

#include "tests/support/toolkit/probe.h"
#include "tests/support/toolkit/view_tester.h"
#include "toolkit/foundation/errors.h"
#include "toolkit/widgets/framework/stateful_element.h"
#include "toolkit/widgets/sized_box.h"

namespace toolkit::testing {
namespace {

using Events = std::vector<std::string>;

TEST(StateTest, RunsItsLifeCycleInOrder) {
  ViewTester tester;
  ProbeLog log = makeProbeLog();
  tester.pumpWidget(Probe::make({.name = "a", .label = "first", .log = log}));
  EXPECT_EQ(*log, (Events{"a initState", "a didChangeDependencies", "a build"}));
  ProbeState* state = tester.findState<ProbeState>();
  ASSERT_NE(state, nullptr);
  EXPECT_TRUE(state->mounted());

  log->clear();
  tester.pumpWidget(Probe::make({.name = "a", .label = "second", .log = log}));
  // didUpdateWidget logs the old widget's label "first", while the state now holds the new widget
  // with label "second".
  EXPECT_EQ(*log, (Events{"a didUpdateWidget first", "a build"}));
  EXPECT_EQ(tester.findState<ProbeState>(), state);
  EXPECT_EQ(state->widget().options().label, "second");

  log->clear();
  // Holding a shared pointer keeps the state alive past its removal, so mounted() can still be
  // read after dispose.
  auto keepAlive = std::static_pointer_cast<ProbeState>(state->shared_from_this());
  tester.pumpWidget(SizedBox::make({}));
  EXPECT_EQ(*log, (Events{"a dispose"}));
  EXPECT_FALSE(keepAlive->mounted());
}

TEST(StateTest, ChildStatesAreDisposedBeforeTheirParent) {
  ViewTester tester;
  ProbeLog log = makeProbeLog();
  tester.pumpWidget(Probe::make({.name = "parent", .log = log, .builder = [log](BuildContext&) {
                                   return Probe::make({.name = "child", .log = log});
                                 }}));
  log->clear();
  tester.pumpWidget(SizedBox::make({}));
  // The child's dispose is logged before the parent's.
  EXPECT_EQ(*log, (Events{"child dispose", "parent dispose"}));
}

TEST(StateTest, SetStateWhileBeingCreatedOnlyMarksDirty) {
  ViewTester tester;
  ProbeLog log = makeProbeLog();
  tester.pumpWidget(Probe::make({.name = "a", .log = log, .onInit = [](StateBase& state) {
                                   // The callback runs at once (counter becomes 7), but no frame
                                   // is requested, since the first build follows anyway.
                                   state.setState(
                                       [&state] { static_cast<ProbeState&>(state).counter = 7; });
                                 }}));
  EXPECT_EQ(*log, (Events{"a initState", "a didChangeDependencies", "a build"}));
  EXPECT_EQ(tester.findState<ProbeState>()->counter, 7);
  EXPECT_FALSE(tester.hasScheduledFrame());
}

TEST(StateTest, SetStateRebuildsInTheNextFrame) {
  ViewTester tester;
  tester.pumpWidget(Probe::make({.name = "a"}));
  ProbeState* state = tester.findState<ProbeState>();
  // The state is only marked: builds stays at 1 until the next pump, and a frame is requested for
  // it.
  state->setState([state] { ++state->counter; });
  EXPECT_EQ(state->builds, 1);
  EXPECT_TRUE(tester.hasScheduledFrame());
  tester.pump();
  EXPECT_EQ(state->builds, 2);
}

TEST(StateTest, SetStateDuringItsBuildRebuildsInTheNextFrameOnly) {
  ViewTester tester;
  // The build marks its own state every time; each frame still builds it once.
  tester.pumpWidget(Probe::make({.name = "a", .builder = [](BuildContext& context) {
                                   static_cast<StatefulElement&>(context).state()->setState();
                                   return SizedBox::make({});
                                 }}));
  ProbeState* state = tester.findState<ProbeState>();
  EXPECT_EQ(state->builds, 1);
  EXPECT_TRUE(tester.hasScheduledFrame());
  tester.pump();
  EXPECT_EQ(state->builds, 2);
  // The rebuild marked the state again, so another frame is already asked for.
  EXPECT_TRUE(tester.hasScheduledFrame());
}

TEST(StateTest, ADisposedStateStaysSafeToCall) {
  ViewTester tester;
  tester.pumpWidget(Probe::make({.name = "a"}));
  auto state =
      std::static_pointer_cast<ProbeState>(tester.findState<ProbeState>()->shared_from_this());
  tester.pumpWidget(SizedBox::make({}));
  // After dispose, setState still runs its callback but requests no frame. Reading context()
  // throws StateError, since the element is gone.
  state->setState([&] { state->counter = 3; });
  EXPECT_EQ(state->counter, 3);
  EXPECT_FALSE(tester.hasScheduledFrame());
  EXPECT_THROW(state->context(), StateError);
}

}  // namespace
}  // namespace toolkit::testing
