/*
 * Chooses greeting lines for the companion. A pool is narrowed to at most three candidate indices
 * by a shuffle seeded with the current five-minute bucket of wall-clock time. The instance's own
 * generator then picks one of those candidates. The candidates therefore stay fixed within a
 * bucket, while the pick among them varies.
 */
#include "app/pimlet/pimlet_dialogue_helper.h"

#include <algorithm>
#include <numeric>
#include <utility>

#include "app/utils/time_utils.h"

namespace app {
namespace {

constexpr std::int64_t kBucketMilliseconds = 300'000;
constexpr int kCandidateCount = 3;

}  // namespace

PimletDialogueHelper::PimletDialogueHelper()
    : PimletDialogueHelper(std::make_unique<toolkit::RandomGenerator>()) {}

PimletDialogueHelper::PimletDialogueHelper(std::unique_ptr<toolkit::RandomGenerator> random)
    : _random(std::move(random)) {}

std::optional<DialogueSequence> PimletDialogueHelper::introSequenceForFlow(
    MopiFlowType flowType, const DialoguePools& pools) {
  switch (flowType) {
    case MopiFlowType::defaultIdle:
    case MopiFlowType::defaultIdleZimby:
    case MopiFlowType::happyThenDefaultIdle:
    case MopiFlowType::happyIdleZimby:
      return pickGreetingSequence(pools);
    default:
      return std::nullopt;
  }
}

std::optional<DialogueSequence> PimletDialogueHelper::pickGreetingSequence(
    const DialoguePools& pools) {
  // Having no greeting pool at all gives none, the same as an empty pool.
  if (!pools.greetings) {
    return std::nullopt;
  }
  return _pickGreetingSequence(*pools.greetings);
}

std::optional<DialogueSequence> PimletDialogueHelper::_pickGreetingSequence(
    const DialoguePool& pool) {
  if (pool.empty()) {
    return std::nullopt;
  }
  const std::vector<int> candidates =
      _candidates(static_cast<int>(pool.size()), _bucketOf(getMopiTime().utcMilliseconds));
  const int chosen =
      candidates[static_cast<std::size_t>(_random->nextInt(static_cast<int>(candidates.size())))];
  return pool[static_cast<std::size_t>(chosen)];
}

std::int64_t PimletDialogueHelper::_bucketOf(std::int64_t utcMilliseconds) {
  // Rounded down rather than towards zero, so that before the epoch a bucket is five minutes
  // long too.
  std::int64_t bucket = utcMilliseconds / kBucketMilliseconds;
  // Division truncates towards zero: -1 ms gives 0 with remainder -1, so the bucket drops to -1,
  // while 0 to 299999 ms stays in bucket 0.
  if (utcMilliseconds % kBucketMilliseconds < 0) {
    --bucket;
  }
  return bucket;
}

std::vector<int> PimletDialogueHelper::_candidates(int count, std::int64_t bucket) {
  std::vector<int> indices(static_cast<std::size_t>(std::max(0, count)));
  std::iota(indices.begin(), indices.end(), 0);
  toolkit::RandomGenerator shuffler(static_cast<std::uint64_t>(bucket));
  // A Fisher–Yates shuffle from the back; with count 0 or 1 the loop does not run, and the same
  // bucket seed gives the same order each time.
  for (int last = count - 1; last > 0; --last) {
    const int other = shuffler.nextInt(last + 1);
    std::swap(indices[static_cast<std::size_t>(last)], indices[static_cast<std::size_t>(other)]);
  }
  // A pool of 10 keeps the first three shuffled indices; a pool of 2 keeps both.
  indices.resize(std::min<std::size_t>(indices.size(), kCandidateCount));
  return indices;
}

}  // namespace app
