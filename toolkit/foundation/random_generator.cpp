#include "toolkit/foundation/random_generator.h"

#include <chrono>
#include <limits>
#include <string>

#include "toolkit/foundation/errors.h"

namespace toolkit {

namespace {

// The innermost live test sequence of this thread; none outside tests.
thread_local RandomGenerator::SeedSequenceForTesting* testSeeds = nullptr;

std::uint64_t freshSeed() {
  if (testSeeds != nullptr) {
    return testSeeds->nextSeed();
  }
  std::random_device device;
  const auto now =
      static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  return (static_cast<std::uint64_t>(device()) << 32) ^ device() ^ (now * 0x9E3779B97F4A7C15ull);
}

}  // namespace

RandomGenerator::RandomGenerator() : _engine(freshSeed()) {}

RandomGenerator::RandomGenerator(std::uint64_t seed) : _engine(seed) {}

double RandomGenerator::nextDouble() {
  // The top 53 bits as a fraction: every value is a multiple of 2^-53 below 1.
  return static_cast<double>(_engine() >> 11) * 0x1.0p-53;
}

int RandomGenerator::nextInt(int max) {
  if (max <= 0) {
    throw RangeError("max must be in range 0 < max, was " + std::to_string(max));
  }
  const auto bound = static_cast<std::uint64_t>(max);
  // Rejection keeps every result equally likely.
  const std::uint64_t limit =
      std::numeric_limits<std::uint64_t>::max() - std::numeric_limits<std::uint64_t>::max() % bound;
  std::uint64_t draw = _engine();
  while (draw >= limit) {
    draw = _engine();
  }
  return static_cast<int>(draw % bound);
}

RandomGenerator::SeedSequenceForTesting::SeedSequenceForTesting(std::uint64_t seed)
    : _state(seed), _replaced(testSeeds) {
  testSeeds = this;
}

RandomGenerator::SeedSequenceForTesting::~SeedSequenceForTesting() {
  testSeeds = _replaced;
}

std::uint64_t RandomGenerator::SeedSequenceForTesting::nextSeed() {
  // SplitMix64: neighbouring seeds give unrelated generators.
  std::uint64_t z = (_state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

}  // namespace toolkit
