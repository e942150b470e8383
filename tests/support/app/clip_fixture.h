#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/core/animations/sprite_animator.h"
#include "app/core/animations/sprite_controller.h"
#include "tests/support/toolkit/manual_tick_source.h"
#include "toolkit/scheduler/virtual_time_loop.h"

namespace app::testing {

// One span as (frame, hold) pairs.
using SpanSpec = std::vector<std::pair<int, int>>;

FrameSpanRef span(const SpanSpec& entries);
SpriteClip clip(const SpanSpec& loop, const SpanSpec& intro = {}, const SpanSpec& outro = {});
ClipTableRef table(std::initializer_list<std::pair<std::string, SpriteClip>> clips);

// A controller over an in-memory atlas of `frameCount` 1×1 frames, on a manual tick source: the
// test delivers each ticker callback and so counts animation ticks exactly.
struct ManualClock {
  static constexpr toolkit::Duration kTick{41667};  // a hair over 1/24 s: one tick per callback

  std::shared_ptr<toolkit::testing::ManualTickSource> ticks =
      std::make_shared<toolkit::testing::ManualTickSource>();
  toolkit::Duration elapsed{0};

  // The first callback after a play or resume: it only fixes the time origin.
  void origin();
  // `count` callbacks one tick apart, running microtasks after each, like display frames.
  void advanceTicks(toolkit::VirtualTimeLoop& loop, int count, toolkit::Duration step = kTick);
};

std::shared_ptr<SpriteAtlas> inMemoryAtlas(int frameCount);
SpriteControllerRef makeController(ClipTableRef clips, toolkit::TickSource& ticks,
                                   int frameCount = 200);

}  // namespace app::testing
