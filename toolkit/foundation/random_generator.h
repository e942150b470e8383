#pragma once

#include <cstdint>
#include <optional>
#include <random>

namespace toolkit {

// A source of random draws: uniform reals in [0, 1) and uniform integers below a bound. Unseeded
// unless made with a seed; a seeded generator gives the same draws on every platform.
class RandomGenerator {
 public:
  RandomGenerator();
  explicit RandomGenerator(std::uint64_t seed);
  RandomGenerator(const RandomGenerator&) = delete;
  RandomGenerator& operator=(const RandomGenerator&) = delete;
  virtual ~RandomGenerator() = default;

  virtual double nextDouble();
  // A uniform integer in [0, max); raises a range error unless max is positive.
  virtual int nextInt(int max);

 private:
  std::mt19937_64 _engine;
};

}  // namespace toolkit
