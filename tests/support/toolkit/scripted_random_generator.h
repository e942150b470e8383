#pragma once

#include <deque>
#include <optional>
#include <vector>

#include "toolkit/foundation/random_generator.h"

namespace toolkit::testing {

// Test double of RandomGenerator: returns the given draws in order, so that exact values (a draw
// of 0.3, say) can be tried. When a queue runs dry it draws from a seeded generator if one was
// given, and otherwise raises a state error.
class ScriptedRandomGenerator final : public RandomGenerator {
 public:
  explicit ScriptedRandomGenerator(std::vector<double> doubles, std::vector<int> ints = {},
                                   std::optional<std::uint64_t> fallbackSeed = std::nullopt);

  double nextDouble() override;
  int nextInt(int max) override;

  int doublesDrawn() const { return _doublesDrawn; }
  int intsDrawn() const { return _intsDrawn; }
  const std::vector<int>& intBoundsAsked() const { return _intBounds; }
  void pushDoubles(const std::vector<double>& doubles);
  void pushInts(const std::vector<int>& ints);

 private:
  std::deque<double> _doubles;
  std::deque<int> _ints;
  bool _hasFallback;
  int _doublesDrawn = 0;
  int _intsDrawn = 0;
  std::vector<int> _intBounds;
};

}  // namespace toolkit::testing
