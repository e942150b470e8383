/*
 * Draws uniform, normal, small-integer and weighted-key values from a generator the caller passes
 * in. Arguments are checked with negated comparisons, so NaN is rejected as well.
 */
#include "app/core/utility/mopi_math.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "toolkit/foundation/errors.h"
#include "toolkit/foundation/number_format.h"

namespace app {

namespace {

constexpr double kTwoPi = 6.283185307179586;

void requirePositiveStdDev(double stdDev) {
  // A NaN deviation fails this test as well as zero and negatives.
  if (!(stdDev > 0)) {
    throw toolkit::ArgumentError("stdDev must be positive. Got: " + toolkit::formatDouble(stdDev));
  }
}

}  // namespace

double MopiMath::getRandomDouble(toolkit::RandomGenerator& random, double min, double max) {
  if (!(min < max)) {
    throw toolkit::ArgumentError(
        "min must be less than max. Got min: " + toolkit::formatDouble(min) +
        ", max: " + toolkit::formatDouble(max));
  }
  return min + random.nextDouble() * (max - min);
}

double MopiMath::getRandomNormal(toolkit::RandomGenerator& random, double mean, double stdDev) {
  requirePositiveStdDev(stdDev);
  const double u1 = random.nextDouble();
  const double u2 = random.nextDouble();
  // Both draws are taken before this check; a u1 of 0 would make the log infinite, so the mean is
  // returned instead.
  if (u1 == 0) {
    return mean;
  }
  return mean + ((std::sqrt(-2 * std::log(u1)) * std::cos(kTwoPi * u2)) * stdDev);
}

int MopiMath::normalIntAtLeast1(toolkit::RandomGenerator& random, double mean, double stdDev) {
  requirePositiveStdDev(stdDev);
  // Drawn before the finiteness check, so every call uses up two values of the generator.
  const double normal = getRandomNormal(random, mean, stdDev);
  // A mean or deviation that is not finite gives no number to round (NaN, say): the least one.
  if (!std::isfinite(mean) || !std::isfinite(stdDev)) {
    return 1;
  }
  // std::round rounds halves away from zero; the clamp keeps the conversion defined.
  const double rounded = std::round(normal);
  // -0.4 rounds to -0 and clamps to 1; 2.5 rounds to 3.
  const double limited =
      std::clamp(rounded, 1.0, static_cast<double>(std::numeric_limits<int>::max()));
  return static_cast<int>(limited);
}

int MopiMath::getRandomInt(toolkit::RandomGenerator& random) {
  return random.nextInt(7) + 5;
}

std::string pickWeighted(toolkit::RandomGenerator& random, const WeightMap& weights) {
  if (weights.empty()) {
    throw toolkit::ArgumentError("pickWeighted needs at least one weight");
  }
  double total = 0.0;
  for (const auto& [key, weight] : weights) {
    total += weight;
  }
  // Weights {a: 1, b: 3} give a total of 4. A draw of 0.5 makes the target 2, which passes a's
  // running sum of 1 but not b's 4, so the result is b.
  const double target = random.nextDouble() * total;
  double running = 0.0;
  for (const auto& [key, weight] : weights) {
    running += weight;
    // Negated so that a NaN target returns the key being tested, which is the first.
    if (!(target > running)) {
      return key;
    }
  }
  // Reached when the target passes every running sum, as with a negative total.
  return weights.front().first;
}

}  // namespace app
