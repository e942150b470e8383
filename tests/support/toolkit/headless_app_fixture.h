#pragma once

#include <gtest/gtest.h>

#include "engine/headless/headless_engine.h"
#include "toolkit/binding/engine_binding.h"

namespace toolkit::testing {

// The application's side on the headless engine: the engine, and the binding made from its
// table. The engine comes first, so the binding lets go of it before it goes. Virtual time moves
// with `engine.advance` and `engine.runUntilIdle`.
struct HeadlessAppTest : ::testing::Test {
  engine::HeadlessEngine engine;
  EngineBinding binding{engine.api()};
};

}  // namespace toolkit::testing
