/*
 * Checks the window manager client against the fake window manager: bounds in logical pixels,
 * window flags, state queries, centring on the display under the cursor, the start options applied
 * after the ready wait, reply validation, reply order and window events. The fixture keeps a
 * reference to the fake's single window so tests can set state before a call and inspect it after.
 * Calls settle through the companion harness, which also shares the fake screen used by centring.
 * valueOf reads a future's value and expectDone checks that a void future finished without error.
 */
#include "plugins/window_manager/client/window_manager_client.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plugins/common/fake/scripted_reply.h"
#include "plugins/window_manager/window_manager_protocol.h"
#include "tests/support/companion/companion_harness.h"
#include "toolkit/foundation/errors.h"
#include "toolkit/services/method_call_error.h"
#include "toolkit/services/missing_plugin_error.h"

namespace plugins::window_manager {
namespace {

using codec::EncodableMap;
using codec::EncodableValue;
using fake::ScriptedReply;
using toolkit::Offset;
using toolkit::Rect;
using toolkit::Size;

struct WindowManagerClientTest : ::testing::Test {
  testsupport::CompanionHarness harness;
  WindowManagerClient& client = WindowManagerClient::instance();
  FakeWindowManager::Window& window = harness.windowManager().window();

  template <typename T>
  T valueOf(const toolkit::Future<T>& future) {
    // A failed future is reported with its description so the failing case is named.
    auto settled = harness.settle(future);
    EXPECT_FALSE(settled.failed()) << settled.description();
    return *settled.value;
  }
  void expectDone(const toolkit::Future<void>& future) {
    auto settled = harness.settle(future);
    EXPECT_TRUE(settled.completed && !settled.failed()) << settled.description();
  }
};

TEST_F(WindowManagerClientTest, ReadsAndChangesTheWindowsBoundsInLogicalPixels) {
  // The fake window starts at (10, 10) with size 1280x720.
  EXPECT_EQ(valueOf(client.getBounds()), Rect::fromLTWH(10, 10, 1280, 720));
  expectDone(client.setSize({300, 300}));
  // A negative x is passed through unchanged, as the read-back below shows.
  expectDone(client.setPosition({-2000, 50}));
  EXPECT_EQ(valueOf(client.getPosition()), (Offset{-2000, 50}));
  EXPECT_EQ(valueOf(client.getSize()), (Size{300, 300}));
  expectDone(client.setBounds(Rect::fromLTWH(5, 6, 200, 100)));
  EXPECT_EQ(window.bounds, (FakeWindowManager::Area{5, 6, 200, 100}));
  expectDone(client.setMinimumSize({300, 300}));
  expectDone(client.setMaximumSize({300, 300}));
  EXPECT_EQ(window.minimumSize, (FakeWindowManager::Extent{300, 300}));
  EXPECT_EQ(window.maximumSize, (FakeWindowManager::Extent{300, 300}));
  const auto calls = harness.windowManager().channel().calls();
  ASSERT_GE(calls.size(), 3u);
  // Calls run getBounds, setSize, setPosition, so index 2 is the setPosition call, whose
  // integer-looking offset goes out as doubles.
  EXPECT_EQ(calls[2].arguments, EncodableValue(EncodableMap{{"x", -2000.0}, {"y", 50.0}}));
}

TEST_F(WindowManagerClientTest, EachFlagReachesTheWindow) {
  expectDone(client.ensureInitialized());
  // The second argument shows the window buttons while the title bar is hidden.
  expectDone(client.setTitleBarStyle(TitleBarStyle::hidden, true));
  expectDone(client.setAsFrameless());
  expectDone(client.setAlwaysOnTop(true));
  expectDone(client.setHasShadow(false));
  expectDone(client.setBackgroundColor(toolkit::Color(0x00000000)));
  expectDone(client.setSkipTaskbar(true));
  expectDone(client.setPreventClose(true));
  expectDone(client.startDragging());
  EXPECT_TRUE(window.initialized);
  EXPECT_TRUE(window.titleBarHidden);
  EXPECT_TRUE(window.windowButtonsVisible);
  EXPECT_TRUE(window.frameless);
  EXPECT_TRUE(window.alwaysOnTop);
  EXPECT_FALSE(window.hasShadow);
  EXPECT_EQ(window.background, (FakeWindowManager::Argb{0, 0, 0, 0}));
  EXPECT_TRUE(window.skipTaskbar);
  EXPECT_TRUE(window.preventClose);
  EXPECT_EQ(window.movesStarted, 1);
  // Made visible first so that hide() has something to change.
  window.visible = true;
  expectDone(client.hide());
  EXPECT_FALSE(window.visible);
}

TEST_F(WindowManagerClientTest, StateQueriesAndTheirUndoing) {
  // All three states start set so each query and each undoing call shows a change.
  window.fullScreen = window.maximized = window.minimized = true;
  EXPECT_TRUE(valueOf(client.isFullScreen()));
  EXPECT_TRUE(valueOf(client.isMaximized()));
  EXPECT_TRUE(valueOf(client.isMinimized()));
  expectDone(client.setFullScreen(false));
  expectDone(client.unmaximize());
  expectDone(client.restore());
  EXPECT_FALSE(valueOf(client.isFullScreen()));
  EXPECT_FALSE(valueOf(client.isMaximized()));
  EXPECT_FALSE(valueOf(client.isMinimized()));
}

TEST_F(WindowManagerClientTest, CentringUsesTheWorkAreaUnderTheCursor) {
  harness.screen().setDisplays(
      {plugins::screen::FakeScreen::Display::at("one", {0, 0}, {1920, 1080}),
       plugins::screen::FakeScreen::Display::at("two", {1920, 0}, {1920, 1080})});
  // The cursor lies on display two, which spans x 1920 to 3840.
  harness.screen().cursor = {2500, 300};
  expectDone(client.setSize({300, 300}));
  expectDone(client.center());
  // Display two's work area is 1920x1040 at (1920, 0), so a 300x300 window centres at x = 1920 +
  // (1920 - 300) / 2 = 1920 + 810 and y = (1040 - 300) / 2 = 370.
  EXPECT_EQ(valueOf(client.getPosition()), (Offset{1920 + 810, 370}));
}

TEST_F(WindowManagerClientTest, StartOptionsFollowTheReadyWaitInTheirOrder) {
  // Maximized but not full-screen or minimized, so of the three checks only isMaximized leads to
  // an undoing call.
  window.maximized = true;
  WindowOptions options;
  options.titleBarStyle = TitleBarStyle::hidden;
  options.size = Size{300, 300};
  options.backgroundColor = toolkit::Color(0x00000000);
  options.skipTaskbar = false;
  expectDone(client.waitUntilReadyToShow(options));
  // Only the options that were set are sent, after the ready wait; unmaximize comes before
  // setSize.
  EXPECT_EQ(harness.windowManager().channel().methods(),
            (std::vector<std::string>{"waitUntilReadyToShow", "setTitleBarStyle", "isFullScreen",
                                      "isMaximized", "unmaximize", "isMinimized", "setSize",
                                      "setBackgroundColor", "setSkipTaskbar"}));
  EXPECT_FALSE(window.maximized);
  // The size option changes the size and leaves the starting position at (10, 10).
  EXPECT_EQ(window.bounds, (FakeWindowManager::Area{10, 10, 300, 300}));
}

TEST_F(WindowManagerClientTest, AStartOptionThatFailsEndsTheWaitThere) {
  // With no reply given, isMaximized is refused, which should end the start sequence at that call.
  harness.windowManager().channel().fail("isMaximized");
  auto settled = harness.settle(client.waitUntilReadyToShow(WindowOptions{.size = Size{300, 300}}));
  EXPECT_TRUE(settled.failedWith<toolkit::MethodCallError>());
  EXPECT_EQ(harness.windowManager().channel().methods().back(), "isMaximized");
  // The width is untouched because setSize was never sent after the failure.
  EXPECT_EQ(window.bounds.width, 1280);
}

TEST_F(WindowManagerClientTest, RepliesOfTheWrongShapeFailTheCallAndNameTheProblem) {
  struct Case {
    const char* name;
    const char* method;
    EncodableValue reply;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"no map", "getBounds", EncodableValue(1.0), "WindowManager.getBounds: expected a map"},
      {"missing key", "getBounds", EncodableMap{{"x", 1.0}, {"y", 2.0}, {"width", 3.0}},
       "WindowManager.getBounds: missing \"height\""},
      {"text for a number", "getBounds",
       EncodableMap{{"x", "1"}, {"y", 2.0}, {"width", 3.0}, {"height", 4.0}},
       "WindowManager.getBounds: \"x\" is not a number"},
      {"not finite", "getBounds",
       EncodableMap{{"x", 1.0 / 0.0}, {"y", 2.0}, {"width", 3.0}, {"height", 4.0}},
       "WindowManager.getBounds: \"x\" is not a finite number"},
      {"no bool", "isFullScreen", EncodableValue(), "WindowManager.isFullScreen: expected a bool"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    harness.windowManager().channel().fail(c.method, ScriptedReply::success(c.reply));
    // The case's method picks the call, since the two have different value types.
    auto settled = std::string(c.method) == "getBounds"
                       ? harness.settle(client.getBounds()).error
                       : harness.settle(client.isFullScreen()).error;
    EXPECT_EQ(toolkit::describeError(settled), "FormatException: " + c.message);
  }
}

TEST_F(WindowManagerClientTest, IntegerNumbersInARepliedMapAreTakenAsReals) {
  // Integers of either width are widened to doubles, and keys the client does not read are
  // ignored.
  harness.windowManager().channel().fail(
      "getBounds", ScriptedReply::success(EncodableMap{{"x", std::int32_t{3}},
                                                       {"y", std::int64_t{4}},
                                                       {"width", 300.0},
                                                       {"height", std::int32_t{300}},
                                                       {"extra", "ignored"}}));
  EXPECT_EQ(valueOf(client.getBounds()), Rect::fromLTWH(3, 4, 300, 300));
}

TEST_F(WindowManagerClientTest, LateAnswersKeepTheirOrder) {
  // Holds every setPosition reply until releaseHeld.
  harness.windowManager().channel().holdReplies("setPosition");
  auto first = toolkit::testing::watch(client.setPosition({1, 1}));
  auto second = toolkit::testing::watch(client.setPosition({2, 2}));
  // Ten seconds pass without either answer, so held replies do not time out.
  harness.advance(toolkit::seconds(10));
  EXPECT_FALSE(first->completed);
  EXPECT_EQ(harness.windowManager().channel().heldCount(), 2u);
  harness.windowManager().channel().releaseHeld();
  harness.runUntilIdle();
  EXPECT_TRUE(first->completed && second->completed);
  // Both replies arrive in call order and x ends at 2, so the second call was applied last.
  EXPECT_EQ(window.bounds.x, 2);
}

TEST_F(WindowManagerClientTest, EventsReachTheListenersUntilTheirSubscriptionEnds) {
  std::vector<WindowEvent> events;
  toolkit::Subscription listening =
      client.addListener([&events](const WindowEvent& event) { events.push_back(event); });
  harness.windowManager().requestClose();
  harness.windowManager().moveByUser(40, 60);
  harness.runUntilIdle();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].kind, WindowEvent::Kind::closeRequested);
  EXPECT_EQ(events[1].kind, WindowEvent::Kind::moved);
  EXPECT_EQ(events[1].position, (Offset{40, 60}));
  // After cancel, the close request below reaches no listener.
  listening.cancel();
  harness.windowManager().requestClose();
  harness.runUntilIdle();
  EXPECT_EQ(events.size(), 2u);
}

