#pragma once

#include <cstdint>
#include <optional>
#include <random>

namespace toolkit {

// A source of random draws: uniform reals in [0, 1) and uniform integers below a bound. Unseeded
// unless made with a seed; a seeded generator gives the same draws on every platform.
class RandomGenerator {
 public:
  class SeedSequenceForTesting;

  // Seeded from the system's entropy, or from the innermost live `SeedSequenceForTesting` of
  // this thread when there is one.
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

// A test facility: while one lives, every unseeded generator made on its thread takes the next
// seed of a fixed sequence that starts from `seed`, so code that makes generators of its own
// (the app's flows, its walks, its dialogue picks) draws the same values in every run. Ending it
// gives the thread back the seed source it replaced; they nest, and end in reverse order.
class RandomGenerator::SeedSequenceForTesting {
 public:
  explicit SeedSequenceForTesting(std::uint64_t seed);
  SeedSequenceForTesting(const SeedSequenceForTesting&) = delete;
  SeedSequenceForTesting& operator=(const SeedSequenceForTesting&) = delete;
  ~SeedSequenceForTesting();

  std::uint64_t nextSeed();

 private:
  std::uint64_t _state;
  SeedSequenceForTesting* _replaced;
};

}  // namespace toolkit
