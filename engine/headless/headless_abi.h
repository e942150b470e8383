#pragma once

#include "engine/app_abi.h"

namespace engine {

class HeadlessEngine;

// The table whose functions forward to `engine`.
PimletEngineApi makeHeadlessEngineApi(HeadlessEngine* engine);

}  // namespace engine
