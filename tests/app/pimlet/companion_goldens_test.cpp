// The whole companion as the window shows it, held against reference pictures: Fusto with a line
// typed out, and the same line half typed in a bubble of the same size.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/views/dialogue/dialogue_line.h"
#include "app/views/dialogue/dialogue_sequence_controller.h"
#include "tests/support/app/golden_frame.h"
#include "tests/support/companion/running_companion.h"
#include "toolkit/painting/surface_comparison.h"
#include "toolkit/rendering/render_decorated_box.h"

namespace app {
namespace {

using toolkit::seconds;

toolkit::Surface copyOf(const toolkit::Surface& frame) {
  return toolkit::Surface::fromImage(*frame.toImage());
}

TEST(CompanionGoldens, ATypedAndAHalfTypedLineMatchTheirReferences) {
  testsupport::RunningCompanion companion;
  companion.start();
  // A line of the test's own in place of the intro, which the picker draws at random.
  DialogueSequenceController& dialogue = *companion.screen().dialogue();
  dialogue.end();
  dialogue.play(
      {std::make_shared<const DialogueLine>("Hello, {playerName}! Shall we go for a walk?")});
  companion.harness().pumpFrames(1);
  ASSERT_NE(companion.bubble(), nullptr);
  const int graphemes = static_cast<int>(companion.bubble()->graphemes().size());
  const auto boxNow = [&] {
    return toolkit::testing::ViewFinder::globalRectOf(
        *companion.finder().findRenderBox<toolkit::RenderDecoratedBox>());
  };

  ASSERT_TRUE(companion.runUntil([&] { return companion.bubble()->shownCount() >= graphemes / 2; },
                                 seconds(2)));
  companion.harness().pumpFrames(1);
  const toolkit::Rect halfBox = boxNow();
  const toolkit::Surface half = copyOf(*companion.harness().engine().lastFrame());
  testing::expectMatchesGolden(half, "companion_half_typed");

  ASSERT_TRUE(
      companion.runUntil([&] { return companion.bubble()->typewriterComplete(); }, seconds(2)));
  companion.harness().pumpFrames(1);
  EXPECT_EQ(boxNow(), halfBox) << "the same bubble size";
  testing::expectMatchesGolden(*companion.harness().engine().lastFrame(), "companion_typed");
  EXPECT_FALSE(
      toolkit::compareSurfaces(*companion.harness().engine().lastFrame(), half, 8).matches())
      << "the rest of the line shows";
}

}  // namespace
}  // namespace app
