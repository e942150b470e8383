#pragma once

#include <optional>
#include <string>
#include <vector>

// A place of the source tree written as a path relative to the tree's root: "toolkit/async",
// "plugins/*/client", "plugins/*/*.h". A segment may hold `*` for any run of characters within
// one segment. A pattern covers a path when it matches the path's leading segments, so a folder's
// pattern covers every file below it.
class PathPattern {
 public:
  explicit PathPattern(const std::string& text);

  const std::string& text() const { return _text; }
  std::size_t depth() const { return _segments.size(); }
  bool covers(const std::vector<std::string>& pathSegments) const;
  // Deeper patterns are more specific; of two as deep, the one with fewer wildcards.
  bool isMoreSpecificThan(const PathPattern& other) const;
  // The same pattern with every segment that is a lone `*` in both this pattern and `place`, at
  // the same position after the same literal segments, replaced by the segment of `path` there:
  // a plug-in's client allowed "plugins/*/*.h" may include its own plug-in's headers only.
  PathPattern boundTo(const PathPattern& place, const std::vector<std::string>& pathSegments) const;

  bool operator==(const PathPattern& other) const { return _text == other._text; }

 private:
  PathPattern(std::vector<std::string> segments);

  std::vector<std::string> _segments;
  std::string _text;
};

std::vector<std::string> splitPath(const std::string& path);
bool matchesSegment(const std::string& pattern, const std::string& segment);
