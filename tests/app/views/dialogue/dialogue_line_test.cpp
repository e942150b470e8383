/*
 * Checks how a dialogue text's {playerName} placeholder is filled. resolveDialogueText puts in the
 * player's name with white space trimmed from both ends, or "friend" when there is no name or
 * nothing but white space. DialogueLine::forDisplay does the same for a line while its stored text
 * keeps the placeholder. The cases cover repeated, look-alike and nested placeholders, and names
 * that are odd, undecodable or very long.
 */
#include "app/views/dialogue/dialogue_line.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace app {
namespace {

constexpr const char* kFocus =
    "Foolishness, {playerName}, foolishness. Attain power through focus!";

// Trimming removes tabs, line breaks, U+00A0 and U+3000 as well as plain spaces. Every placeholder
// is filled, the inserted name is not searched again, and only the exact, case-matching token with
// both braces counts.
TEST(ResolveDialogueText, FillsInTheTrimmedNameOrFriend) {
  struct Case {
    const char* label;
    std::string text;
    std::optional<std::string> name;
    std::string expected;
  };
  const std::string fullWidthSpace = "\u3000";
  const Case cases[] = {
      {"a name padded by spaces", kFocus, "  Sam  ",
       "Foolishness, Sam, foolishness. Attain power through focus!"},
      {"no name", kFocus, std::nullopt,
       "Foolishness, friend, foolishness. Attain power through focus!"},
      {"an empty name", kFocus, "",
       "Foolishness, friend, foolishness. Attain power through focus!"},
      {"a name of spaces only", kFocus, "   ",
       "Foolishness, friend, foolishness. Attain power through focus!"},
      {"tabs, line breaks and no-break spaces", "Hi {playerName}!",
       "\t\u00A0Sam Lee\n" + fullWidthSpace, "Hi Sam Lee!"},
      {"the placeholder twice", "{playerName}? {playerName}!", "Sam", "Sam? Sam!"},
      {"the placeholder alone", "{playerName}", " Sam", "Sam"},
      {"a name that holds the placeholder", "Hi {playerName}", "{playerName}", "Hi {playerName}"},
      {"a near miss is no placeholder", "Hi {playername} {playerName", "Sam",
       "Hi {playername} {playerName"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(resolveDialogueText(c.text, c.name), c.expected) << c.label;
  }
}

// The text's own leading and trailing spaces stay whatever the name is, because only the name is
// trimmed.
TEST(ResolveDialogueText, LeavesATextWithoutThePlaceholderAsItIs) {
  const std::string text = "  Try all you might, feeble rival  ";
  for (const std::optional<std::string>& name :
       {std::optional<std::string>{}, std::optional<std::string>{"Sam"},
        std::optional<std::string>{"   "}}) {
    EXPECT_EQ(resolveDialogueText(text, name), text);
  }
}

TEST(ResolveDialogueText, ShowsAnOddNameAsStored) {
  const std::string combiningOnly = "\u0301\u0308\u0327";
  const std::string invalid = "S\xFF\xC3(am\xE2\x82";
  const std::string longName(5000, 'x');
  // Names go in byte for byte, with no check that they decode or are short.
  for (const std::string& name : {combiningOnly, invalid, longName}) {
    EXPECT_EQ(resolveDialogueText("<{playerName}>", name), "<" + name + ">");
  }
  EXPECT_EQ(resolveDialogueText("<{playerName}>", " " + invalid + " "), "<" + invalid + ">")
      << "only the white space around undecodable bytes goes";
}

TEST(DialogueLine, ShowsItsTextForAPlayer) {
  const DialogueLine line(kFocus);
  EXPECT_EQ(line.forDisplay(" Sam "), "Foolishness, Sam, foolishness. Attain power through focus!");
  EXPECT_EQ(line.forDisplay(std::nullopt),
            "Foolishness, friend, foolishness. Attain power through focus!");
  EXPECT_EQ(line.text, kFocus) << "the line itself keeps its placeholder";
}

}  // namespace
}  // namespace app
