/*
 * Collects the tree's C and C++ sources with the includes each makes, and maps an include's text
 * back to a file of the tree. scan walks the root once, skipping hidden and ignored folders, reads
 * include lines with a regular expression and sorts files by path. resolve then tries each base
 * folder in turn and checks the disk for the candidate.
 */
#include "source_tree.h"

#include <algorithm>
#include <fstream>
#include <regex>

#include "include_rules.h"

namespace fs = std::filesystem;

namespace {

bool isSource(const fs::path& path) {
  static const std::vector<std::string> extensions{".h", ".hpp", ".c", ".cc", ".cpp"};
  return std::find(extensions.begin(), extensions.end(), path.extension().string()) !=
         extensions.end();
}

std::vector<SourceTree::Include> readIncludes(const fs::path& path) {
  // Group 1 is the delimiter and group 2 the name, which stops at the first `>` or `"`; an include
  // written with a macro has neither and is not matched.
  static const std::regex includeLine(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
  std::vector<SourceTree::Include> includes;
  std::ifstream input(path);
  std::string line;
  int number = 0;
  while (std::getline(input, line)) {
    ++number;
    std::smatch match;
    if (std::regex_search(line, match, includeLine)) {
      includes.push_back({number, match[2].str(), match[1].str() == "\""});
    }
  }
  return includes;
}

}  // namespace

SourceTree SourceTree::scan(const fs::path& root, const IncludeRules& rules) {
  SourceTree tree;
  tree._root = fs::weakly_canonical(root);
  tree._includeRoots = rules.includeRoots();
  for (auto it = fs::recursive_directory_iterator(tree._root);
       it != fs::recursive_directory_iterator(); ++it) {
    const std::string name = it->path().filename().string();
    if (it->is_directory()) {
      if (name.starts_with(".") || rules.isIgnored(name)) {
        // Pruning keeps the iterator out of the folder's contents; the folder entry itself is
        // passed over by the continue.
        it.disable_recursion_pending();
      }
      continue;
    }
    if (it->is_regular_file() && isSource(it->path())) {
      tree._files.push_back(
          {fs::relative(it->path(), tree._root).generic_string(), readIncludes(it->path())});
    }
  }
  // Directory iteration order is unspecified, so sorting keeps the report's order stable between
  // runs.
  std::sort(tree._files.begin(), tree._files.end(),
            [](const File& a, const File& b) { return a.path < b.path; });
  return tree;
}

std::optional<std::string> SourceTree::resolve(const File& file, const Include& include) const {
  std::vector<fs::path> bases;
  if (include.quoted) {
    bases.push_back(fs::path(file.path).parent_path());
  }
  bases.push_back({});
  for (const std::string& includeRoot : _includeRoots) {
    bases.push_back(includeRoot);
  }
  for (const fs::path& base : bases) {
    const fs::path candidate = (base / include.text).lexically_normal();
    // A candidate that still climbs above the root after normalization, like "../x.h" from a
    // top-level file, is skipped rather than looked up outside the tree.
    if (candidate.empty() || *candidate.begin() == "..") {
      continue;
    }
    if (fs::is_regular_file(_root / candidate)) {
      return candidate.generic_string();
    }
  }
  return std::nullopt;
}