TEST_F(WindowManagerClientTest, AMoveByRequestIsReportedAndAnUnchangedPositionIsNot) {
  std::vector<Offset> moves;
  const toolkit::Subscription listening = client.addListener([&moves](const WindowEvent& event) {
    if (event.kind == WindowEvent::Kind::moved) {
      moves.push_back(event.position);
    }
  });
  expectDone(client.setPosition({100, 200}));
  // The repeated position leaves the window where it was, so only the first call produces a moved
  // event.
  expectDone(client.setPosition({100, 200}));
  harness.runUntilIdle();
  EXPECT_EQ(moves, (std::vector<Offset>{{100, 200}}));
}

TEST_F(WindowManagerClientTest, BadEventsAreDroppedWithOneLogLineAndAnErrorAnswer) {
  int heard = 0;
  const toolkit::Subscription listening =
      client.addListener([&heard](const WindowEvent&) { ++heard; });
  auto& channel = harness.windowManager().channel();
  // A moved event missing "y" gets bad_args, an unknown event name gets notImplemented, and a raw
  // message the codec cannot read gets malformed_call.
  channel.sendEvent(protocol::kEventMoved, EncodableMap{{"x", 1.0}});
  channel.sendEvent("resized");
  channel.sendRawEvent({0xFF});
  harness.runUntilIdle();
  EXPECT_EQ(heard, 0);
  ASSERT_EQ(channel.eventReplies().size(), 3u);
  EXPECT_EQ(channel.eventReplies()[0].value->errorCode, "bad_args");
  EXPECT_EQ(channel.eventReplies()[1].value->kind, codec::MethodReply::Kind::notImplemented);
  EXPECT_EQ(channel.eventReplies()[2].value->errorCode, "malformed_call");
  EXPECT_TRUE(
      harness.logged("WindowManagerClient: dropped an event: WindowManager.moved: "
                     "missing \"y\""));
  EXPECT_TRUE(harness.logged("WindowManagerClient: dropped an unknown event \"resized\""));
  // Three lines, one per dropped event; the text of the raw message's line is not checked.
  EXPECT_EQ(harness.logLines().size(), 3u);
}

TEST_F(WindowManagerClientTest, RequestsToAMissingPlugInFailAsNotImplemented) {
  // A not-implemented reply on every call surfaces to the client as MissingPluginError.
  harness.windowManager().channel().failEveryCall(ScriptedReply::notImplemented());
  EXPECT_TRUE(harness.settle(client.hide()).failedWith<toolkit::MissingPluginError>());
}

}  // namespace
}  // namespace plugins::window_manager
