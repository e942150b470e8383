/*
 * Tests which greeting pool dialoguePoolsFor gives each character type, with the pool's size and
 * first line. It also checks that repeated calls return the very same shared pool, that each
 * greeting sequence is a single non-empty line, and that chosen lines name no other figure and not
 * the player placeholder.
 */
#include "app/pimlet/dialogue_pools.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace app {
namespace {

TEST(DialoguePools, EachCharacterTypeGetsItsPools) {
  struct Case {
    MopiCharacterType type;
    std::size_t lines;
    const char* firstLine;
  };
  const char* oblinFirst =
      "Have you heard from Rimola lately? I challenged her to a pushup contest but no reply?";
  // The oblin, oblinNegative and empty types are all expected to get the same 13-line pool, the
  // one that starts with oblinFirst.
  const Case cases[] = {
      {MopiCharacterType::fusto, 14,
       "I see that you're planning on eliminating some tasks today... Just remember that I'm 2 "
       "tasks ahead in the lead, heh"},
      {MopiCharacterType::rimola, 13,
       "Oblin is really annoyed that I haven't given him a proper nickname but I mean, c'mon. "
       "That's just... Oblin."},
      {MopiCharacterType::oblin, 13, oblinFirst},
      {MopiCharacterType::oblinNegative, 13, oblinFirst},
      {MopiCharacterType::empty, 13, oblinFirst},
  };
  for (const Case& c : cases) {
    const DialoguePools pools = dialoguePoolsFor(c.type);
    ASSERT_NE(pools.greetings, nullptr) << toString(c.type);
    EXPECT_EQ(pools.greetings->size(), c.lines) << toString(c.type);
    EXPECT_EQ(pools.greetings->front().front()->text, c.firstLine) << toString(c.type);
    // This compares pointers, not contents, so a pool built afresh on each call would fail here.
    EXPECT_EQ(dialoguePoolsFor(c.type).greetings, pools.greetings)
        << toString(c.type) << ": every record shares the same pool";
  }
}

TEST(DialoguePools, EverySequenceIsOneLine) {
  for (const DialoguePools& pools :
       {fustoDialoguePools(), rimolaDialoguePools(), oblinDialoguePools()}) {
    // Every greeting sequence in the three pools must hold exactly one line with text in it.
    for (const DialogueSequence& sequence : *pools.greetings) {
      ASSERT_EQ(sequence.size(), 1u);
      EXPECT_FALSE(sequence.front()->text.empty());
    }
  }
}

TEST(DialoguePools, LinesAboutOtherFiguresNameThemByEpithetOnly) {
  const std::vector<std::string> names = {"Oblin", "Rimola",  "Fusto",       "Olvath",
                                          "Quorl", "Marwenn", "{playerName}"};
  const auto& fusto = *fustoDialoguePools().greetings;
  const auto& rimola = *rimolaDialoguePools().greetings;
  std::vector<std::string> ownLines;
  // Only entries 9 through 13 of Fusto's 14-entry pool and entries 1 through 3 of Rimola's pool
  // are checked; the other entries may name figures.
  for (std::size_t i = 9; i < 14; ++i) {
    ownLines.push_back(fusto[i].front()->text);
  }
  for (std::size_t i = 1; i < 4; ++i) {
    ownLines.push_back(rimola[i].front()->text);
  }
  for (const std::string& line : ownLines) {
    for (const std::string& name : names) {
      EXPECT_EQ(line.find(name), std::string::npos) << line;
    }
  }
}

}  // namespace
}  // namespace app
