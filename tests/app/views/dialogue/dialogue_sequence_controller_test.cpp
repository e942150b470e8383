/*
 * Checks the dialogue sequence controller: play shows a sequence's first line, advance steps
 * through the lines and goes idle after the last, and end stops at once. Each change notifies
 * listeners once, while calls that change nothing notify no one. A Recorder turns every
 * notification into the text shown, or "-" when idle, so each test compares the whole history. The
 * last test shows a listener may start a new sequence from inside the notification that ends one.
 */
#include "app/views/dialogue/dialogue_sequence_controller.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace app {
namespace {

// Wraps each text in its own shared DialogueLine, so tests can compare the controller's current
// line with the very pointer they passed in.
DialogueSequence sequenceOf(const std::vector<std::string>& texts) {
  DialogueSequence sequence;
  for (const std::string& text : texts) {
    sequence.push_back(std::make_shared<const DialogueLine>(text));
  }
  return sequence;
}

// Records what the controller shows at each notification: the current text, or "-" when idle.
struct Recorder {
  explicit Recorder(DialogueSequenceController& controller) : controller(controller) {
    // Records "-" both when the controller is idle and when it reports no current line.
    listening = controller.addListener([this] {
      const DialogueLineRef line = this->controller.currentLine();
      seen.push_back(this->controller.isActive() && line ? line->text : "-");
    });
  }
  DialogueSequenceController& controller;
  std::vector<std::string> seen;
  toolkit::Subscription listening;
};

TEST(DialogueSequenceController, StartsIdle) {
  DialogueSequenceController controller;
  EXPECT_FALSE(controller.isActive());
  EXPECT_EQ(controller.currentLine(), nullptr);
}

TEST(DialogueSequenceController, AOneLineSequencePlaysAndEndsWithOneNotificationEach) {
  DialogueSequenceController controller;
  Recorder recorder(controller);
  const DialogueSequence sequence = sequenceOf({"Hello"});
  controller.play(sequence);
  EXPECT_TRUE(controller.isActive());
  EXPECT_EQ(controller.currentLine(), sequence[0]) << "the line is shared, not copied";
  EXPECT_EQ(recorder.seen, (std::vector<std::string>{"Hello"}));
  controller.advance();
  EXPECT_FALSE(controller.isActive());
  EXPECT_EQ(controller.currentLine(), nullptr);
  EXPECT_EQ(recorder.seen, (std::vector<std::string>{"Hello", "-"}));
}

// Three lines take three notifications and the fourth advance one more for the end.
TEST(DialogueSequenceController, AdvancesThroughEveryLineThenEnds) {
  DialogueSequenceController controller;
  Recorder recorder(controller);
  controller.play(sequenceOf({"one", "two", "three"}));
  controller.advance();
  controller.advance();
  controller.advance();
  controller.advance();
  EXPECT_EQ(recorder.seen, (std::vector<std::string>{"one", "two", "three", "-"}));
}

TEST(DialogueSequenceController, CallsThatChangeNothingDoNotNotify) {
  DialogueSequenceController controller;
  Recorder recorder(controller);
  // An empty play, and advance or end while idle, leave the state as it is and so notify nothing.
  controller.play({});
  controller.advance();
  controller.end();
  EXPECT_FALSE(controller.isActive());
  EXPECT_TRUE(recorder.seen.empty());

  controller.play(sequenceOf({"one", "two"}));
  // A later empty play while a line is shown is also ignored, adding nothing to the history.
  controller.play({});
  EXPECT_EQ(controller.currentLine()->text, "one") << "an empty sequence leaves the shown one";
  EXPECT_EQ(recorder.seen, (std::vector<std::string>{"one"}));
}

TEST(DialogueSequenceController, PlayReplacesAShownSequenceWithoutAnEndInBetween) {
  DialogueSequenceController controller;
  Recorder recorder(controller);
  controller.play(sequenceOf({"one", "two"}));
  controller.advance();
  // The new sequence starts at its first line directly, with no "-" recorded between the two.
  controller.play(sequenceOf({"other"}));
  EXPECT_EQ(recorder.seen, (std::vector<std::string>{"one", "two", "other"}));
  controller.advance();
  EXPECT_FALSE(controller.isActive()) << "the new sequence's own length counts";
}

TEST(DialogueSequenceController, EndStopsAtAnyLine) {
  DialogueSequenceController controller;
  Recorder recorder(controller);
  controller.play(sequenceOf({"one", "two"}));
  controller.end();
  // The second end finds the controller idle and changes nothing.
  controller.end();
  EXPECT_EQ(recorder.seen, (std::vector<std::string>{"one", "-"}));
}

TEST(DialogueSequenceController, AListenerMayPlayAgainWhenASequenceEnds) {
  DialogueSequenceController controller;
  const DialogueSequence next = sequenceOf({"again"});
  bool replayed = false;
  // The flag lets the listener replay only once; the play it calls notifies it again while active,
  // which the isActive check ignores.
  const toolkit::Subscription replaying = controller.addListener([&] {
    if (!controller.isActive() && !replayed) {
      replayed = true;
      controller.play(next);
    }
  });
  controller.play(sequenceOf({"first"}));
  controller.advance();
  ASSERT_TRUE(controller.isActive());
  EXPECT_EQ(controller.currentLine(), next[0]);
}

}  // namespace
}  // namespace app
