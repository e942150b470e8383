/*
 * Runs the ticker app, which counts its frames, and queries it through method calls on its
 * test/ticker channel. For a hide and then a minimise, the tick count must stop while the
 * lifecycle reads paused (3), while the app's own timer still fires. Frames must resume after the
 * window comes back and the lifecycle reads resumed (0).
 */
#include <gtest/gtest.h>

#include "tests/engine/windows/support/test_host.h"

namespace testsupport {
namespace {

// The toolkit's app under the engine: a ticker that runs whenever the toolkit lets it.
struct HiddenWindowTest : ::testing::Test {
  std::int32_t ticks() {
    const std::optional<codec::MethodReply> reply = host.call("test/ticker", "ticks");
    // -1 stands for no reply. No wait below accepts it, so pumpUntil keeps trying.
    return reply ? *reply->value.getIf<std::int32_t>() : -1;
  }
  std::optional<std::int32_t> lifecycle() {
    const std::optional<codec::MethodReply> reply = host.call("test/ticker", "lifecycle");
    // A null value means no lifecycle state has been reported yet. It becomes nullopt, which
    // equals neither 0 nor 3.
    if (!reply || reply->value.isNull()) {
      return std::nullopt;
    }
    return *reply->value.getIf<std::int32_t>();
  }
  // Waits on a timer of the app itself.
  bool appWait(double milliseconds) {
    return host.call("test/ticker", "wait", codec::EncodableValue(milliseconds)).has_value();
  }

  TestHost host{TestHost::Options{L"ticker_app.so"}};
};

TEST_F(HiddenWindowTest, AHiddenOrMinimisedWindowGetsNoFramesButTheAppsTimersRun) {
  ASSERT_NE(host.engine(), nullptr);
  ShowWindow(host.window(), SW_SHOWNOACTIVATE);
  ASSERT_TRUE(host.pumpUntil([&] { return ticks() >= 3; }));

  for (int hide : {SW_HIDE, SW_MINIMIZE}) {
    ShowWindow(host.window(), hide);
    ASSERT_TRUE(host.pumpUntil([&] { return lifecycle() == 3; })) << "paused";
    const std::int32_t before = ticks();
    // A dozen vsyncs' worth.
    ASSERT_TRUE(appWait(200));
    EXPECT_EQ(ticks(), before) << "no frames while hidden";

    // SW_RESTORE undoes the minimise, and the following show makes the window visible again after
    // the hide as well.
    ShowWindow(host.window(), SW_RESTORE);
    ShowWindow(host.window(), SW_SHOWNOACTIVATE);
    ASSERT_TRUE(host.pumpUntil([&] { return lifecycle() == 0; })) << "resumed";
    ASSERT_TRUE(host.pumpUntil([&] { return ticks() >= before + 3; })) << "frames again";
  }
}

}  // namespace
}  // namespace testsupport
