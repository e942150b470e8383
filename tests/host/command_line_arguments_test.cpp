/*
 * Checks that the host splits a wide command line into UTF-8 arguments with the program name
 * dropped, that an ill-formed UTF-16 argument becomes empty without touching its neighbours, that
 * the process's own command line matches the runtime's __argv split, and that WideToUtf8 gives
 * empty text for null, empty or ill-formed input.
 */
#include "host/command_line_arguments.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace host {
namespace {

using Arguments = std::vector<std::string>;

TEST(CommandLineArgumentsTest, DropsTheProgramAndConvertsEachArgumentToUtf8) {
  EXPECT_EQ(SplitCommandLineArguments(L"pimlet.exe"), Arguments{});
  // The quoted program path holds a space yet is dropped whole, and the quotes keep "two words" as
  // one argument.
  EXPECT_EQ(SplitCommandLineArguments(L"\"C:\\Program Files\\pimlet.exe\" one \"two words\""),
            (Arguments{"one", "two words"}));
  // U+1F600 as a surrogate pair, and U+00E9.
  EXPECT_EQ(SplitCommandLineArguments(L"pimlet.exe smile\xD83D\xDE00 caf\x00E9"),
            (Arguments{"smile\xF0\x9F\x98\x80", "caf\xC3\xA9"}));
}

TEST(CommandLineArgumentsTest, AnUnpairedSurrogateEmptiesOnlyItsOwnArgument) {
  EXPECT_EQ(SplitCommandLineArguments(L"pimlet.exe one tw\xD800o three"),
            (Arguments{"one", "", "three"}));
  EXPECT_EQ(SplitCommandLineArguments(L"pimlet.exe \xDE00 last"), (Arguments{"", "last"}));
}

TEST(CommandLineArgumentsTest, TheProcessCommandLineGivesTheTestsOwnArguments) {
  // The runtime's own split of the same command line, for the ASCII arguments a test run gets.
  const Arguments expected(__argv + 1, __argv + __argc);
  EXPECT_EQ(ReadCommandLineArguments(), expected);
}

TEST(CommandLineArgumentsTest, WideToUtf8GivesEmptyTextForNullEmptyAndInvalidInput) {
  EXPECT_EQ(WideToUtf8(nullptr), "");
  EXPECT_EQ(WideToUtf8(L""), "");
  EXPECT_EQ(WideToUtf8(L"\xD83D"), "");
  EXPECT_EQ(WideToUtf8(L"a\xDE00"), "");
  EXPECT_EQ(WideToUtf8(L"Pimlet"), "Pimlet");
}

}  // namespace
}  // namespace host
