// How much one virtual second of animation costs: many sprite controllers stepping their clips
// on 60 Hz frames of the virtual loop, with a listener per controller as a view would have.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "app/core/animations/sprite_controller.h"
#include "toolkit/scheduler/frame_scheduler.h"
#include "toolkit/scheduler/ticker.h"
#include "toolkit/scheduler/virtual_time_loop.h"

namespace {

// Two clips shared by every controller; "walk" has only its middle span, six frames, while "idle"
// has all three spans, so the benchmark steps both shapes.
app::ClipTableRef benchmarkClips() {
  auto clips = std::make_shared<app::ClipTable>();
  clips->set("walk", app::SpriteClip{nullptr, app::makeSpan({0, 1, 2, 3, 4, 5}, {4, 4, 4, 4, 4, 4}),
                                     nullptr});
  clips->set("idle",
             app::SpriteClip{app::makeSpan({6, 7}, {3, 3}), app::makeSpan({8, 9, 10}, {1, 2, 9}),
                             app::makeSpan({11}, {5})});
  return clips;
}

std::shared_ptr<app::SpriteAtlas> benchmarkAtlas() {
  // A 12 × 1 image cut into twelve 1-pixel frames, one for each frame index 0 to 11 used by the
  // clips.
  auto image = std::make_shared<const toolkit::Image>(12, 1, std::vector<std::uint32_t>(12));
  std::vector<toolkit::Rect> frames;
  for (int i = 0; i < 12; ++i) {
    frames.push_back(toolkit::Rect{static_cast<double>(i), 0, static_cast<double>(i + 1), 1});
  }
  return std::make_shared<app::SpriteAtlas>(std::move(image), std::move(frames));
}

void BM_AnimatorsStepOneVirtualSecond(benchmark::State& state) {
  // The number of controllers: 1, 16 or 256.
  const int count = static_cast<int>(state.range(0));
  toolkit::VirtualTimeLoop loop;
  toolkit::FrameScheduler scheduler(loop, loop);
  toolkit::SchedulerTickSource ticks(scheduler);
  const auto clips = benchmarkClips();
  std::vector<std::shared_ptr<app::SpriteController>> controllers;
  long long frameChanges = 0;
  std::vector<toolkit::Subscription> counting;
  for (int i = 0; i < count; ++i) {
    auto controller = std::make_shared<app::SpriteController>(benchmarkAtlas(), clips, ticks);
    // Each listener adds to one shared counter; the subscriptions stay in `counting` for the whole
    // run, next to their controllers.
    counting.push_back(controller->addListener([&frameChanges] { ++frameChanges; }));
    // Even-indexed controllers walk and odd ones idle, so both clips run at each count above 1.
    controller->play(i % 2 == 0 ? "walk" : "idle");
    controllers.push_back(std::move(controller));
  }
  for (auto _ : state) {
    // Each iteration is one virtual second, stepped on the scheduler's frames, measuring the
    // stepping alone.
    loop.advance(toolkit::seconds(1));
  }
  // One iteration is one virtual second, so 1200 changes over 10 iterations report 120 per second.
  state.counters["frame_changes_per_second"] = benchmark::Counter(
      static_cast<double>(frameChanges) / static_cast<double>(state.iterations()));
  // Items are controller-seconds: 256 controllers over 10 iterations count 2560.
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_AnimatorsStepOneVirtualSecond)->Arg(1)->Arg(16)->Arg(256);

}  // namespace
