/*
 * Checks that a layout which throws in PipelineOwner::flushLayout is reported and does not stop
 * the rest of the pass, and that a failed box is laid out again later. ScriptedLayoutBox lays out
 * its children before it may throw, so a failing parent has already laid out the children before
 * it. The fixture's root lays its children out tight, which makes them relayout boundaries; the
 * boxes below them are laid out loose with their size used, so their marks climb to that parent.
 * Each test builds a tree with addChild, calls start for the first layout, then sets `failing`,
 * marks boxes and flushes again.
 */
#include "toolkit/rendering/pipeline_owner.h"

#include <gtest/gtest.h>

#include "toolkit/foundation/errors.h"
#include "toolkit/rendering/render_box_with_children.h"
#include "toolkit/scheduler/virtual_time_loop.h"

namespace toolkit::testing {
namespace {

// Lays its children out first, then fails while `failing` is set; otherwise takes 10 × 10.
// Children laid out tight are relayout boundaries; laid out loose, their marks reach this box.
class ScriptedLayoutBox final : public RenderBoxWithChildren {
 public:
  explicit ScriptedLayoutBox(bool tightChildren = false) : _tightChildren(tightChildren) {}

  // While set, performLayout throws after the children are laid out and before setSize, so the box
  // gets no new size from that pass.
  bool failing = false;
  // Counts every performLayout call, the failing ones included.
  int layouts = 0;

 protected:
  void performLayout() override {
    ++layouts;
    for (RenderBox* child : children()) {
      if (_tightChildren) {
        child->layout(BoxConstraints::tight({10, 10}));
      } else {
        child->layout(BoxConstraints::loose({10, 10}), ParentUsesSize::yes);
      }
    }
    if (failing) {
      throw StateError("layout failed");
    }
    setSize(constraints().constrain({10, 10}));
  }

 private:
  bool _tightChildren;
};

// The root is made with tight children, so every box added directly under it is a relayout
// boundary.
struct PipelineOwnerTest : ::testing::Test {
  VirtualTimeLoop loop;
  PipelineOwner pipeline{nullptr};
  std::shared_ptr<ScriptedLayoutBox> root = std::make_shared<ScriptedLayoutBox>(true);

  // Parents hold raw child pointers, so the returned shared_ptr is what keeps the child alive;
  // each test keeps it for its whole length.
  std::shared_ptr<ScriptedLayoutBox> addChild(ScriptedLayoutBox& parent, bool tightChildren) {
    auto child = std::make_shared<ScriptedLayoutBox>(tightChildren);
    // The list is copied, appended to and set back, so earlier children keep their order and the
    // new child is laid out last.
    std::vector<RenderBox*> children = parent.children();
    children.push_back(child.get());
    parent.setChildren(children);
    return child;
  }
  // Must run after the tree is built; the first flush lays every box out once, so each `layouts`
  // starts at 1.
  void start() {
    pipeline.setRoot(*root);
    pipeline.flushLayout();
  }
};

// first and second are both boundaries under the root, so first's failure must not keep second
// from its own relayout in the same flush.
TEST_F(PipelineOwnerTest, AFailedLayoutIsReportedAndTheOtherBoundariesAreStillLaidOut) {
  auto first = addChild(*root, false);
  auto second = addChild(*root, false);
  auto inner = addChild(*first, false);
  start();

  first->failing = true;
  first->markNeedsLayout();
  second->markNeedsLayout();
  EXPECT_NO_THROW(pipeline.flushLayout());
  EXPECT_FALSE(second->needsLayout());
  // 2 = the layout in start plus the one in this flush.
  EXPECT_EQ(second->layouts, 2);
  EXPECT_EQ(loop.uncaughtErrorMessages(), (std::vector<std::string>{"layout failed"}));

  // A change under the failed box schedules another try.
  first->failing = false;
  // inner is laid out loose, so its mark climbs to first, which still counts as needing layout
  // after its failure.
  inner->markNeedsLayout();
  EXPECT_TRUE(pipeline.hasLayoutWork());
  pipeline.flushLayout();
  // 3 = start, the failed try, and this successful retry.
  EXPECT_EQ(first->layouts, 3);
  EXPECT_FALSE(first->needsLayout());
  EXPECT_EQ(first->size(), (Size{10, 10}));
}

// failed sits below the boundary and laid out loose, so its mark re-runs the boundary, which
// throws when it reaches failed.
TEST_F(PipelineOwnerTest, ABoxWhoseLayoutFailedIsTriedAgainWhenItsParentLaysItOutAgain) {
  auto boundary = addChild(*root, false);
  auto failed = addChild(*boundary, false);
  auto sibling = addChild(*boundary, false);
  start();

  failed->failing = true;
  failed->markNeedsLayout();
  pipeline.flushLayout();
  EXPECT_EQ(loop.uncaughtErrorMessages().size(), 1u);

  // The sibling's change lays the boundary out again with the same constraints for the box.
  failed->failing = false;
  // The boundary passes failed the same loose 10 × 10 constraints as before; failed is still laid
  // out, because its previous layout did not finish.
  sibling->markNeedsLayout();
  pipeline.flushLayout();
  // 3 = start, the failed try, and this one reached through the sibling.
  EXPECT_EQ(failed->layouts, 3);
  EXPECT_FALSE(boundary->needsLayout());
}

// later comes after failed among the boundary's children, so the throw ends the boundary's layout
// before later is reached.
TEST_F(PipelineOwnerTest, ASiblingTheFailureKeptFromItsLayoutStillReachesTheNextOne) {
  auto boundary = addChild(*root, false);
  auto failed = addChild(*boundary, false);
  auto later = addChild(*boundary, false);
  start();

  failed->failing = true;
  failed->markNeedsLayout();
  later->markNeedsLayout();
  pipeline.flushLayout();
  // Still 1 from start: the failing pass never got to it.
  EXPECT_EQ(later->layouts, 1);

  // The failure passes; the later sibling's next change is laid out.
  failed->failing = false;
  // later is marked again while still dirty from the failed pass; the mark must still schedule
  // work rather than be dropped as a duplicate.
  later->markNeedsLayout();
  EXPECT_TRUE(pipeline.hasLayoutWork());
  pipeline.flushLayout();
  // 2 = start plus this flush; the failed pass added nothing.
  EXPECT_EQ(later->layouts, 2);
  EXPECT_FALSE(later->needsLayout());
}

}  // namespace
}  // namespace toolkit::testing
