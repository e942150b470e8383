#pragma once

#include <istream>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "path_pattern.h"

// Which places of the source tree may include which (see include_rules.txt for the format). A
// place may include itself, the places its line names and, through them, whatever those may
// include. The most specific place that covers a file is the file's place.
class IncludeRules {
 public:
  struct Place {
    PathPattern pattern;
    std::vector<std::string> named;
    std::vector<std::size_t> reachable;  // every place this one may include, itself too
    bool unchecked = false;              // <any>: its includes are not checked
    bool win32 = false;                  // <win32>: may include the Win32 headers
  };

  // Reads the rules; on a malformed file, an unknown place or a cycle, `errors` says why.
  static IncludeRules parse(std::istream& input, std::vector<std::string>& errors);

  const Place* placeOf(const std::vector<std::string>& pathSegments) const;
  bool mayInclude(const Place& from, const std::vector<std::string>& fromPath,
                  const std::vector<std::string>& targetPath) const;
  bool isWin32Header(const std::string& includeText) const;
  bool isIgnored(const std::string& folderName) const { return _ignored.contains(folderName); }
  const std::vector<std::string>& includeRoots() const { return _roots; }

 private:
  void link(std::vector<std::string>& errors);
  std::optional<std::size_t> indexOf(const std::string& text) const;

  std::vector<Place> _places;
  std::vector<std::string> _roots;
  std::set<std::string> _ignored;
  std::set<std::string> _win32Headers;
};
