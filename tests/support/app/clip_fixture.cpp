/*
 * Builds clip tables from (frame, hold) lists and drives a sprite controller by hand over an
 * in-memory atlas. Tests deliver each tick themselves and so count animation ticks exactly.
 */
#include "tests/support/app/clip_fixture.h"

namespace app::testing {

FrameSpanRef span(const SpanSpec& entries) {
  // An empty spec gives a null span, so `clip` with default intro and outro leaves both absent.
  if (entries.empty()) {
    return nullptr;
  }
  std::vector<int> frames;
  std::vector<int> holds;
  // Splits the pairs into parallel lists: {{3,2},{4,1}} gives frames {3,4} and holds {2,1}.
  for (const auto& [frame, hold] : entries) {
    frames.push_back(frame);
    holds.push_back(hold);
  }
  return makeSpan(std::move(frames), std::move(holds));
}

SpriteClip clip(const SpanSpec& loop, const SpanSpec& intro, const SpanSpec& outro) {
  return SpriteClip{span(intro), span(loop), span(outro)};
}

ClipTableRef table(std::initializer_list<std::pair<std::string, SpriteClip>> clips) {
  auto result = std::make_shared<ClipTable>();
  for (const auto& [name, c] : clips) {
    result->set(name, c);
  }
  return result;
}

void ManualClock::origin() {
  // Resets elapsed time and ticks at zero, fixing the origin before any counted tick.
  elapsed = toolkit::Duration{0};
  ticks->ticker().tick(elapsed);
}

void ManualClock::advanceTicks(toolkit::VirtualTimeLoop& loop, int count, toolkit::Duration step) {
  for (int i = 0; i < count; ++i) {
    elapsed += step;
    ticks->ticker().tick(elapsed);
    // Runs the microtasks the tick queued before the next tick, as between display frames.
    loop.runUntilIdle();
  }
}

std::shared_ptr<SpriteAtlas> inMemoryAtlas(int frameCount) {
  auto image = std::make_shared<const toolkit::Image>(
      frameCount, 1, std::vector<std::uint32_t>(static_cast<std::size_t>(frameCount), 0xFF000000u));
  std::vector<toolkit::Rect> frames;
  for (int i = 0; i < frameCount; ++i) {
    // The image is frameCount pixels wide and one high, and frame i covers x from i to i+1. For 3
    // frames that gives [0,1], [1,2] and [2,3].
    frames.push_back(toolkit::Rect{static_cast<double>(i), 0, static_cast<double>(i + 1), 1});
  }
  return std::make_shared<SpriteAtlas>(std::move(image), std::move(frames));
}

SpriteControllerRef makeController(ClipTableRef clips, toolkit::TickSource& ticks, int frameCount) {
  return std::make_shared<SpriteController>(inMemoryAtlas(frameCount), std::move(clips), ticks);
}

}  // namespace app::testing
