#include "tests/support/toolkit/grapheme_break_test_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "toolkit/text/utf8.h"

namespace toolkit {
namespace {

// The file marks a boundary with U+00F7 and its absence with U+00D7.
constexpr std::string_view kBreak = "\u00F7";
constexpr std::string_view kNoBreak = "\u00D7";

// A path on the build machine. Under Wine it resolves too, whatever the current drive: Wine takes
// a path that starts with '/' as a Unix path.
constexpr const char* kTestFile = PIMLET_UNICODE_DATA_DIR "/auxiliary/GraphemeBreakTest.txt";

GraphemeBreakCase parseCase(const std::string& content, int lineNumber) {
  GraphemeBreakCase result;
  result.lineNumber = lineNumber;
  std::istringstream tokens(content);
  bool breakBefore = false;
  for (std::string token; tokens >> token;) {
    if (token == kBreak || token == kNoBreak) {
      breakBefore = token == kBreak;
      if (breakBefore) {
        result.boundaries.push_back(result.utf8.size());
      }
      continue;
    }
    const auto codePoint = static_cast<char32_t>(std::stoul(token, nullptr, 16));
    result.codePoints.push_back(codePoint);
    result.startsCluster.push_back(breakBefore);
    appendUtf8(result.utf8, codePoint);
  }
  return result;
}

}  // namespace

std::vector<GraphemeBreakCase> readGraphemeBreakTestFile() {
  std::ifstream file(kTestFile);
  if (!file) {
    ADD_FAILURE() << "cannot read " << kTestFile;
    return {};
  }
  std::vector<GraphemeBreakCase> cases;
  std::string line;
  for (int lineNumber = 1; std::getline(file, line); ++lineNumber) {
    const auto content = line.substr(0, line.find('#'));
    if (content.find_first_not_of(" \t\r") == std::string::npos) {
      continue;
    }
    cases.push_back(parseCase(content, lineNumber));
  }
  return cases;
}

}  // namespace toolkit
