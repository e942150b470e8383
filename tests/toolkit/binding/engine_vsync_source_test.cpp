/*
 * Checks the EngineVsyncSource behind the binding's FrameScheduler. Frame requests become frames
 * at engine vsyncs, and requests made before the same vsync share one frame. Tickers see elapsed
 * times at the engine's rate, and the engine's vsync timing is used only when the table has it.
 * Within a frame, tickers run first, then microtasks, then persistent callbacks, then post-frame
 * callbacks.
 */
#include "toolkit/binding/engine_vsync_source.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/support/toolkit/headless_app_fixture.h"
#include "toolkit/scheduler/ticker.h"

namespace toolkit {
namespace {

using EngineVsyncSourceTest = testing::HeadlessAppTest;

TEST_F(EngineVsyncSourceTest, AFrameRequestYieldsOneFrameAtTheNextVsyncAndNoneWithoutOne) {
  std::vector<TimePoint> frames;
  auto& scheduler = binding.frameScheduler();
  engine.advance(milliseconds(100));
  // Without a request, the engine delivers no frames however much time passes.
  EXPECT_EQ(engine.framesDelivered(), 0);
  scheduler.scheduleFrameCallback([&](TimePoint t) { frames.push_back(t); });
  scheduler.scheduleFrameCallback([&](TimePoint t) { frames.push_back(t); });
  engine.advance(seconds(1));
  // Both callbacks receive the time of the first vsync after the earlier 100 ms advance.
  EXPECT_EQ(frames, (std::vector<TimePoint>{TimePoint(116667), TimePoint(116667)}));
  EXPECT_EQ(engine.framesDelivered(), 1) << "requests before a vsync share its frame";
  EXPECT_EQ(scheduler.lastFrameTime(), TimePoint(116667));
}

TEST_F(EngineVsyncSourceTest, TickersReportElapsedTimeAtTheEnginesVsyncRate) {
  std::vector<Duration> elapsed;
  FrameTicker ticker(binding.frameScheduler(), [&](Duration e) { elapsed.push_back(e); });
  ticker.start();
  engine.advance(milliseconds(50));
  // At the default rate, ticks come 16666 apart; after switching to 30 the spacing becomes 33333,
  // and a restarted ticker counts from 0 again.
  EXPECT_EQ(elapsed, (std::vector<Duration>{Duration(0), Duration(16666), Duration(33333)}));
  ticker.stop();
  engine.setFrameRate(30);
  ticker.start();
  elapsed.clear();
  engine.advance(milliseconds(100));
  EXPECT_EQ(elapsed, (std::vector<Duration>{Duration(0), Duration(33333), Duration(66666)}));
}

TEST_F(EngineVsyncSourceTest, TheEnginesTimingPacesTickersAndAnOlderEngineGivesFramesAtEveryVsync) {
  engine.setFrameRate(50);
  const std::optional<VsyncSchedule> schedule =
      EngineVsyncSource(*engine.api(), binding.loop()).vsyncSchedule();
  ASSERT_TRUE(schedule);
  EXPECT_EQ(schedule->rate(), 50.0);

  // A table of the first revision ends before `get_vsync_timing`.
  PimletEngineApi older = *engine.api();
  // Truncated here, the table makes the source report no schedule.
  older.struct_size = offsetof(PimletEngineApi, get_vsync_timing);
  EngineVsyncSource olderSource(older, binding.loop());
  EXPECT_FALSE(olderSource.vsyncSchedule());
  FrameScheduler scheduler(binding.loop(), olderSource);
  // The window lies at one far-off point, which the scheduler cannot aim at without a schedule.
  scheduler.scheduleFrameCallbackBetween(TimePoint(500'000), TimePoint(500'000), [](TimePoint) {});
  EXPECT_EQ(engine.frameRequestCount(), 1) << "with no timing to aim by, the next frame";
}

TEST_F(EngineVsyncSourceTest, AFrameRunsTickersThenMicrotasksThenPhasesThenPostFrameCallbacks) {
  std::vector<std::string> order;
  auto& scheduler = binding.frameScheduler();
  scheduler.addPersistentFrameCallback([&](TimePoint) { order.push_back("build-paint"); });
  FrameTicker ticker(scheduler, [&](Duration) {
    order.push_back("ticker");
    binding.loop().scheduleMicrotask([&] { order.push_back("microtask"); });
  });
  scheduler.addPostFrameCallback([&](TimePoint) {
    order.push_back("post-frame");
    binding.loop().scheduleMicrotask([&] { order.push_back("microtask after the frame"); });
  });
  ticker.start();
  engine.advance(milliseconds(17));
  // Microtasks queued by a ticker run before the build and paint callback, and those queued by a
  // post-frame callback run after it, all within the 17 ms advance.
  EXPECT_EQ(order, (std::vector<std::string>{"ticker", "microtask", "build-paint", "post-frame",
                                             "microtask after the frame"}));
}

}  // namespace
}  // namespace toolkit
