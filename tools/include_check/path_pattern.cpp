/*
 * Splits slash-separated paths into segments and matches them against patterns whose segments may
 * hold `*` wildcards. A pattern's segments and text are built once at construction. covers tests
 * the path's leading segments one by one with matchesSegment. isMoreSpecificThan ranks patterns by
 * depth and then by wildcard count. boundTo derives a new pattern with shared lone `*` segments
 * pinned to a concrete path.
 */
#include "path_pattern.h"

#include <algorithm>
#include <sstream>

std::vector<std::string> splitPath(const std::string& path) {
  std::vector<std::string> segments;
  std::stringstream stream(path);
  std::string segment;
  while (std::getline(stream, segment, '/')) {
    // Empty segments from doubled or trailing slashes and `.` segments are dropped, so "a//./b/"
    // gives {"a", "b"}; `..` is kept.
    if (!segment.empty() && segment != ".") {
      segments.push_back(segment);
    }
  }
  return segments;
}

bool matchesSegment(const std::string& pattern, const std::string& segment) {
  // Classic wildcard matching with backtracking to the last `*`.
  std::size_t p = 0;
  std::size_t s = 0;
  std::size_t star = std::string::npos;
  std::size_t starMatch = 0;
  while (s < segment.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      starMatch = s;
    } else if (p < pattern.size() && pattern[p] == segment[s]) {
      ++p;
      ++s;
    } else if (star != std::string::npos) {
      // On a mismatch after a `*`, the star takes one more character and matching resumes: "a*c"
      // against "abbc" retries from s=2, then s=3, and succeeds.
      p = star + 1;
      s = ++starMatch;
    } else {
      return false;
    }
  }
  // Trailing stars match an empty rest, so "ab*" matches "ab".
  while (p < pattern.size() && pattern[p] == '*') {
    ++p;
  }
  return p == pattern.size();
}

PathPattern::PathPattern(const std::string& text) : PathPattern(splitPath(text)) {}

PathPattern::PathPattern(std::vector<std::string> segments) : _segments(std::move(segments)) {
  for (const std::string& segment : _segments) {
    _text += (_text.empty() ? "" : "/") + segment;
  }
}

bool PathPattern::covers(const std::vector<std::string>& pathSegments) const {
  if (pathSegments.size() < _segments.size()) {
    return false;
  }
  for (std::size_t i = 0; i < _segments.size(); ++i) {
    if (!matchesSegment(_segments[i], pathSegments[i])) {
      return false;
    }
  }
  return true;
}

bool PathPattern::isMoreSpecificThan(const PathPattern& other) const {
  if (depth() != other.depth()) {
    return depth() > other.depth();
  }
  const auto wildcards = [](const std::string& text) {
    return std::count(text.begin(), text.end(), '*');
  };
  return wildcards(_text) < wildcards(other._text);
}

PathPattern PathPattern::boundTo(const PathPattern& place,
                                 const std::vector<std::string>& pathSegments) const {
  std::vector<std::string> bound = _segments;
  for (std::size_t i = 0; i < bound.size() && i < place._segments.size(); ++i) {
    if (bound[i] == "*" && place._segments[i] == "*" && i < pathSegments.size()) {
      bound[i] = pathSegments[i];
      continue;
    }
    if (bound[i] != place._segments[i]) {
      break;
    }
  }
  return PathPattern(std::move(bound));
}
