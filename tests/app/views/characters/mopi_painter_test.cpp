/*
 * Checks how MopiPainter fits a sprite frame into the view box, draws it without smoothing, draws
 * its outline, and decides when to repaint.
 */
#include "app/views/characters/mopi_painter.h"

#include <gtest/gtest.h>

#include "tests/support/app/mopi_painter_test_access.h"
#include "toolkit/painting/canvas.h"
#include "toolkit/painting/surface.h"

namespace app {
namespace {

using testing::MopiPainterTestAccess;

using toolkit::Rect;
using toolkit::Size;

TEST(MopiPainter, FitsTheFrameByContainAndCentresIt) {
  // In a 140 × 210 box, a 20 × 40 frame scales by min(7, 5.25) = 5.25 to 105 × 210 and is centred
  // at x = 17.5. A 40 × 20 frame scales by 3.5 to 140 × 70 at y = 70, whatever its own position. A
  // 70 × 105 frame scales by 2 to fill the box.
  const std::pair<Rect, Rect> cases[] = {
      {Rect::fromLTWH(0, 0, 20, 40), Rect::fromLTWH(17.5, 0, 105, 210)},
      {Rect::fromLTWH(5, 5, 40, 20), Rect::fromLTWH(0, 70, 140, 70)},
      {Rect::fromLTWH(0, 0, 70, 105), Rect::fromLTWH(0, 0, 140, 210)},
  };
  for (const auto& [source, expected] : cases) {
    const auto fitted = MopiPainterTestAccess::fitRect(Size{140, 210}, source);
    ASSERT_TRUE(fitted.has_value());
    EXPECT_EQ(*fitted, expected) << toolkit::toString(source);
  }
  // These Rects give left, top, right and bottom, so the three have zero width, zero height and
  // negative width, and none of them can be fitted.
  for (const Rect& empty : {Rect{3, 3, 3, 9}, Rect{3, 3, 9, 3}, Rect{5, 5, -5, 10}}) {
    EXPECT_FALSE(MopiPainterTestAccess::fitRect(Size{140, 210}, empty).has_value())
        << toolkit::toString(empty);
  }
}

struct PainterSurface {
  toolkit::Surface surface{140, 210};
  toolkit::Canvas canvas{surface};
  std::uint32_t at(int x, int y) const { return surface.pixel(x, y); }
};

// Two rows of differing colour make any smoothing at the row boundary visible as a blended row.
std::shared_ptr<const toolkit::Image> twoColourImage() {
  // 2 × 2: red on top, green below.
  return std::make_shared<const toolkit::Image>(
      2, 2, std::vector<std::uint32_t>{0xFFFF0000, 0xFFFF0000, 0xFF00FF00, 0xFF00FF00});
}

TEST(MopiPainter, DrawsTheFrameWithoutSmoothingInsideItsFittedBox) {
  PainterSurface target;
  // The 2 × 2 frame scales by min(70, 105) = 70 to 140 × 140 and sits at rows 35 to 174, with rows
  // 35–104 from the top image row and rows 105–174 from the bottom one.
  MopiPainter(twoColourImage(), Rect{0, 0, 2, 2}, false).paint(target.canvas, Size{140, 210});
  EXPECT_EQ(target.at(70, 0), 0u) << "a square frame in a tall box leaves the top empty";
  EXPECT_EQ(target.at(70, 36), 0xFFFF0000u);
  EXPECT_EQ(target.at(70, 104), 0xFFFF0000u);
  EXPECT_EQ(target.at(70, 105), 0xFF00FF00u) << "no blended row between the two colours";
  EXPECT_EQ(target.at(70, 174), 0xFF00FF00u);
  EXPECT_EQ(target.at(70, 175), 0u);
}

TEST(MopiPainter, AFrameWithoutAreaDrawsNothingAndTheOutlineFramesTheWholeBox) {
  PainterSurface empty;
  // In left-top-right-bottom form this source has zero width, so nothing is drawn, even at the
  // centre.
  MopiPainter(twoColourImage(), Rect{1, 1, 1, 2}, false).paint(empty.canvas, Size{140, 210});
  EXPECT_EQ(empty.at(70, 105), 0u);

  PainterSurface outlined;
  MopiPainter(twoColourImage(), Rect{0, 0, 2, 2}, true).paint(outlined.canvas, Size{140, 210});
  EXPECT_EQ(outlined.at(0, 10), 0xFF2196F3u) << "blue on the left edge";
  EXPECT_EQ(outlined.at(139, 105), 0xFF2196F3u);
  EXPECT_EQ(outlined.at(70, 0), 0xFF2196F3u);
  EXPECT_EQ(outlined.at(1, 10), 0u) << "the 2 px outline is centred on the box's edge";
}

TEST(MopiPainter, RepaintsOnlyForAnotherImageRectangleOrOutline) {
  const auto image = twoColourImage();
  const MopiPainter painter(image, Rect{0, 0, 1, 1}, false);
  // A painter with the same image object, rectangle and outline flag asks for no repaint, while a
  // change to any one of the three does.
  EXPECT_FALSE(MopiPainter(image, Rect{0, 0, 1, 1}, false).shouldRepaint(painter));
  EXPECT_TRUE(MopiPainter(image, Rect{1, 0, 2, 1}, false).shouldRepaint(painter));
  EXPECT_TRUE(MopiPainter(image, Rect{0, 0, 1, 1}, true).shouldRepaint(painter));
  EXPECT_TRUE(MopiPainter(twoColourImage(), Rect{0, 0, 1, 1}, false).shouldRepaint(painter))
      << "another image object, even with the same pixels";
}

}  // namespace
}  // namespace app
