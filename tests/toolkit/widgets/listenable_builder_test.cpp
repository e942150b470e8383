/*
 * Checks that a ListenableBuilder rebuilds only the part it builds when its listenable notifies,
 * and that it unsubscribes when it leaves the tree. The outer Probe counts its own builds and the
 * inner builder counts its own, so the two counters show which part was rebuilt.
 */
#include "toolkit/widgets/listenable_builder.h"

#include <gtest/gtest.h>

#include "tests/support/toolkit/probe.h"
#include "tests/support/toolkit/view_tester.h"
#include "toolkit/widgets/sized_box.h"

namespace toolkit::testing {
namespace {

// Makes the protected notifyListeners callable from the test body.
class TestNotifier final : public Notifier {
 public:
  void notify() { notifyListeners(); }
};

TEST(ListenableBuilderTest, RebuildsOnlyItsOwnPartAtEveryNotification) {
  ViewTester tester;
  auto notifier = std::make_shared<TestNotifier>();
  int partBuilds = 0;
  tester.pumpWidget(Probe::make({.name = "screen", .builder = [&](BuildContext&) {
                                   return ListenableBuilder::make(
                                       {.listenable = notifier, .builder = [&](BuildContext&) {
                                          ++partBuilds;
                                          return SizedBox::make({});
                                        }});
                                 }}));
  // The Probe's state is looked up once, after the first build, and its build counter is read at
  // the end.
  ProbeState* screen = tester.findState<ProbeState>();
  notifier->notify();
  tester.pump();
  notifier->notify();
  notifier->notify();
  tester.pump();
  // Three part builds are the first build, one rebuild after the first pump, and one rebuild for
  // the second pump, where the two notifications before it are answered together.
  EXPECT_EQ(partBuilds, 3);
  EXPECT_EQ(screen->builds, 1);
}

TEST(ListenableBuilderTest, StopsListeningWhenRemoved) {
  ViewTester tester;
  auto notifier = std::make_shared<TestNotifier>();
  tester.pumpWidget(ListenableBuilder::make(
      {.listenable = notifier, .builder = [](BuildContext&) { return SizedBox::make({}); }}));
  EXPECT_TRUE(notifier->hasListeners());
  // Swapping in another widget removes the builder, and it has to drop its listener from the
  // notifier.
  tester.pumpWidget(SizedBox::make({}));
  EXPECT_FALSE(notifier->hasListeners());
}

}  // namespace
}  // namespace toolkit::testing
