/*
 * Parses the lines of a Unicode Character Database property file into code point ranges.
 * readPropertyFile strips each line's comment and surrounding spaces and hands the rest to
 * parseLine. parseLine splits the code point field from the value and reads one or two hex code
 * points with parseCodePoint. Any line that cannot be read aborts the whole file with an
 * exception. readTitle reads only the first line.
 */
#include "property_file.h"

#include <charconv>
#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <string_view>

namespace unicode_tables {
namespace {

constexpr char32_t kMaxCodePoint = 0x10FFFF;

std::string_view trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) {
    return {};
  }
  const auto last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

bool parseCodePoint(std::string_view hex, char32_t& codePoint) {
  std::uint32_t value = 0;
  // from_chars accepts a valid prefix, so the end check rejects trailing text such as "0600x";
  // empty fields and values above 0x10FFFF are refused too.
  const auto [end, error] = std::from_chars(hex.data(), hex.data() + hex.size(), value, 16);
  if (error != std::errc() || end != hex.data() + hex.size() || hex.empty() ||
      value > kMaxCodePoint) {
    return false;
  }
  codePoint = value;
  return true;
}

bool parseLine(std::string_view line, PropertyRange& range) {
  const auto semicolon = line.find(';');
  if (semicolon == std::string_view::npos) {
    return false;
  }
  const auto codePoints = trim(line.substr(0, semicolon));
  // Everything after the first semicolon is the value: "0600..0605 ; Prepend" gives "Prepend", and
  // a further semicolon would stay inside the value.
  const auto value = trim(line.substr(semicolon + 1));
  if (value.empty()) {
    return false;
  }
  const auto dots = codePoints.find("..");
  if (dots == std::string_view::npos) {
    if (!parseCodePoint(codePoints, range.first)) {
      return false;
    }
    range.last = range.first;
  } else if (!parseCodePoint(codePoints.substr(0, dots), range.first) ||
             !parseCodePoint(codePoints.substr(dots + 2), range.last) || range.last < range.first) {
    return false;
  }
  range.value = std::string(value);
  return true;
}

std::ifstream openForReading(const std::filesystem::path& path) {
  std::ifstream file(path);
  if (!file) {
    throw std::runtime_error("cannot read " + path.string());
  }
  return file;
}

}  // namespace

std::vector<PropertyRange> readPropertyFile(const std::filesystem::path& path) {
  auto file = openForReading(path);
  std::vector<PropertyRange> ranges;
  std::string line;
  for (int lineNumber = 1; std::getline(file, line); ++lineNumber) {
    const auto content = trim(std::string_view(line).substr(0, line.find('#')));
    if (content.empty()) {
      continue;
    }
    PropertyRange range;
    if (!parseLine(content, range)) {
      throw std::runtime_error(path.string() + ":" + std::to_string(lineNumber) +
                               ": malformed line: " + line);
    }
    ranges.push_back(std::move(range));
  }
  return ranges;
}

std::string readTitle(const std::filesystem::path& path) {
  auto file = openForReading(path);
  std::string line;
  std::getline(file, line);
  auto title = trim(line);
  if (title.starts_with('#')) {
    title = trim(title.substr(1));
  }
  return std::string(title);
}

}  // namespace unicode_tables
