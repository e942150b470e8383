/*
 * Tests GestureArenaManager using the arena for pointer 1. Members are added, the arena is closed,
 * members resolve by accepting or rejecting, and a sweep decides whatever is still undecided.
 * RecordingMember logs each win or loss to a vector shared by the fixture, so the tests check both
 * who won and the order in which members were told.
 */
#include "toolkit/gestures/gesture_arena_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace toolkit {
namespace {

// Keeps a reference to the fixture's vector, so it must not outlive that vector.
class RecordingMember final : public GestureArenaMember {
 public:
  RecordingMember(std::string name, std::vector<std::string>& outcomes)
      : _name(std::move(name)), _outcomes(outcomes) {}
  void acceptGesture(std::int64_t) override { _outcomes.push_back(_name + " won"); }
  void rejectGesture(std::int64_t) override { _outcomes.push_back(_name + " lost"); }

 private:
  std::string _name;
  std::vector<std::string>& _outcomes;
};

struct ArenaFixture : ::testing::Test {
  GestureArenaManager arena;
  std::vector<std::string> outcomes;
  // outcomes is declared above these members, so it exists by the time they bind to it.
  std::shared_ptr<RecordingMember> inner = std::make_shared<RecordingMember>("inner", outcomes);
  std::shared_ptr<RecordingMember> middle = std::make_shared<RecordingMember>("middle", outcomes);
  std::shared_ptr<RecordingMember> outer = std::make_shared<RecordingMember>("outer", outcomes);

  void addBoth() {
    // Order of adding matters: inner is first, so it is the member an undecided sweep picks.
    arena.add(1, inner);
    arena.add(1, outer);
  }

  void addThree() {
    arena.add(1, inner);
    arena.add(1, middle);
    arena.add(1, outer);
  }
};

TEST_F(ArenaFixture, AnUndecidedArenaGoesToItsFirstMemberAtTheSweep) {
  addBoth();
  arena.close(1);
  EXPECT_TRUE(outcomes.empty());
  arena.sweep(1);
  // Nobody resolved, so the sweep gives the arena to the first member added, and the arena is then
  // removed.
  EXPECT_EQ(outcomes, (std::vector<std::string>{"inner won", "outer lost"}));
  EXPECT_FALSE(arena.hasArena(1));
}

TEST_F(ArenaFixture, TheLastMemberLeftWins) {
  addBoth();
  arena.close(1);
  // After closing, rejecting inner leaves outer alone, and outer wins at once.
  arena.resolve(1, *inner, GestureDisposition::rejected);
  EXPECT_EQ(outcomes, (std::vector<std::string>{"inner lost", "outer won"}));
}

TEST_F(ArenaFixture, AnAcceptanceWhileOpenWinsWhenTheArenaCloses) {
  addBoth();
  // The acceptance is held while the arena is open; close then decides it.
  arena.resolve(1, *outer, GestureDisposition::accepted);
  EXPECT_TRUE(outcomes.empty());
  arena.close(1);
  EXPECT_EQ(outcomes, (std::vector<std::string>{"inner lost", "outer won"}));
}

TEST_F(ArenaFixture, AnEagerWinnerThatLeavesBeforeClosingWinsNothing) {
  addThree();
  arena.resolve(1, *outer, GestureDisposition::accepted);
  arena.resolve(1, *outer, GestureDisposition::rejected);
  arena.close(1);
  // outer rejected before closing, so close reports only its loss and leaves inner and middle
  // undecided.
  EXPECT_EQ(outcomes, (std::vector<std::string>{"outer lost"}));
  arena.sweep(1);
  // The sweep then goes to inner as the first member added.
  EXPECT_EQ(outcomes, (std::vector<std::string>{"outer lost", "inner won", "middle lost"}));
}

TEST_F(ArenaFixture, WhenTheEagerWinnerLeavesTheNextMemberThatAcceptedWins) {
  addThree();
  arena.resolve(1, *middle, GestureDisposition::accepted);
  arena.resolve(1, *outer, GestureDisposition::accepted);
  arena.resolve(1, *middle, GestureDisposition::rejected);
  arena.close(1);
  // middle loses when it rejects. On close, outer is the member still accepting, so it wins and
  // inner loses.
  EXPECT_EQ(outcomes, (std::vector<std::string>{"middle lost", "inner lost", "outer won"}));
  EXPECT_FALSE(arena.hasArena(1));
}

TEST_F(ArenaFixture, AnAcceptanceAfterClosingWinsAtOnce) {
  addBoth();
  arena.close(1);
  arena.resolve(1, *outer, GestureDisposition::accepted);
  EXPECT_EQ(outcomes, (std::vector<std::string>{"inner lost", "outer won"}));
  arena.sweep(1);
  // The arena was already decided, so the sweep adds no outcomes.
  EXPECT_EQ(outcomes.size(), 2u);
}

TEST_F(ArenaFixture, ASoleMemberWinsWhenTheArenaCloses) {
  arena.add(1, inner);
  arena.close(1);
  // A closed arena with a single member decides without waiting for a sweep.
  EXPECT_EQ(outcomes, (std::vector<std::string>{"inner won"}));
}

}  // namespace
}  // namespace toolkit
