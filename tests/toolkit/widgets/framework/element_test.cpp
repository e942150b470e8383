/*
 * Checks how elements reconcile new widgets with the existing tree. A widget of the same type and
 * key keeps its state, while a new key or type replaces it. Keyed children are matched across
 * reorders, and unkeyed children are matched from both ends of the list. Only elements marked
 * dirty are rebuilt, shallowest first and once per frame. A failing build or update shows an
 * ErrorPlaceholder and logs one line starting with kBuildFailurePrefix, while siblings carry on.
 */
#include "toolkit/widgets/framework/element.h"

#include <gtest/gtest.h>

#include "tests/support/toolkit/probe.h"
#include "tests/support/toolkit/view_tester.h"
#include "toolkit/foundation/errors.h"
#include "toolkit/rendering/render_error_box.h"
#include "toolkit/rendering/render_stack.h"
#include "toolkit/widgets/framework/build_failure.h"
#include "toolkit/widgets/framework/error_placeholder.h"
#include "toolkit/widgets/framework/leaf_render_object_widget.h"
#include "toolkit/widgets/framework/value_key.h"
#include "toolkit/widgets/sized_box.h"
#include "toolkit/widgets/stack.h"

namespace toolkit::testing {
namespace {

using Events = std::vector<std::string>;

// All probes built here share one log, so events from old and new states interleave in a single
// list.
WidgetRef keyedProbe(const std::string& key, const std::string& name, ProbeLog log) {
  return Probe::make({.key = ValueKey::make(key), .name = name, .log = std::move(log)});
}

TEST(ElementTest, TheSameTypeAndKeyKeepTheStateAndAnotherKeyReplacesIt) {
  ViewTester tester;
  ProbeLog log = makeProbeLog();
  tester.pumpWidget(keyedProbe("oblin_a", "a", log));
  ProbeState* first = tester.findState<ProbeState>();

  tester.pumpWidget(keyedProbe("oblin_a", "a", log));
  EXPECT_EQ(tester.findState<ProbeState>(), first);

  log->clear();
  tester.pumpWidget(keyedProbe("oblin_b", "b", log));
  // On a key change, the old state is disposed before the new one runs its whole creation
  // sequence.
  EXPECT_EQ(*log, (Events{"a dispose", "b initState", "b didChangeDependencies", "b build"}));
}

TEST(ElementTest, AnotherTypeAtTheSamePlaceReplacesTheState) {
  ViewTester tester;
  ProbeLog log = makeProbeLog();
  tester.pumpWidget(SizedBox::make({.child = Probe::make({.name = "a", .log = log})}));
  tester.pumpWidget(SizedBox::make({.child = TestBuilder::make([log](BuildContext&) {
                                      return Probe::make({.name = "b", .log = log});
                                    })}));
  // The log is not cleared, so entries 0–2 are a's initState, didChangeDependencies and build.
  // TestBuilder is another type at that place, so entry 3 is a's dispose and entry 4 is the new
  // probe's initState; TestBuilder itself logs nothing.
  EXPECT_EQ((*log)[3], "a dispose");
  EXPECT_EQ((*log)[4], "b initState");
}

TEST(ElementTest, KeyedChildrenKeepTheirStatesWhenReordered) {
  ViewTester tester;
  auto stackOf = [](std::vector<std::string> keys) {
    std::vector<WidgetRef> children;
    for (const auto& key : keys) {
      children.push_back(Probe::make({.key = ValueKey::make(key), .name = key}));
    }
    return Stack::make({.children = std::move(children)});
  };
  tester.pumpWidget(stackOf({"x", "y", "z"}));
  ProbeState* x = tester.findState<ProbeState>(ValueKey::make("x"));
  ProbeState* z = tester.findState<ProbeState>(ValueKey::make("z"));
  // y is dropped and x, z swap order; the keyed lookups prove both states moved with their keys
  // and y's state is gone.
  tester.pumpWidget(stackOf({"z", "x"}));
  EXPECT_EQ(tester.findState<ProbeState>(ValueKey::make("x")), x);
  EXPECT_EQ(tester.findState<ProbeState>(ValueKey::make("z")), z);
  EXPECT_EQ(tester.findState<ProbeState>(ValueKey::make("y")), nullptr);
}

// Each name is a probe of that name, "box" an empty sized box; none of them has a key.
WidgetRef unkeyedStackOf(const std::vector<std::string>& names, const ProbeLog& log) {
  std::vector<WidgetRef> children;
  for (const auto& name : names) {
    // Boxes never log, so only probes' events appear in the expected lists.
    children.push_back(name == "box" ? SizedBox::make({})
                                     : Probe::make({.name = name, .log = log}));
  }
  return Stack::make({.children = std::move(children)});
}

TEST(ElementTest, UnkeyedChildrenKeepTheirStatesWhenAChildOfAnotherTypeComesOrGoes) {
  struct Case {
    std::vector<std::string> before;
    std::vector<std::string> after;
    Events log;
  };
  // The logged didUpdateWidget names the old widget's label, which is empty here, hence the
  // trailing space. In the last case, a and c match at the ends while the middle b is recreated,
  // and b's dispose is logged before any update.
  const std::vector<Case> cases = {
      {{"box", "c"}, {"c"}, {"c didUpdateWidget ", "c build"}},
      {{"c"}, {"box", "c"}, {"c didUpdateWidget ", "c build"}},
      {{"a", "box", "c"},
       {"a", "c"},
       {"a didUpdateWidget ", "a build", "c didUpdateWidget ", "c build"}},
      {{"a", "c"},
       {"a", "box", "box", "c"},
       {"a didUpdateWidget ", "a build", "c didUpdateWidget ", "c build"}},
      // Between the ends an unkeyed child is made anew.
      {{"a", "box", "b", "c"},
       {"a", "b", "box", "c"},
       {"b dispose", "a didUpdateWidget ", "a build", "b initState", "b didChangeDependencies",
        "b build", "c didUpdateWidget ", "c build"}},
  };
  for (const Case& change : cases) {
    // Names the before/after lists in any failure, since all cases run inside one test.
    SCOPED_TRACE(::testing::PrintToString(change.before) + " -> " +
                 ::testing::PrintToString(change.after));
    ViewTester tester;
    ProbeLog log = makeProbeLog();
    tester.pumpWidget(unkeyedStackOf(change.before, log));
    // Clearing between the pumps leaves only the events caused by the change itself.
    log->clear();
    tester.pumpWidget(unkeyedStackOf(change.after, log));
    EXPECT_EQ(*log, change.log);
    auto* stack = tester.findRenderBox<RenderStack>();
    ASSERT_NE(stack, nullptr);
    // The render stack must end with one child per new widget, boxes included, so no render child
    // was left behind or doubled.
    EXPECT_EQ(stack->children().size(), change.after.size());
  }
}

TEST(ElementTest, ARebuildTouchesOnlyWhatWasMarkedDirty) {
  ViewTester tester;
  tester.pumpWidget(Probe::make(
      {.key = ValueKey::make("parent"), .name = "parent", .builder = [](BuildContext&) {
         return Stack::make({.children = {Probe::make({.key = ValueKey::make("left"), .name = "l"}),
                                          Probe::make({.key = ValueKey::make("right"),
                                                       .name = "r",
                                                       .builder = [](BuildContext&) {
                                                         return Probe::make({.name = "leaf"});
                                                       }})}});
       }}));
  auto* parent = tester.findState<ProbeState>(ValueKey::make("parent"));
  auto* left = tester.findState<ProbeState>(ValueKey::make("left"));
  auto* right = tester.findState<ProbeState>(ValueKey::make("right"));
  // Only the right probe is marked; its leaf child may rebuild with it, but parent and left must
  // stay at one build each.
  right->setState();
  tester.pump();
  EXPECT_EQ(parent->builds, 1);
  EXPECT_EQ(left->builds, 1);
  EXPECT_EQ(right->builds, 2);
}

TEST(ElementTest, DirtyElementsAreRebuiltShallowestFirstAndOnce) {
  ViewTester tester;
  ProbeLog log = makeProbeLog();
  tester.pumpWidget(Probe::make({.name = "outer", .log = log, .builder = [log](BuildContext&) {
                                   return Probe::make({.name = "inner", .log = log});
                                 }}));
  auto* outer = tester.findState<ProbeState>();
  ProbeState* inner = nullptr;
  // Keeps the last StatefulElement the walk meets, which is taken to be the inner probe beneath
  // the outer one.
  for (Element* element : tester.elements()) {
    if (auto* stateful = dynamic_cast<StatefulElement*>(element)) {
      inner = static_cast<ProbeState*>(stateful->state());
    }
  }
  log->clear();
  // Inner is marked before outer, yet outer builds first. Inner then builds once, through outer's
  // rebuild (didUpdateWidget, then build), and not again for its own mark.
  inner->setState();
  outer->setState();
  tester.pump();
  EXPECT_EQ(*log, (Events{"outer build", "inner didUpdateWidget ", "inner build"}));
}

TEST(ElementTest, AFailedBuildShowsAPlaceholderAndTheRestGoesOn) {
  ViewTester tester;
  bool fail = true;
  tester.pumpWidget(Stack::make(
      {.children = {Probe::make({.key = ValueKey::make("sibling"), .name = "sibling"}),
                    Probe::make({.key = ValueKey::make("broken"),
                                 .name = "broken",
                                 .builder = [&fail](BuildContext&) -> WidgetRef {
                                   if (fail) {
                                     // Thrown on the first build only; the test later clears
                                     // `fail` to let the same place recover.
                                     throw RangeError("Frame index 12 out of range 0..11");
                                   }
                                   return SizedBox::make({.width = 10, .height = 10});
                                 }})}}));
  ASSERT_NE(tester.findByWidgetType<ErrorPlaceholder>(), nullptr);
  EXPECT_NE(tester.findState<ProbeState>(ValueKey::make("sibling")), nullptr);
  ASSERT_EQ(tester.logLines().size(), 1u);
  // The log line is the prefix, then the error's type name and message.
  EXPECT_EQ(tester.logLines()[0],
            std::string(kBuildFailurePrefix) + "RangeError: Frame index 12 out of range 0..11");

  fail = false;
  // A fresh build that succeeds swaps the placeholder back for the real child, and no second log
  // line is written.
  tester.findState<ProbeState>(ValueKey::make("broken"))->setState();
  tester.pump();
  EXPECT_EQ(tester.findByWidgetType<ErrorPlaceholder>(), nullptr);
  EXPECT_EQ(tester.logLines().size(), 1u);
}

TEST(ElementTest, AFailureWhileMakingAChildReplacesThatChildOnly) {
  ViewTester tester;
  ProbeLog log = makeProbeLog();
  tester.pumpWidget(Probe::make(
      {.name = "parent", .log = log, .builder = [log](BuildContext&) {
         return SizedBox::make(
             {.child = Probe::make({.name = "child", .log = log, .onInit = [](StateBase&) {
                                      // The child's onInit throws, so its state never completes
                                      // creation.
                                      throw StateError("no sheet");
                                    }})});
       }}));
  EXPECT_NE(tester.findByWidgetType<ErrorPlaceholder>(), nullptr);
  // StateError is logged with "Bad state: " before its message.
  EXPECT_EQ(tester.logLines().back(), std::string(kBuildFailurePrefix) + "Bad state: no sheet");
  // A state whose creation failed is not disposed.
  EXPECT_EQ(std::count(log->begin(), log->end(), "child dispose"), 0);
  // The parent state is still mounted: the failure was confined to the child's place.
  EXPECT_TRUE(tester.findState<ProbeState>()->mounted());
}

// A leaf whose render object refuses every update.
class RefusingLeaf final : public LeafRenderObjectWidget {
 public:
  std::shared_ptr<RenderBox> createRenderObject(BuildContext&) const override {
    return std::make_shared<RenderErrorBox>();
  }
  void updateRenderObject(BuildContext&, RenderBox&) const override {
    throw StateError("cannot update");
  }
};

TEST(ElementTest, AnElementWhoseRebuildFailedCanBeMarkedAgain) {
  ViewTester tester;
  tester.pumpWidget(std::make_shared<const RefusingLeaf>());
  Element* leaf = tester.findByWidgetType<RefusingLeaf>();
  // Each mark followed by a pump runs updateRenderObject, which throws. Two log lines show that
  // the second mark was accepted after the first rebuild failed.
  leaf->markNeedsBuild();
  tester.pump();
  leaf->markNeedsBuild();
  tester.pump();
  EXPECT_EQ(std::count(tester.logLines().begin(), tester.logLines().end(),
                       std::string(kBuildFailurePrefix) + "Bad state: cannot update"),
            2);
}

}  // namespace
}  // namespace toolkit::testing
