#include "toolkit/widgets/framework/global_key.h"

#include <gtest/gtest.h>

#include "tests/toolkit/widgets/support/probe.h"
#include "toolkit/testing/view_tester.h"
#include "toolkit/widgets/error_placeholder.h"
#include "toolkit/widgets/sized_box.h"
#include "toolkit/widgets/stack.h"

namespace toolkit::testing {
namespace {

TEST(GlobalKeyTest, ReachesTheStateWhileMounted) {
  ViewTester tester;
  const GlobalKeyRef key = GlobalKey::make();
  EXPECT_EQ(key->currentState<ProbeState>(), nullptr);
  tester.pumpWidget(SizedBox::make({.child = Probe::make({.key = key, .name = "layer"})}));
  ProbeState* state = key->currentState<ProbeState>();
  ASSERT_NE(state, nullptr);
  EXPECT_EQ(state, tester.findState<ProbeState>());
  EXPECT_EQ(key->currentContext(), &state->context());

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
  tester.pumpWidget(Stack::make({.children = {probe("a"), probe("b")}}));
  EXPECT_NE(tester.findByWidgetType<ErrorPlaceholder>(), nullptr);
  ASSERT_NE(key->currentState<ProbeState>(), nullptr);
  EXPECT_EQ(key->currentState<ProbeState>()->widget().options().name, "a");
}

}  // namespace
}  // namespace toolkit::testing
