#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace toolkit {

// One line of the Unicode conformance file for grapheme breaks: a string of code points and where
// its clusters meet.
struct GraphemeBreakCase {
  int lineNumber = 0;
  std::u32string codePoints;
  std::string utf8;
  // Byte offsets into `utf8` in the form graphemeBoundaries gives: 0, then each cluster's end.
  std::vector<std::size_t> boundaries;
  // For each code point, whether a cluster begins with it.
  std::vector<bool> startsCluster;
};

// The cases of the conformance file of the Unicode Character Database the build uses. Fails the
// calling test (and returns none) when the file cannot be read.
std::vector<GraphemeBreakCase> readGraphemeBreakTestFile();

}  // namespace toolkit
