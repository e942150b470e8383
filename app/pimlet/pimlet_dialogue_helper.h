#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "app/pimlet/dialogue_pools.h"
#include "app/views/characters/mopi_flow_type.h"
#include "toolkit/foundation/random_generator.h"

namespace app {

namespace testing {
struct PimletDialogueHelperTestAccess;
}

// Picks what the companion says. Within each five-minute window of wall-clock time a greeting is
// drawn from the same three lines of the pool, so that repeated taps vary without wandering over
// the whole pool.
class PimletDialogueHelper {
 public:
  // With a new unseeded generator.
  PimletDialogueHelper();
  explicit PimletDialogueHelper(std::unique_ptr<toolkit::RandomGenerator> random);

  // The opening line for a character showing `flowType`: a greeting for the idle and happy idle
  // flows, none for the others.
  std::optional<DialogueSequence> introSequenceForFlow(MopiFlowType flowType,
                                                       const DialoguePools& pools);
  std::optional<DialogueSequence> pickGreetingSequence(const DialoguePools& pools);

 private:
  friend struct testing::PimletDialogueHelperTestAccess;

  // A sequence of `pool` drawn from the candidates of the current five-minute bucket; none for
  // an empty pool.
  std::optional<DialogueSequence> _pickGreetingSequence(const DialoguePool& pool);

  // The bucket of a moment: its milliseconds since the epoch divided by five minutes, rounded
  // down.
  static std::int64_t _bucketOf(std::int64_t utcMilliseconds);
  // The indices a bucket offers of a pool of `count` sequences: the first three of 0 to
  // count - 1 shuffled by a generator seeded with the bucket (all of them when fewer).
  static std::vector<int> _candidates(int count, std::int64_t bucket);

  std::unique_ptr<toolkit::RandomGenerator> _random;
};

}  // namespace app
