// The speech bubble drawn into real pixels where the companion's screen shows it, held against
// reference pictures: a line typed out, and the same line half typed in the same box.
#include <gtest/gtest.h>

#include <string>

#include "app/views/dialogue/dialogue_line.h"
#include "app/views/dialogue/speech_bubble.h"
#include "app/views/dialogue/speech_bubble_state.h"
#include "tests/support/app/character_view_fixture.h"
#include "tests/support/app/golden_frame.h"
#include "tests/support/toolkit/view_tester.h"
#include "toolkit/painting/surface_comparison.h"
#include "toolkit/rendering/render_decorated_box.h"
#include "toolkit/widgets/positioned.h"
#include "toolkit/widgets/stack.h"

namespace app {
namespace {

using toolkit::milliseconds;

// Builds a separate surface from the frame's image, so the half-typed picture can still be
// compared after later frames are drawn.
toolkit::Surface copyOf(const toolkit::Surface& frame) {
  return toolkit::Surface::fromImage(*frame.toImage());
}

TEST(SpeechBubbleGoldens, ATypedAndAHalfTypedLineMatchTheirReferences) {
  toolkit::testing::ViewTester tester({.size = {300, 300}, .fonts = testing::shippedFonts()});
  // The placeholder is filled before the bubble gets the line, so the pictures show the name
  // rather than the token.
  const std::string line =
      DialogueLine(
          "Any time you need advice, let me know, {playerName}. I only require you to bow very "
          "deeply and admit I'm smarter than you.")
          .forDisplay("Sam");
  // The same placement as the companion's screen: 8 from each side and its bottom 155.5 above the
  // window's bottom.
  tester.pumpWidget(toolkit::Stack::make(
      {.clip = toolkit::Clip::none,
       .children = {toolkit::Positioned::make({.left = 8,
                                               .right = 8,
                                               .bottom = 155.5,
                                               .child = SpeechBubble::make({.text = line})})}}));
  const toolkit::TimePoint start = tester.loop().monotonicNow();
  const auto graphemes =
      static_cast<int>(tester.findState<SpeechBubbleState>()->graphemes().size());
  const auto boxNow = [&] {
    return toolkit::testing::ViewTester::globalRectOf(
        *tester.findRenderBox<toolkit::RenderDecoratedBox>());
  };

  // At 18 ms per grapheme this is the moment the first half appears; for an odd count the integer
  // division rounds that half down.
  tester.loop().advanceTo(start + milliseconds(18 * (graphemes / 2)));
  tester.pump();  // the frame that shows the last grapheme
  const toolkit::Rect halfBox = boxNow();
  const toolkit::Surface half = copyOf(*tester.lastFrame());
  testing::expectMatchesGolden(half, "speech_bubble_half_typed");

  // The moment the last grapheme appears, so this frame shows the whole line.
  tester.loop().advanceTo(start + milliseconds(18 * graphemes));
  tester.pump();
  EXPECT_EQ(boxNow(), halfBox) << "the same bubble size";
  testing::expectMatchesGolden(*tester.lastFrame(), "speech_bubble_typed");
  // The full frame must differ from the half-typed one by more than the comparison's tolerance.
  EXPECT_FALSE(toolkit::compareSurfaces(*tester.lastFrame(), half, 8).matches())
      << "the rest of the line shows";
}

}  // namespace
}  // namespace app
