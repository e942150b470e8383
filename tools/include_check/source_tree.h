#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

class IncludeRules;

// The C and C++ sources of a tree and the includes they make.
class SourceTree {
 public:
  struct Include {
    int line = 0;
    std::string text;  // as written, without the quotes or brackets
    bool quoted = false;
  };
  struct File {
    std::string path;  // relative to the tree's root, with forward slashes
    std::vector<Include> includes;
  };

  // Every source file below `root`, skipping hidden folders and those the rules ignore.
  static SourceTree scan(const std::filesystem::path& root, const IncludeRules& rules);

  const std::vector<File>& files() const { return _files; }
  // The tree path an include of `file` names: beside the file, then from the root, then from
  // each of the rules' include roots. No value for a header from outside the tree.
  std::optional<std::string> resolve(const File& file, const Include& include) const;

 private:
  std::filesystem::path _root;
  std::vector<std::string> _includeRoots;
  std::vector<File> _files;
};
