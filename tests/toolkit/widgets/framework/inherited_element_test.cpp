/*
 * Checks inherited values. dependOnInheritedWidgetOfExactType registers the calling element as a
 * dependent and returns the nearest TestValue, or null if there is none. A new TestValue rebuilds
 * only its dependents, and only when updateShouldNotify is true. A setState made from
 * didChangeDependencies is folded into the same build.
 */
#include "toolkit/widgets/framework/inherited_element.h"

#include <gtest/gtest.h>

#include "tests/support/toolkit/probe.h"
#include "tests/support/toolkit/view_tester.h"
#include "toolkit/widgets/framework/inherited_widget.h"
#include "toolkit/widgets/framework/value_key.h"
#include "toolkit/widgets/stack.h"

namespace toolkit::testing {
namespace {

// Carries one int down the tree and asks for dependents to be notified only when that int differs
// from the old widget's.
class TestValue final : public InheritedWidget {
 public:
  TestValue(int value, WidgetRef child)
      : InheritedWidget(std::move(child), nullptr), value(value) {}
  static WidgetRef make(int value, WidgetRef child) {
    return std::make_shared<const TestValue>(value, std::move(child));
  }
  bool updateShouldNotify(const InheritedWidget& old) const override {
    return static_cast<const TestValue&>(old).value != value;
  }
  const int value;
};

struct InheritedFixture : ::testing::Test {
  ViewTester tester;
  ProbeLog log = makeProbeLog();
  // -1 means no TestValue was found above the dependent; any found value overwrites it.
  int seen = -1;
  // Made once, so that a new TestValue above does not rebuild it for being new.
  WidgetRef children = Stack::make(
      {.children = {Probe::make({.key = ValueKey::make("dependent"),
                                 .name = "dependent",
                                 .log = log,
                                 .builder =
                                     [this](BuildContext& context) {
                                       const auto* value =
                                           context.dependOnInheritedWidgetOfExactType<TestValue>();
                                       seen = value != nullptr ? value->value : -1;
                                       return Stack::make({});
                                     }}),
                    Probe::make({.key = ValueKey::make("bystander"), .name = "bystander"})}});
};

TEST_F(InheritedFixture, AChangeRebuildsOnlyTheDependents) {
  tester.pumpWidget(TestValue::make(1, children));
  EXPECT_EQ(seen, 1);
  log->clear();
  // The dependent reads 2 after being told of the change (didChangeDependencies) and rebuilding,
  // while the bystander, which never looked the value up, stays at one build.
  tester.pumpWidget(TestValue::make(2, children));
  EXPECT_EQ(seen, 2);
  EXPECT_EQ(*log, (std::vector<std::string>{"dependent didChangeDependencies", "dependent build"}));
  EXPECT_EQ(tester.findState<ProbeState>(ValueKey::make("bystander"))->builds, 1);
}

TEST_F(InheritedFixture, ASetStateOnADependencyChangeJoinsThatBuild) {
  const WidgetRef dependent =
      Probe::make({.name = "dependent",
                   .builder =
                       [](BuildContext& context) {
                         context.dependOnInheritedWidgetOfExactType<TestValue>();
                         return Stack::make({});
                       },
                   .onDependenciesChanged = [](StateBase& state) { state.setState(); }});
  tester.pumpWidget(TestValue::make(1, dependent));
  tester.pumpWidget(TestValue::make(2, dependent));
  // Two builds, one per pump, and no frame left pending, so the extra setState did not cause a
  // third build.
  EXPECT_EQ(tester.findState<ProbeState>()->builds, 2);
  EXPECT_FALSE(tester.hasScheduledFrame());
}

TEST_F(InheritedFixture, AnEqualValueRebuildsNothing) {
  tester.pumpWidget(TestValue::make(1, children));
  log->clear();
  // Equal values make updateShouldNotify false, so nothing is rebuilt or logged.
  tester.pumpWidget(TestValue::make(1, children));
  EXPECT_TRUE(log->empty());
}

TEST_F(InheritedFixture, WithoutAnEnclosingValueTheLookupFindsNone) {
  // With no TestValue above it, the lookup returns null and `seen` keeps its -1.
  tester.pumpWidget(children);
  EXPECT_EQ(seen, -1);
}

}  // namespace
}  // namespace toolkit::testing
