/*
 * Registers the window-manager plug-in on a test host whose window has the overlapped style. The
 * tests send requests through PluginChannelTest and read their effect straight from the window
 * with Win32 calls: bounds, styles, tracking limits, show states and taskbar presence. Events the
 * plug-in sends, such as moves and close requests, are read from host.appEvents(). A global probe
 * and a thread timer let one test act from inside the system's move loop that startDragging
 * enters. Refused requests are checked to leave the window as it was.
 */
#include "plugins/window_manager/windows/window_manager_plugin.h"

#include <windows.h>

#include <gtest/gtest.h>
#include <objbase.h>

#include <cmath>
#include <limits>
#include <string>

#include "plugins/window_manager/window_manager_protocol.h"
#include "tests/plugins/windows/support/plugin_channel_test.h"

namespace testsupport {
namespace {

namespace protocol = plugins::window_manager::protocol;
using codec::EncodableValue;
using codec::MethodReply;

// The overlapped style gives the window a caption, system menu and sizing frame, which the
// title-bar and frameless tests strip and check.
TestHost::Options hostOptions() {
  TestHost::Options options;
  options.style = WS_OVERLAPPEDWINDOW;
  return options;
}

// Every test starts with the plug-in attached and the window at the host's initial bounds: 300 by
// 300 at 100,100, as the first test reads.
struct WindowManagerPluginTest : PluginChannelTest {
  WindowManagerPluginTest() : PluginChannelTest(hostOptions(), protocol::kChannel) {
    WindowManagerPluginRegisterWithRegistrar(
        PimletEngineGetPluginRegistrar(host.engine(), "WindowManagerPlugin"));
  }
  // GetWindowRect gives the whole frame in screen coordinates, so a width is right minus left; if
  // the call fails, the zeroed rect is returned.
  RECT bounds() const {
    RECT rect{};
    GetWindowRect(host.window(), &rect);
    return rect;
  }
  LONG_PTR style() const { return GetWindowLongPtrW(host.window(), GWL_STYLE); }
  LONG_PTR extendedStyle() const { return GetWindowLongPtrW(host.window(), GWL_EXSTYLE); }
  // Assumes each event is a map holding a string under the method key.
  std::vector<std::string> eventMethods() {
    std::vector<std::string> methods;
    for (const EncodableValue& event : host.appEvents()) {
      methods.push_back(*valueAt(event, "method")->asString());
    }
    return methods;
  }
};

// The map has the same four keys getBounds returns, so replies compare equal to it directly.
EncodableValue rectangle(double x, double y, double width, double height) {
  return map({{protocol::kX, x},
              {protocol::kY, y},
              {protocol::kWidth, width},
              {protocol::kHeight, height}});
}

TEST_F(WindowManagerPluginTest, BoundsAreReadAndSetInLogicalPixelsAndAMoveIsReportedOnce) {
  const MethodReply read = call(protocol::kGetBounds);
  ASSERT_EQ(read.kind, MethodReply::Kind::success);
  // The reply has to equal the host's initial window: 300 by 300 at 100,100.
  EXPECT_EQ(read.value, rectangle(100, 100, 300, 300));

  expectSuccess(protocol::kSetBounds, rectangle(50, 60, 320, 240));
  EXPECT_EQ(bounds().left, 50);
  EXPECT_EQ(bounds().top, 60);
  EXPECT_EQ(bounds().right - bounds().left, 320);
  EXPECT_EQ(bounds().bottom - bounds().top, 240);
  // Integer and double arguments are both accepted for coordinates, and a negative x may place the
  // window past the screen's left edge.
  expectSuccess(protocol::kSetPosition, map({{protocol::kX, -40.0}, {protocol::kY, 7}}));
  EXPECT_EQ(bounds().left, -40);
  EXPECT_EQ(bounds().right - bounds().left, 320);
  // setSize leaves the left edge at -40 from the previous move.
  expectSuccess(protocol::kSetSize, map({{protocol::kWidth, 310}, {protocol::kHeight, 305.0}}));
  EXPECT_EQ(bounds().left, -40);
  EXPECT_EQ(bounds().bottom - bounds().top, 305);

  // Move events are asynchronous, so the host is pumped for two before the count is checked to be
  // exactly two.
  ASSERT_TRUE(host.pumpUntil([&] { return host.appEvents().size() >= 2; }));
  const codec::EncodableList events = host.appEvents();
  ASSERT_EQ(events.size(), 2u) << "one per request that moved the window, none for the resize";
  // Positions come back as doubles even where the request sent 7 as an integer.
  EXPECT_EQ(valueAt(events[0], "arguments"), map({{protocol::kX, 50.0}, {protocol::kY, 60.0}}));
  EXPECT_EQ(valueAt(events[1], "arguments"), map({{protocol::kX, -40.0}, {protocol::kY, 7.0}}));
}

TEST_F(WindowManagerPluginTest, AbsurdOrMistypedBoundsAreRefusedAndChangeNothing) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double infinity = std::numeric_limits<double>::infinity();
  const RECT before = bounds();
  // Each case breaks one rule: non-finite coordinates, a negative width, a height of 1e9, a string
  // for a number, a missing y, a list instead of a map, no arguments, negative or NaN size limits,
  // an integer for a boolean, alpha 256 outside a byte, and an unknown title-bar style.
  const struct {
    const char* method;
    EncodableValue arguments;
  } cases[] = {
      {protocol::kSetBounds, rectangle(nan, 0, 300, 300)},
      {protocol::kSetBounds, rectangle(0, 0, -1, 300)},
      {protocol::kSetBounds, rectangle(0, 0, 300, 1e9)},
      {protocol::kSetBounds, rectangle(infinity, 0, 300, 300)},
      {protocol::kSetPosition, map({{protocol::kX, "10"}, {protocol::kY, 0}})},
      {protocol::kSetPosition, map({{protocol::kX, 10}})},
      {protocol::kSetPosition, EncodableValue(codec::EncodableList{EncodableValue(1)})},
      {protocol::kSetSize, EncodableValue()},
      {protocol::kSetMinimumSize, map({{protocol::kWidth, -5}, {protocol::kHeight, 5}})},
      {protocol::kSetMaximumSize, map({{protocol::kWidth, nan}, {protocol::kHeight, 5}})},
      {protocol::kSetAlwaysOnTop, map({{protocol::kIsAlwaysOnTop, 1}})},
      {protocol::kSetBackgroundColor, map({{protocol::kAlpha, 256},
                                           {protocol::kRed, 0},
                                           {protocol::kGreen, 0},
                                           {protocol::kBlue, 0}})},
      {protocol::kSetTitleBarStyle,
       map({{protocol::kTitleBarStyle, "floating"}, {protocol::kWindowButtonVisibility, true}})},
  };
  for (const auto& c : cases) {
    const MethodReply reply = call(c.method, c.arguments);
    EXPECT_EQ(reply.kind, MethodReply::Kind::error) << c.method;
    EXPECT_EQ(reply.errorCode, protocol::kErrorBadArguments) << c.method;
    // The error message must contain the refused method's name; only a substring match is checked.
    EXPECT_NE(reply.errorMessage.value_or("").find(c.method), std::string::npos)
        << reply.errorMessage.value_or("");
  }
  // No refused call may have moved or resized the window, and the refused always-on-top request
  // must not have set WS_EX_TOPMOST.
  const RECT after = bounds();
  EXPECT_TRUE(EqualRect(&before, &after));
  EXPECT_EQ(extendedStyle() & WS_EX_TOPMOST, 0);

