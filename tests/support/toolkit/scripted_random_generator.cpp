/*
 * Serves scripted draws from two queues, front first, and pushDoubles and pushInts can append more
 * at any time. Counters and the list of bounds passed to nextInt grow on every call, whether
 * scripted or not. Once a queue is empty, a draw either falls back to the seeded base generator or
 * throws StateError.
 */
#include "tests/support/toolkit/scripted_random_generator.h"

#include "toolkit/foundation/errors.h"

namespace toolkit::testing {

ScriptedRandomGenerator::ScriptedRandomGenerator(std::vector<double> doubles, std::vector<int> ints,
                                                 std::optional<std::uint64_t> fallbackSeed)
    : RandomGenerator(fallbackSeed.value_or(0)),
      _doubles(doubles.begin(), doubles.end()),
      _ints(ints.begin(), ints.end()),
      _hasFallback(fallbackSeed.has_value()) {}

double ScriptedRandomGenerator::nextDouble() {
  ++_doublesDrawn;
  if (_doubles.empty()) {
    if (!_hasFallback) {
      throw StateError("ScriptedRandomGenerator: no scripted real left");
    }
    return RandomGenerator::nextDouble();
  }
  const double value = _doubles.front();
  _doubles.pop_front();
  return value;
}

int ScriptedRandomGenerator::nextInt(int max) {
  // The count and bound are recorded before the queue is checked, so a draw that throws still
  // shows in intsDrawn and intBoundsAsked.
  ++_intsDrawn;
  _intBounds.push_back(max);
  if (_ints.empty()) {
    if (!_hasFallback) {
      throw StateError("ScriptedRandomGenerator: no scripted integer left");
    }
    return RandomGenerator::nextInt(max);
  }
  // Scripted integers are returned as given, without being checked against max.
  const int value = _ints.front();
  _ints.pop_front();
  return value;
}

void ScriptedRandomGenerator::pushDoubles(const std::vector<double>& doubles) {
  _doubles.insert(_doubles.end(), doubles.begin(), doubles.end());
}

void ScriptedRandomGenerator::pushInts(const std::vector<int>& ints) {
  _ints.insert(_ints.end(), ints.begin(), ints.end());
}

}  // namespace toolkit::testing
