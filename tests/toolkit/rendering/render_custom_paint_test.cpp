/*
 * Checks when RenderCustomPaint repaints after a new painter arrives, and where it paints relative
 * to its child. VerdictPainter and the fixture share the `paints` and `asked` counters, so they
 * add up across every painter object a test shows. Each show call pumps a fresh CustomPaint tree
 * into the same 20 × 20 view, so the render object is reused and compares the new painter with the
 * old one.
 */
#include "toolkit/rendering/render_custom_paint.h"

#include <gtest/gtest.h>

#include "tests/support/toolkit/painters.h"
#include "tests/support/toolkit/view_tester.h"
#include "toolkit/widgets/custom_paint.h"
#include "toolkit/widgets/sized_box.h"

namespace toolkit::testing {
namespace {

// Draws nothing; says whether to repaint as it was told.
class VerdictPainter final : public CustomPainter {
 public:
  VerdictPainter(bool repaint, std::shared_ptr<int> paints, std::shared_ptr<int> asked)
      : _repaint(repaint), _paints(std::move(paints)), _asked(std::move(asked)) {}
  void paint(Canvas&, Size) const override { ++*_paints; }
  // Counts every time the render object compares it with the painter it replaces.
  bool shouldRepaint(const CustomPainter&) const override {
    ++*_asked;
    return _repaint;
  }

 private:
  bool _repaint;
  std::shared_ptr<int> _paints;
  std::shared_ptr<int> _asked;
};

struct RepaintTestFixture : ::testing::Test {
  ViewTester tester{{.size = {20, 20}}};
  std::shared_ptr<int> paints = makeCounter();
  std::shared_ptr<int> asked = makeCounter();

  void show(std::shared_ptr<const CustomPainter> painter) {
    tester.pumpWidget(CustomPaint::make({.painter = std::move(painter)}));
  }
  std::shared_ptr<const CustomPainter> verdict(bool repaint) {
    return std::make_shared<const VerdictPainter>(repaint, paints, asked);
  }
};

// The first show has no earlier painter to compare with, so it paints without asking; after that
// only a `true` verdict adds a paint.
TEST_F(RepaintTestFixture, ANewPainterRepaintsOnlyWhenItsTestSaysSo) {
  show(verdict(false));
  EXPECT_EQ(*paints, 1);
  show(verdict(false));
  EXPECT_EQ(*asked, 1);
  EXPECT_EQ(*paints, 1);
  show(verdict(true));
  EXPECT_EQ(*asked, 2);
  EXPECT_EQ(*paints, 2);
}

// The same object is never compared with itself, so a `true` verdict is never asked for and does
// not repaint.
TEST_F(RepaintTestFixture, TheSamePainterObjectIsNotAsked) {
  auto painter = verdict(true);
  show(painter);
  show(painter);
  EXPECT_EQ(*asked, 0);
  EXPECT_EQ(*paints, 1);
}

// A FillPainter cannot be compared with a VerdictPainter, so the switch repaints without asking,
// and the fill covers the whole box down to the far corner.
TEST_F(RepaintTestFixture, APainterOfAnotherTypeRepaintsWithoutAsking) {
  show(verdict(false));
  auto fills = makeCounter();
  show(FillPainter::make(Color(kRed), fills));
  EXPECT_EQ(*asked, 0);
  EXPECT_EQ(*fills, 1);
  EXPECT_EQ(tester.pixelAt({19, 19}), kRed);
}

// The outer painter is drawn before the child, so the child's translucent blue lands on top of the
// red.
TEST(RenderCustomPaintTest, PaintsInItsOwnCoordinatesUnderItsChild) {
  ViewTester tester({.size = {20, 20}});
  tester.pumpWidget(CustomPaint::make(
      {.painter = FillPainter::make(Color(kRed), makeCounter()),
       .child = CustomPaint::make(
           {.painter = FillPainter::make(Color(0x800000FF), makeCounter()), .size = {10, 10}})}));
  // The child is sized by the tight view, so it covers the red fill with translucent blue.
  EXPECT_EQ(tester.pixelAt({5, 5}), 0xFF7F0080u);
}

}  // namespace
}  // namespace toolkit::testing
