// Checks that every include of the tree goes where include_rules.txt lets it: the toolkit's
// layers one way, the app clear of the engine's insides, Win32 only in the Windows code.
//
//   include_check <rules file> <source root>
//
// Prints one line per include that breaks a rule and exits with 1 when there is any.
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "include_rules.h"
#include "path_pattern.h"
#include "source_tree.h"

namespace {

struct Findings {
  std::vector<std::string> lines;
  int includesChecked = 0;
};

std::string where(const SourceTree::File& file, const SourceTree::Include& include) {
  return file.path + ":" + std::to_string(include.line) + ": ";
}

void checkInclude(const IncludeRules& rules, const SourceTree& tree,
                  const IncludeRules::Place& place, const SourceTree::File& file,
                  const SourceTree::Include& include, Findings& findings) {
  ++findings.includesChecked;
  if (rules.isWin32Header(include.text) && !place.win32) {
    findings.lines.push_back(where(file, include) + place.pattern.text() + " may not include <" +
                             include.text + ">: Win32 stays in the Windows code");
    return;
  }
  // A quoted include that names no file (yet) is judged by its text as a path from the root,
  // so a header still to come or made by the build keeps to the rules too; one in no place is
  // a header from outside.
  const std::optional<std::string> target = include.quoted
                                                ? tree.resolve(file, include).value_or(include.text)
                                                : tree.resolve(file, include);
  if (!target || rules.placeOf(splitPath(*target)) == nullptr) {
    return;
  }
  const std::vector<std::string> fromPath = splitPath(file.path);
  const std::vector<std::string> targetPath = splitPath(*target);
  if (rules.mayInclude(place, fromPath, targetPath)) {
    return;
  }
  findings.lines.push_back(where(file, include) + place.pattern.text() + " may not include " +
                           *target + " (" + rules.placeOf(targetPath)->pattern.text() + ")");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: include_check <rules file> <source root>\n";
    return 2;
  }
  std::ifstream rulesFile(argv[1]);
  if (!rulesFile) {
    std::cerr << "include_check: cannot read " << argv[1] << "\n";
    return 2;
  }
  std::vector<std::string> errors;
  const IncludeRules rules = IncludeRules::parse(rulesFile, errors);
  for (const std::string& error : errors) {
    std::cerr << argv[1] << ": " << error << "\n";
  }
  if (!errors.empty()) {
    return 2;
  }

  const SourceTree tree = SourceTree::scan(argv[2], rules);
  Findings findings;
  for (const SourceTree::File& file : tree.files()) {
    const IncludeRules::Place* place = rules.placeOf(splitPath(file.path));
    if (place == nullptr) {
      findings.lines.push_back(file.path + ": belongs to no place; give its folder a line in " +
                               std::string(argv[1]));
      continue;
    }
    if (place->unchecked) {
      continue;
    }
    for (const SourceTree::Include& include : file.includes) {
      checkInclude(rules, tree, *place, file, include, findings);
    }
  }
  for (const std::string& line : findings.lines) {
    std::cout << line << "\n";
  }
  std::cout << "include_check: " << tree.files().size() << " files, " << findings.includesChecked
            << " includes checked, " << findings.lines.size() << " against the rules\n";
  return findings.lines.empty() ? 0 : 1;
}
