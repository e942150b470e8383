#include "engine/common/engine_core.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/headless/virtual_clock.h"

namespace engine {
namespace {

// An engine with nothing behind its hooks; the test runs its frames by hand.
class EngineCoreDouble final : public EngineCore {
 public:
  explicit EngineCoreDouble(const MonotonicClock& clock) : EngineCore(clock) {}

 private:
  PimletResult showFrame(const void*, int32_t, int32_t, int32_t) override {
    return PIMLET_RESULT_OK;
  }
  void readWallClock(std::int64_t* utcMs, std::int64_t* localOffsetMs) const override {
    *utcMs = 0;
    *localOffsetMs = 0;
  }
  std::optional<Bytes> readAsset(const std::string&) const override { return std::nullopt; }
  const std::string& programFolder() const override { return _folder; }
  const std::string& applicationDataFolder() const override { return _folder; }
  void writeLog(std::string_view) override {}
  void endProcess(std::int32_t) override {}

  std::string _folder;
};

// Asks for the next frame from inside each frame, as an animation does.
struct AnimatingApp {
  const PimletEngineApi* api = nullptr;
  std::vector<std::int64_t> frameTimes;

  void start(const PimletEngineApi* table) {
    api = table;
    PimletAppCallbacks callbacks{};
    callbacks.struct_size = sizeof(callbacks);
    callbacks.user_data = this;
    callbacks.on_frame = [](void* self, int64_t frameTimeUs) noexcept {
      auto* app = static_cast<AnimatingApp*>(self);
      app->frameTimes.push_back(frameTimeUs);
      app->api->request_frame(app->api->engine);
    };
    api->set_app_callbacks(api->engine, &callbacks);
    api->request_frame(api->engine);
  }
};

TEST(EngineCoreFrames, AFrameRunBeforeItsVsyncIsFollowedByTheNextVsyncNotTheSameOne) {
  VirtualClock clock;
  EngineCoreDouble engine(clock);
  engine.setVsync(VsyncSchedule(50.0, TimePoint(0)));
  AnimatingApp app;
  app.start(engine.api());
  ASSERT_EQ(engine.pendingFrame(), TimePoint(20'000));

  // Run 5 ms early, each time, the way a loop whose timers cannot wait less than a few ms does.
  for (int i = 0; i < 3; ++i) {
    const TimePoint due = *engine.pendingFrame();
    clock.advanceTo(due - Duration(5'000));
    engine.deliverFrame(due);
  }
  EXPECT_EQ(app.frameTimes, (std::vector<std::int64_t>{20'000, 40'000, 60'000}));
  EXPECT_EQ(engine.pendingFrame(), TimePoint(80'000));

  // A new schedule does not take the request back to a moment before the last frame either.
  engine.setVsync(VsyncSchedule(50.0, TimePoint(10'000)));
  EXPECT_EQ(engine.pendingFrame(), TimePoint(70'000));
}

}  // namespace
}  // namespace engine
