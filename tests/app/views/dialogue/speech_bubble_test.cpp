/*
 * Checks the speech bubble's typewriter and completion timing on a driven clock. Each grapheme
 * cluster appears 18 ms after the one before, counted from the frame that built the bubble, and
 * onComplete fires 4 s after the tick that follows the last one, or 4 s after a tap that reveals
 * the rest, or at once on a tap when all is shown. The fixture places each bubble as the
 * companion's screen does, shares one controller and completion counter, and offers helpers that
 * move the clock, run frames and read the bubble's state, text widget and box.
 */
#include "app/views/dialogue/speech_bubble.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/views/dialogue/bubble_text.h"
#include "app/views/dialogue/speech_bubble_controller.h"
#include "app/views/dialogue/speech_bubble_state.h"
#include "tests/support/app/character_view_fixture.h"
#include "tests/support/toolkit/view_tester.h"
#include "toolkit/rendering/render_decorated_box.h"
#include "toolkit/rendering/render_paragraph.h"
#include "toolkit/widgets/positioned.h"
#include "toolkit/widgets/sized_box.h"
#include "toolkit/widgets/stack.h"

namespace app {
namespace {

using toolkit::Duration;
using toolkit::milliseconds;
using toolkit::seconds;

// 60 grapheme clusters.
const std::string kSixty = "Foolishness, Sam, foolishness. Attain power through focus!!!";

// A bubble placed as the companion's screen places it: 8 from each side of a 300 × 300 window,
// its bottom 155.5 above the window's bottom, growing upwards.
struct SpeechBubbleTest : ::testing::Test {
  // A fixed 300 × 300 window with the shipped fonts keeps the box sizes below exact.
  toolkit::testing::ViewTester tester{{.size = {300, 300}, .fonts = testing::shippedFonts()}};
  std::shared_ptr<SpeechBubbleController> controller = std::make_shared<SpeechBubbleController>();
  // Raised by each bubble's onComplete; tests that show several bubbles reset it or count on.
  int completions = 0;
  toolkit::TimePoint start{0};

