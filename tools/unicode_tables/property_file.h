#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace unicode_tables {

// One line of a Unicode Character Database property file: a code point range and its value.
struct PropertyRange {
  char32_t first = 0;
  char32_t last = 0;
  std::string value;
};

// The ranges of a property file ("0600..0605 ; Prepend # Cf [6] ..."), in file order. Comments
// and blank lines are skipped; a malformed line throws std::runtime_error naming file and line.
std::vector<PropertyRange> readPropertyFile(const std::filesystem::path& path);

// The file's title: its first line without the comment sign ("GraphemeBreakProperty-15.0.0.txt"),
// which names its version.
std::string readTitle(const std::filesystem::path& path);

}  // namespace unicode_tables
