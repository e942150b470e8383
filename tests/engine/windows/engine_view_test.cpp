#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/engine/windows/support/test_host.h"

namespace testsupport {
namespace {

using Trace = std::vector<std::string>;

Trace linesStartingWith(const Trace& trace, const char* prefix) {
  Trace result;
  std::copy_if(trace.begin(), trace.end(), std::back_inserter(result),
               [&](const std::string& line) { return line.rfind(prefix, 0) == 0; });
  return result;
}

struct EngineViewTest : ::testing::Test {
  // Waits until the app has seen `count` lines that start with `prefix`, and gives them.
  Trace waitFor(const char* prefix, std::size_t count) {
    Trace lines;
    host.pumpUntil([&] {
      lines = linesStartingWith(host.trace(), prefix);
      return lines.size() >= count;
    });
    return lines;
  }

  TestHost host{TestHost::Options{}};
};

TEST_F(EngineViewTest, MetricsAreTheViewsClientSizeAndFollowTheWindow) {
  const std::optional<codec::MethodReply> metrics = host.control("metrics");
  ASSERT_TRUE(metrics);
  EXPECT_EQ(valueAt(metrics->value, "width"), codec::EncodableValue(std::int32_t{300}));
  EXPECT_EQ(valueAt(metrics->value, "height"), codec::EncodableValue(std::int32_t{300}));
  EXPECT_EQ(valueAt(metrics->value, "ratio"), codec::EncodableValue(1.0));

  SetWindowPos(host.window(), nullptr, 0, 0, 400, 200, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  // One change, none for the metrics the app found at its start.
  EXPECT_EQ(waitFor("metrics", 1), (Trace{"metrics 400x200 at 100%"}));
}

TEST_F(EngineViewTest, TheLifecycleFollowsTheTopLevelWindow) {
  ShowWindow(host.window(), SW_SHOWNOACTIVATE);
  waitFor("lifecycle", 1);
  ShowWindow(host.window(), SW_HIDE);
  waitFor("lifecycle", 2);
  ShowWindow(host.window(), SW_SHOWNOACTIVATE);
  waitFor("lifecycle", 3);
  ShowWindow(host.window(), SW_MINIMIZE);
  waitFor("lifecycle", 4);
  ShowWindow(host.window(), SW_RESTORE);
  // Resumed 0, paused 3; a state is reported once, when it changes.
  EXPECT_EQ(waitFor("lifecycle", 5),
            (Trace{"lifecycle 0", "lifecycle 3", "lifecycle 0", "lifecycle 3", "lifecycle 0"}));
}

TEST_F(EngineViewTest, TheLeftButtonIsOnePointerInLogicalPixelsWithTheMouseCaptured) {
  HWND view = host.viewWindow();
  ShowWindow(host.window(), SW_SHOWNOACTIVATE);
  SendMessageW(view, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
  SendMessageW(view, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(30, 60));
  EXPECT_EQ(GetCapture(), view);
  SendMessageW(view, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(40, 70));
  // Outside the view the captured mouse still reports to it, with negative positions.
  SendMessageW(view, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(-20, 70));
  SendMessageW(view, WM_LBUTTONUP, 0, MAKELPARAM(-20, 70));
  EXPECT_EQ(GetCapture(), nullptr);
  SendMessageW(view, WM_MOUSEMOVE, 0, MAKELPARAM(50, 50));
  EXPECT_EQ(waitFor("pointer", 4), (Trace{"pointer down 30,60", "pointer move 40,70",
                                          "pointer move -20,70", "pointer up -20,70"}));
}

TEST_F(EngineViewTest, ASystemMoveThatSwallowsTheReleaseEndsThePointerWithACancelAfterIt) {
  HWND view = host.viewWindow();
  ShowWindow(host.window(), SW_SHOWNOACTIVATE);
  SendMessageW(view, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(30, 60));
  // What a drag of the window does: the capture goes to the move loop, which runs between the
  // two messages and takes the release.
  ReleaseCapture();
  SendMessageW(host.window(), WM_ENTERSIZEMOVE, 0, 0);
  waitFor("pointer", 1);
  // Longer than the engine's poll of the button, which must leave a move loop alone.
  host.pumpFor(std::chrono::milliseconds(250));
  EXPECT_EQ(linesStartingWith(host.trace(), "pointer"), (Trace{"pointer down 30,60"}))
      << "no cancel while the window is still being moved";
  SendMessageW(host.window(), WM_EXITSIZEMOVE, 0, 0);
  SendMessageW(view, WM_LBUTTONUP, 0, MAKELPARAM(31, 61));
  EXPECT_EQ(waitFor("pointer", 2), (Trace{"pointer down 30,60", "pointer cancel 30,60"}));
}

TEST_F(EngineViewTest, ACaptureLostWithoutAMoveLoopEndsThePointerOnceTheButtonIsUp) {
  HWND view = host.viewWindow();
  ShowWindow(host.window(), SW_SHOWNOACTIVATE);
  SendMessageW(view, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
  ReleaseCapture();
  // The physical button is up: the engine's poll ends the sequence.
  EXPECT_EQ(waitFor("pointer", 2), (Trace{"pointer down 10,10", "pointer cancel 10,10"}));
}

}  // namespace
}  // namespace testsupport
