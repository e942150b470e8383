#pragma once

#include <string>

#include "toolkit/foundation/ordered_map.h"
#include "toolkit/foundation/random_generator.h"

namespace app {

using WeightMap = toolkit::OrderedMap<std::string, double>;

// The random draws of the characters' behaviour; each takes the generator to draw from.
class MopiMath {
 public:
  // Uniform in [min, max); an argument error "min must be less than max. Got min: 5.0, max: 5.0"
  // unless min < max.
  static double getRandomDouble(toolkit::RandomGenerator& random, double min, double max);
  // Box-Muller, one value per call, always two draws; an argument error unless stdDev > 0.
  static double getRandomNormal(toolkit::RandomGenerator& random, double mean, double stdDev);
  // The normal draw rounded half away from zero, at least 1.
  static int normalIntAtLeast1(toolkit::RandomGenerator& random, double mean, double stdDev);
  // Uniform from 5 to 11 inclusive.
  static int getRandomInt(toolkit::RandomGenerator& random);
};

// A key with probability proportional to its weight; a draw of exactly 0 gives the first key.
std::string pickWeighted(toolkit::RandomGenerator& random, const WeightMap& weights);

}  // namespace app