  const std::optional<MethodReply> garbage =
      host.sendRawFromApp(protocol::kChannel, {0x07, 0x80, 0x80});
  ASSERT_TRUE(garbage);
  EXPECT_EQ(garbage->errorCode, protocol::kErrorBadArguments);
  // A near-miss method name gets not-implemented, not an error.
  EXPECT_EQ(call("getbounds").kind, MethodReply::Kind::notImplemented);
}

TEST_F(WindowManagerPluginTest, SizeLimitsHoldForEverySizeAndReachTheSystemsTracking) {
  // With minimum and maximum both 300 by 300, every size is pinned to one value.
  expectSuccess(protocol::kSetMinimumSize,
                map({{protocol::kWidth, 300}, {protocol::kHeight, 300}}));
  expectSuccess(protocol::kSetMaximumSize,
                map({{protocol::kWidth, 300}, {protocol::kHeight, 300}}));
  MINMAXINFO limits{};
  // Sending WM_GETMINMAXINFO directly shows whether the plug-in fills the system's tracking
  // limits, which govern resizing by the user.
  SendMessageW(host.window(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
  EXPECT_EQ(limits.ptMinTrackSize.x, 300);
  EXPECT_EQ(limits.ptMaxTrackSize.y, 300);
  // A programmatic request for 500 by 200 still ends at 300 by 300, so the limits also hold
  // outside drags.
  SetWindowPos(host.window(), nullptr, 0, 0, 500, 200, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  EXPECT_EQ(bounds().right - bounds().left, 300);
  EXPECT_EQ(bounds().bottom - bounds().top, 300);
  // The new maximum is narrower than the minimum and taller than the window.
  expectSuccess(protocol::kSetMaximumSize,
                map({{protocol::kWidth, 200}, {protocol::kHeight, 400}}));
  EXPECT_EQ(bounds().right - bounds().left, 300) << "the minimum wins";
}

TEST_F(WindowManagerPluginTest, StylesFollowTheRequests) {
  expectSuccess(protocol::kSetTitleBarStyle,
                map({{protocol::kTitleBarStyle, protocol::kTitleBarStyleHidden},
                     {protocol::kWindowButtonVisibility, true}}));
  // WS_CAPTION combines two bits, border and title; a hidden title bar clears at least one, hence
  // the not-equal check on the whole mask.
  EXPECT_NE(style() & WS_CAPTION, WS_CAPTION);
  expectSuccess(protocol::kSetTitleBarStyle,
                map({{protocol::kTitleBarStyle, protocol::kTitleBarStyleNormal},
                     {protocol::kWindowButtonVisibility, true}}));
  EXPECT_EQ(style() & WS_CAPTION, WS_CAPTION);
  EXPECT_NE(style() & WS_SYSMENU, 0);

  // Frameless switches to a popup style with neither caption nor sizing frame.
  expectSuccess(protocol::kSetAsFrameless);
  EXPECT_NE(style() & WS_POPUP, 0);
  EXPECT_EQ(style() & (WS_CAPTION | WS_THICKFRAME), 0);
  RECT client;
  GetClientRect(host.window(), &client);
  // GetClientRect's left is 0, so right is the client width. It must equal the outer width,
  // meaning no frame is left.
  EXPECT_EQ(client.right, bounds().right - bounds().left) << "the client area is the window";

  expectSuccess(protocol::kSetAlwaysOnTop, map({{protocol::kIsAlwaysOnTop, true}}));
  EXPECT_NE(extendedStyle() & WS_EX_TOPMOST, 0);
  expectSuccess(protocol::kSetAlwaysOnTop, map({{protocol::kIsAlwaysOnTop, false}}));
  EXPECT_EQ(extendedStyle() & WS_EX_TOPMOST, 0);

  expectSuccess(protocol::kSetSkipTaskbar, map({{protocol::kIsSkipTaskbar, true}}));
  EXPECT_NE(extendedStyle() & WS_EX_TOOLWINDOW, 0);
  expectSuccess(protocol::kSetSkipTaskbar, map({{protocol::kIsSkipTaskbar, false}}));
  EXPECT_EQ(extendedStyle() & WS_EX_TOOLWINDOW, 0);

  // No window bit is checked for the shadow; only the request's success is.
  expectSuccess(protocol::kSetHasShadow, map({{protocol::kHasShadow, false}}));

  // A fully transparent background makes the engine present with per-pixel alpha.
  const EncodableValue transparent = map(
      {{protocol::kAlpha, 0}, {protocol::kRed, 0}, {protocol::kGreen, 0}, {protocol::kBlue, 0}});
  expectSuccess(protocol::kSetBackgroundColor, transparent);
  EXPECT_NE(extendedStyle() & WS_EX_LAYERED, 0);
  // An opaque colour takes the layered style away again.
  expectSuccess(protocol::kSetBackgroundColor, map({{protocol::kAlpha, 255},
                                                    {protocol::kRed, 10},
                                                    {protocol::kGreen, 20},
                                                    {protocol::kBlue, 30}}));
  EXPECT_EQ(extendedStyle() & WS_EX_LAYERED, 0);
}

// The shell takes a hidden window's button from its style when the window is shown; the taskbar
// list, a library of the shell with the common controls behind it, is not loaded for it.
TEST_F(WindowManagerPluginTest, AHiddenWindowLeavesTheTaskbarByItsStyleAlone) {
  // COM as the program sets it up, so that only the window's state keeps the list out.
  struct Apartment {
    // The result is kept so the destructor uninitialises only after a successful CoInitializeEx.
    Apartment() : result(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}
    ~Apartment() {
      if (SUCCEEDED(result)) {
        CoUninitialize();
      }
    }
    HRESULT result;
  } apartment;
  ASSERT_TRUE(SUCCEEDED(apartment.result));
  // The host's window starts hidden, so both switches below happen on a window that is not shown.
  ASSERT_FALSE(IsWindowVisible(host.window()));
  // Switching off and then on runs both paths of the request while the window stays hidden.
  expectSuccess(protocol::kSetSkipTaskbar, map({{protocol::kIsSkipTaskbar, false}}));
  expectSuccess(protocol::kSetSkipTaskbar, map({{protocol::kIsSkipTaskbar, true}}));
  EXPECT_NE(extendedStyle() & WS_EX_TOOLWINDOW, 0);
  EXPECT_EQ(extendedStyle() & WS_EX_APPWINDOW, 0);
  // GetModuleHandleW finds only modules already loaded, so null shows the library never entered
  // the process.
  EXPECT_EQ(GetModuleHandleW(L"explorerframe.dll"), nullptr);
}

TEST_F(WindowManagerPluginTest, WindowStatesAreReadAndUndone) {
  // SW_SHOWNOACTIVATE shows the window without taking focus away.
  ShowWindow(host.window(), SW_SHOWNOACTIVATE);
  EXPECT_EQ(call(protocol::kIsFullScreen).value, EncodableValue(false));
  EXPECT_EQ(call(protocol::kIsMaximized).value, EncodableValue(false));
  EXPECT_EQ(call(protocol::kIsMinimized).value, EncodableValue(false));

  expectSuccess(protocol::kSetFullScreen, map({{protocol::kIsFullScreen, true}}));
  EXPECT_EQ(call(protocol::kIsFullScreen).value, EncodableValue(true));
  // Full screen must span the primary screen's width.
  EXPECT_EQ(bounds().right - bounds().left, GetSystemMetrics(SM_CXSCREEN));
  expectSuccess(protocol::kSetFullScreen, map({{protocol::kIsFullScreen, false}}));
  // Leaving full screen brings back the bounds from before it: 100,100, 300 wide.
  EXPECT_EQ(bounds().left, 100);
  EXPECT_EQ(bounds().right - bounds().left, 300);

  // The window system may take its time over a state change (Wine asks the X server).
  auto settle = [&](auto done) { host.pumpUntil(done, std::chrono::seconds(3)); };
  ShowWindow(host.window(), SW_MAXIMIZE);
  settle([&] { return IsZoomed(host.window()) != FALSE; });
  // If the window never reaches the maximised state, the reply is compared with whatever IsZoomed
  // says rather than failing.
  EXPECT_EQ(call(protocol::kIsMaximized).value, EncodableValue(IsZoomed(host.window()) != FALSE));
  expectSuccess(protocol::kUnmaximize);
  settle([&] { return !IsZoomed(host.window()); });
  EXPECT_FALSE(IsZoomed(host.window()));
  ShowWindow(host.window(), SW_MINIMIZE);
  settle([&] { return IsIconic(host.window()) != FALSE; });
  // Unlike maximising, minimising must have taken effect within the wait.
  EXPECT_EQ(call(protocol::kIsMinimized).value, EncodableValue(true));
  expectSuccess(protocol::kRestore);
  settle([&] { return !IsIconic(host.window()); });
  EXPECT_FALSE(IsIconic(host.window()));

  expectSuccess(protocol::kHide);
  EXPECT_FALSE(IsWindowVisible(host.window()));
}

TEST_F(WindowManagerPluginTest, CentringUsesTheWorkAreaOfTheDisplayUnderTheCursor) {
  // A cursor at 5,5 lies on the display holding the screen origin, whose work area SPI_GETWORKAREA
  // reports.
  SetCursorPos(5, 5);
  expectSuccess(protocol::kCenter);
  RECT work;
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  // For example, with a work area from 0 to 1920 and a window 300 wide, left = 0 + (1920 - 300) /
  // 2 = 810, using integer division.
  EXPECT_EQ(bounds().left, work.left + (work.right - work.left - 300) / 2);
  EXPECT_EQ(bounds().top, work.top + (work.bottom - work.top - 300) / 2);
}

// Inside the system's move loop: asks the app for its trace through the engine and, once the
// answer has come back, ends the move as a key would. Only the loop's own dispatching can carry
// the round trip.
struct MoveLoopProbe {
  // The host's messenger, used to send the probe's call through the engine.
  PimletMessenger* messenger = nullptr;
  HWND window = nullptr;
  // Set on the first tick, so the call is sent only once.
  bool asked = false;
  // Set by the reply callback, which runs only while some loop dispatches messages.
  bool answered = false;
  // Copied from answered when the probe ends the move: true only if the reply had arrived by then.
  bool answeredInsideTheLoop = false;
  // Counts timer ticks. Past 100 ticks, about 2 s at the 20 ms period, the probe ends the move
  // even without an answer.
  int ticks = 0;
};
// Global because the timer callback is a plain function with no pointer back to the test.
MoveLoopProbe probe;

void CALLBACK probeTheMoveLoop(HWND, UINT, UINT_PTR timer, DWORD) {
  ++probe.ticks;
  if (!probe.asked) {
    probe.asked = true;
    // The call is encoded by hand and sent on the test control channel, so its reply has to travel
    // back through the engine.
    const codec::Bytes call = codec::encodeMethodCall({"trace", EncodableValue()});
    PimletMessengerSend(
        probe.messenger, "test/control", call.data(), call.size(),
        [](void*, const uint8_t*, size_t) noexcept { probe.answered = true; }, nullptr);
    return;
  }
  if (probe.answered || probe.ticks > 100) {
    probe.answeredInsideTheLoop = probe.answered;
    KillTimer(nullptr, timer);
    // The timer is killed first, so the key that ends the move is posted only once.
    PostMessageW(probe.window, WM_KEYDOWN, VK_RETURN, 0);
  }
}

TEST_F(WindowManagerPluginTest, ADragRunsTheSystemsMoveLoopAndTheAppRunsInsideIt) {
  ShowWindow(host.window(), SW_SHOWNOACTIVATE);
  // Points the global probe at this test's host and window; every flag and the tick count start
  // from zero.
  probe = MoveLoopProbe{host.messenger(), host.window()};
  // A timer with no window is thread-wide, so it keeps firing while the move loop does the
  // dispatching.
  SetTimer(nullptr, 0, 20, &probeTheMoveLoop);
  // The reply comes while the window is moved; the loop itself starts from the host's loop.
  expectSuccess(protocol::kStartDragging);
  // The probe's own 100-tick limit bounds the wait, so a reply that never comes still ends it.
  ASSERT_TRUE(host.pumpUntil([&] { return probe.answeredInsideTheLoop || probe.ticks > 100; }));
  EXPECT_TRUE(probe.answeredInsideTheLoop);
}

TEST_F(WindowManagerPluginTest, APreventedCloseOnlyTellsTheApp) {
  expectSuccess(protocol::kSetPreventClose, map({{protocol::kIsPreventClose, true}}));
  // SendMessageW delivers WM_CLOSE synchronously; with prevent-close on, the window must still
  // exist afterwards.
  SendMessageW(host.window(), WM_CLOSE, 0, 0);
  EXPECT_TRUE(IsWindow(host.window()));
  ASSERT_TRUE(host.pumpUntil([&] { return !host.appEvents().empty(); }));
  // The app must receive exactly one event, the close request.
  EXPECT_EQ(eventMethods(), (std::vector<std::string>{protocol::kEventCloseRequested}));
}

}  // namespace
}  // namespace testsupport
