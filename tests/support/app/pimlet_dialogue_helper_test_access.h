#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "app/pimlet/pimlet_dialogue_helper.h"

namespace app::testing {

// The steps of a greeting's choice: the five-minute bucket, its candidates and the pick.
struct PimletDialogueHelperTestAccess {
  static std::optional<DialogueSequence> pickGreetingSequence(PimletDialogueHelper& helper,
                                                              const DialoguePool& pool) {
    return helper._pickGreetingSequence(pool);
  }
  static std::int64_t bucketOf(std::int64_t utcMilliseconds) {
    return PimletDialogueHelper::_bucketOf(utcMilliseconds);
  }
  static std::vector<int> candidates(int count, std::int64_t bucket) {
    return PimletDialogueHelper::_candidates(count, bucket);
  }
};

}  // namespace app::testing