  // Uses the given controller when one is passed, else the fixture's own.
  toolkit::WidgetRef bubble(const std::string& text,
                            std::shared_ptr<SpeechBubbleController> with = nullptr) {
    return toolkit::Stack::make(
        {.clip = toolkit::Clip::none,
         .children = {toolkit::Positioned::make(
             {.left = 8,
              .right = 8,
              .bottom = 155.5,
              .child = SpeechBubble::make({.text = text,
                                           .onComplete = [this] { ++completions; },
                                           .controller = with ? with : controller})})}});
  }
  // Shows the bubble and notes when its typing started: in the frame that built it.
  void show(const std::string& text) {
    tester.pumpWidget(bubble(text));
    // Read after pumpWidget, so all times below count from the frame that built the bubble.
    start = tester.loop().monotonicNow();
  }
  // Moving the clock runs the timers that fall due, so shownCount changes without a frame, while
  // text().typed changes only after settle.
  void at(Duration sinceStart) { tester.loop().advanceTo(start + sinceStart); }
  // Runs the frame that shows the last change, if one is due.
  void settle() { tester.pump(); }
  SpeechBubbleState* state() const { return tester.findState<SpeechBubbleState>(); }
  int shown() const { return state()->shownCount(); }
  const BubbleText& text() const {
    return static_cast<const BubbleText&>(tester.findByWidgetType<BubbleText>()->widget());
  }
  toolkit::Rect box() const {
    return toolkit::testing::ViewTester::globalRectOf(
        *tester.findRenderBox<toolkit::RenderDecoratedBox>());
  }
};

// The k-th grapheme shows at exactly 18·k ms and not 1 ms before, so 60 graphemes end at 1080 ms;
// the next tick at 1098 ms starts the 4 s wait, giving completion at 5098 ms and never again.
TEST_F(SpeechBubbleTest, TypesAGraphemeEveryIntervalAndCompletesFourSecondsAfterTheLastTick) {
  show(kSixty);
  ASSERT_EQ(state()->graphemes().size(), 60u);
  EXPECT_EQ(shown(), 0);
  for (int k = 1; k <= 60; ++k) {
    at(milliseconds(18 * k - 1));
    ASSERT_EQ(shown(), k - 1) << k;
    at(milliseconds(18 * k));
    ASSERT_EQ(shown(), k) << k;
  }
  EXPECT_TRUE(state()->typewriterComplete()) << "fully typed at 1080 ms";
  at(milliseconds(1098 + 4000 - 1));
  EXPECT_EQ(completions, 0);
  at(milliseconds(1098 + 4000));
  EXPECT_EQ(completions, 1) << "4 s after the tick that follows the last grapheme";
  at(seconds(30));
  EXPECT_EQ(completions, 1);
}

TEST_F(SpeechBubbleTest, ATapShowsTheWholeLineAndASecondOneCompletesItAtOnce) {
  show(kSixty);
  at(milliseconds(300));
  // 300 / 18 is about 16.7, so 16 graphemes are shown.
  ASSERT_EQ(shown(), 16);
  controller->tap();
  EXPECT_EQ(shown(), 60);
  settle();
  EXPECT_EQ(text().typed, kSixty) << "the whole line at once";
  at(milliseconds(300 + 4000 - 1));
  EXPECT_EQ(completions, 0);
  at(milliseconds(300 + 4000));
  EXPECT_EQ(completions, 1) << "4 s after the tap";

  // A different text restarts typing; 61 graphemes here would take until 1098 ms.
  show(kSixty + "?");
  at(milliseconds(100));
  controller->tap();
  at(milliseconds(2000));
  // The second tap comes well before the 4100 ms completion the first tap set up, and completes at
  // once.
  controller->tap();
  EXPECT_EQ(completions, 2) << "at once";
  controller->tap();
  // No later completion shows that completing cancels the pending 4 s timer.
  at(seconds(60));
  EXPECT_EQ(completions, 2) << "a done line completes no more";
}

TEST_F(SpeechBubbleTest, ATapOnTheBubbleItselfActsLikeTheControllers) {
  show(kSixty);
  at(milliseconds(100));
  const toolkit::Offset inside = box().center();
  // The centre of the decorated box lies inside the bubble, so this tap goes through its own tap
  // handling.
  tester.tap(inside);
  EXPECT_EQ(shown(), 60);
  tester.tap(inside);
  EXPECT_EQ(completions, 1);
}

// Two graphemes are typed by 36 ms, before the tick at 54 ms, so the tap finds nothing left to
// reveal and completes at once.
TEST_F(SpeechBubbleTest, ATapAfterTheLastGraphemeBeforeItsTickCompletesOnce) {
  show("Hi");
  at(milliseconds(36));
  ASSERT_TRUE(state()->typewriterComplete());
  controller->tap();
  EXPECT_EQ(completions, 1);
  at(seconds(10));
  EXPECT_EQ(completions, 1) << "the typing timer's last tick starts no completion timer";
}

// Each cluster spans several code points, yet appears whole at its own step.
TEST_F(SpeechBubbleTest, AnEmojiOrALetterWithMarksAppearsInOneStep) {
  const std::vector<std::string> clusters = {"a",
                                             "\U0001F44D\U0001F3FD",  // thumbs up, skin tone
                                             "e\u0301\u0323",         // e, two combining marks
                                             "\U0001F1EB\U0001F1F7",  // a flag
                                             "\U0001F469\u200D\U0001F469\u200D\U0001F467",
                                             "!"};
  std::string line;
  for (const std::string& cluster : clusters) {
    line += cluster;
  }
  show(line);
  ASSERT_EQ(state()->graphemes(), clusters);
  std::string typed;
  for (std::size_t k = 0; k < clusters.size(); ++k) {
    // Each frame lies before the next step.
    at(milliseconds(18 * static_cast<int>(k) + 1));
    settle();
    EXPECT_EQ(text().typed, typed) << "between steps " << k << " and " << k + 1;
    typed += clusters[k];
    at(milliseconds(18 * static_cast<int>(k + 1)));
    settle();
    EXPECT_EQ(text().typed, typed) << "step " << k + 1;
  }
}

// The added sentence wraps the text onto a third line.
TEST_F(SpeechBubbleTest, TheBoxHasItsFinalSizeFromTheFirstFrame) {
  show(kSixty + " And a second sentence that wraps onto a third line, surely.");
  const toolkit::Rect first = box();
  // 284 is 300 minus 8 on each side, and the bottom 144.5 is 300 minus 155.5 measured from the
  // top.
  EXPECT_EQ(first.width(), 284);
  EXPECT_DOUBLE_EQ(first.bottom, 144.5);
  EXPECT_GT(first.height(), 3 * 17 * 1.3) << "three lines laid out before any is typed";
  const auto graphemes = static_cast<int>(state()->graphemes().size());
  // Checked after every step, so no frame of the typing changes the box.
  for (int k = 1; k <= graphemes; ++k) {
    at(milliseconds(18 * k));
    settle();
    ASSERT_EQ(box(), first) << "step " << k;
  }
  EXPECT_TRUE(state()->typewriterComplete());
}

TEST_F(SpeechBubbleTest, TheUntypedRestIsLaidOutButNotDrawn) {
  show(kSixty);
  // At 180 ms ten graphemes are shown, so glyphs 0 to 9 take the text colour and 10 onward stay
  // transparent.
  at(milliseconds(18 * 10));
  settle();
  const auto* paragraph = tester.findRenderBox<toolkit::RenderParagraph>()->paragraph();
  ASSERT_NE(paragraph, nullptr);
  // The paragraph holds the whole line, which is why its layout and box never change while typing.
  EXPECT_EQ(paragraph->text(), kSixty);
  const auto& glyphs = paragraph->layout().glyphs();
  ASSERT_EQ(glyphs.size(), 60u);
  EXPECT_EQ(paragraph->glyphColor(9), SpeechBubble::textStyle().color);
  EXPECT_TRUE(paragraph->glyphColor(10).isTransparent());
  EXPECT_TRUE(paragraph->glyphColor(59).isTransparent());
}

TEST_F(SpeechBubbleTest, ANewTextTypesFromNothingAndCancelsTheOldTimers) {
  show(kSixty);
  at(milliseconds(300));
  controller->tap();  // the old line's completion timer now runs until 4300 ms
  tester.pumpWidget(bubble("Another line"));
  // Typing restarts from this frame and not from the old start.
  const toolkit::TimePoint restart = tester.loop().monotonicNow();
  EXPECT_EQ(shown(), 0);
  EXPECT_EQ(text().typed, "");
  EXPECT_EQ(text().text, "Another line");
  tester.loop().advanceTo(restart + milliseconds(18));
  EXPECT_EQ(shown(), 1);
  // Twelve graphemes end at 216 ms and the next tick is at 234 ms, so completion falls at restart
  // plus 4234 ms, after the 4300 ms where the cancelled timer would have fired.
  tester.loop().advanceTo(restart + milliseconds(13 * 18 + 4000 - 1));
  EXPECT_EQ(completions, 0) << "not at 4300 ms, where the old line would have completed";
  tester.loop().advanceTo(restart + milliseconds(13 * 18 + 4000));
  EXPECT_EQ(completions, 1);
}

TEST_F(SpeechBubbleTest, TheSameTextLeavesTypingAsItIs) {
  show(kSixty);
  at(milliseconds(90));
  // Rebuilding with the same text keeps the count of 5 reached at 90 ms and the original schedule:
  // 60 at 1080 ms and completion at 5098 ms.
  tester.pumpWidget(bubble(kSixty));
  EXPECT_EQ(shown(), 5);
  at(milliseconds(1080));
  EXPECT_EQ(shown(), 60);
  at(milliseconds(1098 + 4000));
  EXPECT_EQ(completions, 1);
}

TEST_F(SpeechBubbleTest, TheControllerReachesOnlyTheBubbleAttachedToIt) {
  // Tapping a controller with no bubble does nothing.
  controller->tap();  // no bubble: nothing happens
  EXPECT_FALSE(controller->hasAttachedState());

  show(kSixty);
  EXPECT_TRUE(controller->hasAttachedState());
  const auto other = std::make_shared<SpeechBubbleController>();
  // Rebuilding with another controller moves the bubble onto it and detaches the fixture's.
  tester.pumpWidget(bubble(kSixty, other));
  EXPECT_FALSE(controller->hasAttachedState());
  controller->tap();
  EXPECT_LT(shown(), 60) << "the old controller lets go";
  other->tap();
  EXPECT_EQ(shown(), 60);

  tester.pumpWidget(toolkit::SizedBox::make({}));
  EXPECT_FALSE(other->hasAttachedState()) << "a removed bubble detaches";
  other->tap();
  tester.loop().advance(seconds(10));
  EXPECT_EQ(completions, 0) << "its completion timer went with it";
}

TEST_F(SpeechBubbleTest, ARemovedBubbleStopsTyping) {
  show(kSixty);
  at(milliseconds(100));
  // Only a weak reference, so the check below sees whether anything else still holds the state.
  std::weak_ptr<toolkit::StateBase> removed = state()->shared_from_this();
  tester.pumpWidget(toolkit::SizedBox::make({}));
  tester.loop().advance(seconds(10));
  EXPECT_EQ(completions, 0);
  // Removal destroys the state, so no pending timer holds a strong reference to it.
  EXPECT_TRUE(removed.expired()) << "no timer keeps the state alive";
  EXPECT_TRUE(tester.loop().uncaughtErrors().empty());
}

TEST_F(SpeechBubbleTest, OddTextTypesOutWithoutFailing) {
  struct Case {
    const char* label;
    std::string text;
    std::size_t graphemes;
  };
  const Case cases[] = {
      {"empty", "", 0},
      {"combining marks only", "\u0301\u0308\u0323", 1},
      {"invalid UTF-8", "ab\xFF\xC3(\xE2\x82z\xF0\x9F", 8},
      {"far longer than the bubble", std::string(3000, 'w') + " " + std::string(2000, 'i'), 5001},
  };
  for (const Case& c : cases) {
    completions = 0;
    // Clearing the tree first makes each show build a fresh state, so typing starts from nothing.
    tester.pumpWidget(toolkit::SizedBox::make({}));
    show(c.text);
    ASSERT_EQ(state()->graphemes().size(), c.graphemes) << c.label;
    const toolkit::Rect first = box();
    at(milliseconds(18 * 3));
    settle();
    EXPECT_EQ(box(), first) << c.label;
    controller->tap();
    settle();
    // The first tap reveals the whole text, and text().typed holds the bytes as given, even
    // undecodable ones.
    EXPECT_EQ(text().typed, c.text) << c.label;
    controller->tap();
    EXPECT_EQ(completions, 1) << c.label;
    EXPECT_TRUE(tester.loop().uncaughtErrors().empty()) << c.label;
  }
}

TEST_F(SpeechBubbleTest, InvalidBytesShowAsTheReplacementCharacter) {
  const auto glyphsOf = [&](const std::string& line) {
    tester.pumpWidget(toolkit::SizedBox::make({}));
    show(line);
    std::vector<toolkit::GlyphId> glyphs;
    for (const auto& glyph :
         tester.findRenderBox<toolkit::RenderParagraph>()->paragraph()->layout().glyphs()) {
      glyphs.push_back(glyph.glyph);
    }
    return glyphs;
  };
  const std::string replacement = "\uFFFD";
  // The undecodable line lays out the same glyphs as the line with replacement characters in their
  // places.
  EXPECT_EQ(glyphsOf("ab\xFF\xC3(z\xE2\x82"),
            glyphsOf("ab" + replacement + replacement + "(z" + replacement));
}

// With nothing to type, the first tick at 18 ms is the one after the last grapheme, so completion
// comes at 4018 ms.
TEST_F(SpeechBubbleTest, AnEmptyLineCompletesFourSecondsAfterTheFirstTick) {
  show("");
  at(milliseconds(18));
  EXPECT_TRUE(state()->typewriterComplete());
  at(milliseconds(18 + 4000 - 1));
  EXPECT_EQ(completions, 0);
  at(milliseconds(18 + 4000));
  EXPECT_EQ(completions, 1);
}

}  // namespace
}  // namespace app
