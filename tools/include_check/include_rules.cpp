/*
 * Reads a rule file that says which places, given as path patterns, may include headers from which
 * others, and answers include queries against it. `parse` reads logical lines into roots, ignored
 * names, Win32 headers and places, each place with the places it names. `link` then resolves those
 * names and works out every place's full set of places it can reach. `mayInclude` finds the
 * target's most specific place and checks it against that set. Problems are collected in `errors`
 * rather than thrown, so `parse` always returns rules.
 */
#include "include_rules.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <sstream>

namespace {

// Lowers byte by byte, so Win32 header names compare without regard to case.
std::string lowered(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

std::vector<std::string> words(const std::string& text) {
  std::vector<std::string> result;
  std::istringstream stream(text);
  std::string word;
  while (stream >> word) {
    result.push_back(word);
  }
  return result;
}

// Joins lines that start with white space to the line before, and drops comments.
std::vector<std::string> logicalLines(std::istream& input) {
  std::vector<std::string> lines;
  std::string line;
  while (std::getline(input, line)) {
    // '#' begins a comment anywhere on a line, so a rule can never contain one.
    if (const auto hash = line.find('#'); hash != std::string::npos) {
      line.erase(hash);
    }
    // Blank and comment-only lines are skipped, and they do not break a continuation. An indented
    // line that comes first starts a new line of its own.
    if (words(line).empty()) {
      continue;
    }
    if (!lines.empty() && std::isspace(static_cast<unsigned char>(line.front()))) {
      lines.back() += " " + line;
    } else {
      lines.push_back(line);
    }
  }
  return lines;
}

}  // namespace

IncludeRules IncludeRules::parse(std::istream& input, std::vector<std::string>& errors) {
  IncludeRules rules;
  for (const std::string& line : logicalLines(input)) {
    std::vector<std::string> items = words(line);
    // Never empty, because `logicalLines` keeps only lines that hold a word.
    const std::string head = items.front();
    items.erase(items.begin());
    if (head == "@roots") {
      rules._roots.insert(rules._roots.end(), items.begin(), items.end());
    } else if (head == "@ignore") {
      rules._ignored.insert(items.begin(), items.end());
    } else if (head == "@win32") {
      for (const std::string& header : items) {
        rules._win32Headers.insert(lowered(header));
      }
    } else if (head.size() > 1 && head.back() == ':') {
      Place place{PathPattern(head.substr(0, head.size() - 1)), {}, {}, false, false};
      for (const std::string& item : items) {
        if (item == "<any>") {
          place.unchecked = true;
        } else if (item == "<win32>") {
          place.win32 = true;
        } else {
          // Names are stored in the same `PathPattern` text form that `indexOf` compares against.
          place.named.push_back(PathPattern(item).text());
        }
      }
      // The duplicate is still added, and name lookups find the first place with that text.
      if (rules.indexOf(place.pattern.text())) {
        errors.push_back("place " + place.pattern.text() + " is named twice");
      }
      rules._places.push_back(std::move(place));
    } else {
      errors.push_back("cannot read the rule line: " + line);
    }
  }
  // Runs only after every line has been read, so a place may name places defined further down.
  rules.link(errors);
  return rules;
}

std::optional<std::size_t> IncludeRules::indexOf(const std::string& text) const {
  for (std::size_t i = 0; i < _places.size(); ++i) {
    if (_places[i].pattern.text() == text) {
      return i;
    }
  }
  return std::nullopt;
}

void IncludeRules::link(std::vector<std::string>& errors) {
  // Unknown names are reported and left out of the links.
  std::vector<std::vector<std::size_t>> direct(_places.size());
  for (std::size_t i = 0; i < _places.size(); ++i) {
    for (const std::string& name : _places[i].named) {
      if (const auto target = indexOf(name)) {
        direct[i].push_back(*target);
      } else {
        errors.push_back(_places[i].pattern.text() + " names " + name + ", which is no place");
      }
    }
  }
  // Depth-first, so that a rule that leads back to itself is found and named.
  enum class Mark { none, visiting, done };
  std::vector<Mark> marks(_places.size(), Mark::none);
  std::vector<std::size_t> path;
  // Depth-first search with memoised results. Each place's reachable set holds itself and every
  // place reached through its links. For a names b and b names a, visiting a reaches a again while
  // it is still in progress and reports "a -> b -> a".
  std::function<void(std::size_t)> visit = [&](std::size_t i) {
    if (marks[i] == Mark::done) {
      return;
    }
    if (marks[i] == Mark::visiting) {
      std::string cycle;
      auto from = std::find(path.begin(), path.end(), i);
      for (auto it = from; it != path.end(); ++it) {
        cycle += _places[*it].pattern.text() + " -> ";
      }
      errors.push_back("the rules go round: " + cycle + _places[i].pattern.text());
      return;
    }
    marks[i] = Mark::visiting;
    path.push_back(i);
    // `std::set` keeps the indices unique, so `reachable` is stored sorted.
    std::set<std::size_t> reachable{i};
    for (std::size_t next : direct[i]) {
      visit(next);
      reachable.insert(_places[next].reachable.begin(), _places[next].reachable.end());
      reachable.insert(next);
    }
    path.pop_back();
    marks[i] = Mark::done;
    _places[i].reachable.assign(reachable.begin(), reachable.end());
  };
  // Starts from every place, so places no rule names are linked too.
  for (std::size_t i = 0; i < _places.size(); ++i) {
    visit(i);
  }
}

const IncludeRules::Place* IncludeRules::placeOf(
    const std::vector<std::string>& pathSegments) const {
  // Keeps the covering place with the most specific pattern. A later place replaces the current
  // best only when `isMoreSpecificThan` holds, and the result is null when no place covers the
  // path.
  const Place* best = nullptr;
  for (const Place& place : _places) {
    if (place.pattern.covers(pathSegments) &&
        (best == nullptr || place.pattern.isMoreSpecificThan(best->pattern))) {
      best = &place;
    }
  }
  return best;
}

bool IncludeRules::mayInclude(const Place& from, const std::vector<std::string>& fromPath,
                              const std::vector<std::string>& targetPath) const {
  const Place* target = placeOf(targetPath);
  if (target == nullptr) {
    return false;
  }
  // Reaching the target's place is not enough. The allowed pattern, bound to the including file's
  // path, must also cover the target. Each place reaches itself, so the same test applies to
  // includes within one place.
  for (std::size_t index : from.reachable) {
    const Place& allowed = _places[index];
    if (&allowed == target && allowed.pattern.boundTo(from.pattern, fromPath).covers(targetPath)) {
      return true;
    }
  }
  return false;
}

// Only the last path part is compared, lowered, so "sys/WINDOWS.H" matches a listed "windows.h".
bool IncludeRules::isWin32Header(const std::string& includeText) const {
  const auto slash = includeText.find_last_of('/');
  const std::string name = slash == std::string::npos ? includeText : includeText.substr(slash + 1);
  return _win32Headers.contains(lowered(name));
}
