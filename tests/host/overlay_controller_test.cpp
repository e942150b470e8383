/*
 * Tests OverlayController through the engine double. The fixture builds a 300 by 300
 * DoubleEngineView, binds the controller's channel to its messenger, subclasses its view window
 * and attaches to its presentation; SetUp then resets the journal, so each test sees only its own
 * calls. Tests talk to the controller the way the app does: Call encodes a method call with the
 * standard codec, delivers it on the controller's channel and decodes the reply. They cover how
 * the interactive rectangle maps client pixels, hit tests on the top-level and view windows with
 * click-through on and off, argument checks, extreme values, undoing of the subclassing, alpha
 * floor regions and showInactive.
 */
#include "host/overlay_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "codec/standard_codec.h"
#include "tests/host/engine_double/engine_double.h"
#include "tests/host/support/double_engine_view.h"
#include "tests/host/support/test_window.h"

namespace host {
namespace {

using codec::EncodableList;
using codec::EncodableMap;
using codec::EncodableValue;
using codec::MethodReply;
using host_testing::DoubleEngineView;
using host_testing::HitTestParameter;
using host_testing::TestWindow;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Values are put in unchanged, so a test can pass text, booleans or null where numbers belong.
EncodableMap RectArguments(EncodableValue left, EncodableValue top, EncodableValue width,
                           EncodableValue height) {
  return EncodableMap{{"left", left}, {"top", top}, {"width", width}, {"height", height}};
}

bool InputTransparent(HWND window) {
  return (GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_TRANSPARENT) != 0;
}

int CountOf(const std::vector<UINT>& messages, UINT message) {
  return static_cast<int>(std::count(messages.begin(), messages.end(), message));
}

class OverlayControllerTest : public testing::Test {
 protected:
  OverlayControllerTest() : view(std::make_unique<DoubleEngineView>(300, 300)) {
    overlay.BindChannel(view->Messenger());
    overlay.AttachToView(view->ViewWindow());
    overlay.AttachToPresentation(view->View());
  }
  // Reset runs after the constructor, so the journal starts without the calls made to build the
  // view; Reset destroys nothing, so the view stays live. Resetting again in TearDown keeps
  // scripted behaviour from carrying over into the next test.
  void SetUp() override { engine_double::Reset(); }
  void TearDown() override { engine_double::Reset(); }

  // Delivery must be answered during the call. When no reply comes, or the reply cannot be
  // decoded, the helper records a failure and returns notImplemented, so the test goes on with a
  // kind that never equals success.
  MethodReply Call(const std::string& method, EncodableValue arguments = {}) {
    const auto reply = engine_double::Deliver(
        OverlayController::kChannelName, codec::encodeMethodCall({method, std::move(arguments)}));
    if (!reply) {
      ADD_FAILURE() << method << " got no reply";
      return MethodReply::notImplemented();
    }
    const codec::Decoded<MethodReply> decoded = codec::decodeReply(*reply);
    if (!decoded.ok()) {
      ADD_FAILURE() << decoded.error;
      return MethodReply::notImplemented();
    }
    return *decoded.value;
  }

  // An ASSERT in a helper ends only the helper, so a refused rectangle is reported but the calling
  // test keeps running.
  void SetRect(double left, double top, double width, double height) {
    ASSERT_EQ(Call("setInteractiveRect", RectArguments(left, top, width, height)).kind,
              MethodReply::Kind::success);
  }

  // Declared before overlay, so members are destroyed in reverse order: the controller is
  // destroyed first and undoes its subclassing while the view window still exists.
  std::unique_ptr<DoubleEngineView> view;
  OverlayController overlay;
};

struct PointCase {
  POINT point;
  bool interactive;
};

struct ClientSizeCase {
  int size;
  std::vector<PointCase> points;
};

// The rectangle (101, 153, 98, 147) has its right edge at 199 (exclusive) and its bottom edge at
// 300. The expectations agree with scaling each client coordinate by 300 over the client size. At
// 450 px, x 151 scales to about 100.67 (outside) and x 152 to about 101.33 (inside), while x 299
// scales to about 199.33, past the edge. At 375 px, y 191 scales to 152.8 (outside) and y 192 to
// 153.6 (inside).
TEST_F(OverlayControllerTest, MapsTheClientAreaOntoTheUnitSpaceWithAHalfOpenRectangle) {
  SetRect(101, 153, 98, 147);
  const ClientSizeCase cases[] = {
      {300,
       {{{101, 153}, true},
        {{198, 299}, true},
        {{100, 200}, false},
        {{199, 200}, false},
        {{150, 152}, false}}},
      {450, {{{152, 230}, true}, {{298, 449}, true}, {{151, 230}, false}, {{299, 300}, false}}},
      {375, {{{127, 192}, true}, {{248, 374}, true}, {{126, 191}, false}, {{249, 374}, false}}},
  };
  for (const ClientSizeCase& c : cases) {
    TestWindow window(c.size, c.size);
    RECT client{};
    GetClientRect(window.Handle(), &client);
    ASSERT_EQ(client.right, c.size);
    ASSERT_EQ(client.bottom, c.size);
    for (const PointCase& p : c.points) {
      EXPECT_EQ(overlay.IsInteractivePoint(window.Handle(), p.point), p.interactive)
          << c.size << " px at (" << p.point.x << ", " << p.point.y << ")";
    }
  }
}

// With no rectangle, no point is interactive. With a rectangle covering the whole space, a client
// area of zero height or zero width still has no interactive point.
TEST_F(OverlayControllerTest, NoPointIsInteractiveWithoutARectangleOrWithAnEmptyClientArea) {
  TestWindow window(300, 300);
  EXPECT_FALSE(overlay.IsInteractivePoint(window.Handle(), POINT{150, 200}));
  SetRect(0, 0, 300, 300);
  EXPECT_TRUE(overlay.IsInteractivePoint(window.Handle(), POINT{150, 200}));
  TestWindow flat(300, 0);
  EXPECT_FALSE(overlay.IsInteractivePoint(flat.Handle(), POINT{0, 0}));
  TestWindow narrow(0, 300);
  EXPECT_FALSE(overlay.IsInteractivePoint(narrow.Handle(), POINT{0, 0}));
}

// With click-through off, HitTestTopLevel gives nullopt and leaves the answer to the window's
// usual handling. A hit test on the view goes through the subclass to the engine's own procedure
// exactly once.
TEST_F(OverlayControllerTest, WithClickThroughOffHitTestsTakeTheirUsualCourse) {
  SetRect(101, 153, 98, 147);
  const HWND top = view->TopLevel();
  EXPECT_EQ(overlay.HitTestTopLevel(top, HitTestParameter(top, POINT{10, 10})), std::nullopt);

  const HWND view_window = view->ViewWindow();
  EXPECT_EQ(
      SendMessageW(view_window, WM_NCHITTEST, 0, HitTestParameter(view_window, POINT{10, 10})),
      HTCLIENT);
  // view_messages holds only messages that reached the view's original procedure, so a count of
  // one shows the subclass forwarded this hit test.
  EXPECT_EQ(CountOf(engine_double::Recorded().view_messages, WM_NCHITTEST), 1);
  EXPECT_FALSE(InputTransparent(top));
}

// With click-through on and no rectangle, every point lets the mouse through, and the top-level
// window becomes transparent to input while the switch follows the cursor.
TEST_F(OverlayControllerTest, WithClickThroughOnAndNoRectangleEveryPointLetsTheMouseThrough) {
  ASSERT_EQ(Call("enableClickThrough").kind, MethodReply::Kind::success);
  const HWND top = view->TopLevel();
  for (const POINT point : {POINT{0, 0}, POINT{150, 200}, POINT{299, 299}}) {
    EXPECT_EQ(overlay.HitTestTopLevel(top, HitTestParameter(top, point)),
              std::optional<LRESULT>(HTTRANSPARENT));
  }
  EXPECT_TRUE(InputTransparent(top));
  EXPECT_TRUE(overlay.InputTransparency().Following());
}

TEST_F(OverlayControllerTest, TopLevelAndViewAnswerAlikeInsideAndOutsideTheRectangle) {
  ASSERT_EQ(Call("enableClickThrough").kind, MethodReply::Kind::success);
  SetRect(101, 153, 98, 147);
  const HWND top = view->TopLevel();
  const HWND view_window = view->ViewWindow();

  // (150, 200) lies inside the rectangle, so the top-level window and the view both answer
  // HTCLIENT, and the view's procedure sees the hit test once.
  EXPECT_EQ(overlay.HitTestTopLevel(top, HitTestParameter(top, POINT{150, 200})),
            std::optional<LRESULT>(HTCLIENT));
  EXPECT_EQ(
      SendMessageW(view_window, WM_NCHITTEST, 0, HitTestParameter(view_window, POINT{150, 200})),
      HTCLIENT);
  EXPECT_EQ(CountOf(engine_double::Recorded().view_messages, WM_NCHITTEST), 1);
  EXPECT_FALSE(InputTransparent(top));

  // (20, 20) lies outside the rectangle, so the subclass answers HTTRANSPARENT itself without
  // forwarding, and the top-level window turns transparent to input.
  EXPECT_EQ(
      SendMessageW(view_window, WM_NCHITTEST, 0, HitTestParameter(view_window, POINT{20, 20})),
      HTTRANSPARENT);
  EXPECT_EQ(CountOf(engine_double::Recorded().view_messages, WM_NCHITTEST), 1)
      << "the view's own procedure never sees a hit test outside the rectangle";
  EXPECT_TRUE(InputTransparent(top));

  // Turning click-through off gives the window its input back, stops following and hands top-level
  // hit tests back to the usual handling.
  ASSERT_EQ(Call("disableClickThrough").kind, MethodReply::Kind::success);
  EXPECT_FALSE(InputTransparent(top));
  EXPECT_FALSE(overlay.InputTransparency().Following());
  EXPECT_EQ(overlay.HitTestTopLevel(top, HitTestParameter(top, POINT{20, 20})), std::nullopt);
}

TEST_F(OverlayControllerTest, HitTestsReadSignedScreenCoordinates) {
  ASSERT_EQ(Call("enableClickThrough").kind, MethodReply::Kind::success);
  SetRect(0, 0, 300, 300);
  const HWND top = view->TopLevel();
  // The window moves to negative screen coordinates, so the hit test's lParam holds negative x and
  // y; read as unsigned, they would become huge values far outside the rectangle.
  SetWindowPos(top, nullptr, -400, -350, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  EXPECT_EQ(overlay.HitTestTopLevel(top, HitTestParameter(top, POINT{10, 20})),
            std::optional<LRESULT>(HTCLIENT));
}

// Subclassing stores the controller under kOwnerProperty and installs ViewSubclassProc, and
// attaching the same window again leaves it as it was. Detaching removes both, so afterwards even
// click-through cannot turn a hit test into HTTRANSPARENT and the engine's procedure answers
// HTCLIENT.
TEST_F(OverlayControllerTest, SubclassingUsesTheOwnerPropertyAndDetachingUndoesIt) {
  const HWND view_window = view->ViewWindow();
  EXPECT_EQ(GetPropW(view_window, OverlayController::kOwnerProperty), &overlay);
  EXPECT_EQ(GetWindowLongPtrW(view_window, GWLP_WNDPROC),
            reinterpret_cast<LONG_PTR>(&OverlayController::ViewSubclassProc));
  overlay.AttachToView(view_window);  // the same window again changes nothing
  EXPECT_EQ(GetPropW(view_window, OverlayController::kOwnerProperty), &overlay);

  overlay.DetachFromView();
  EXPECT_EQ(GetPropW(view_window, OverlayController::kOwnerProperty), nullptr);
  EXPECT_NE(GetWindowLongPtrW(view_window, GWLP_WNDPROC),
            reinterpret_cast<LONG_PTR>(&OverlayController::ViewSubclassProc));
  ASSERT_EQ(Call("enableClickThrough").kind, MethodReply::Kind::success);
  EXPECT_EQ(SendMessageW(view_window, WM_NCHITTEST, 0, HitTestParameter(view_window, POINT{5, 5})),
            HTCLIENT);
}

// A second controller subclasses on top of the fixture's. Its destruction removes the property and
// puts back ViewSubclassProc, the procedure it replaced, so the fixture's subclass is still
// installed although the property is now gone.
TEST_F(OverlayControllerTest, TheControllersDestructionUndoesTheSubclassing) {
  const HWND view_window = view->ViewWindow();
  {
    OverlayController other;
    other.AttachToView(view_window);
    EXPECT_EQ(GetPropW(view_window, OverlayController::kOwnerProperty), &other);
  }
  EXPECT_EQ(GetPropW(view_window, OverlayController::kOwnerProperty), nullptr);
  EXPECT_EQ(GetWindowLongPtrW(view_window, GWLP_WNDPROC),
            reinterpret_cast<LONG_PTR>(&OverlayController::ViewSubclassProc))
      << "the procedure from before the other controller's subclassing is back";
}

struct ArgumentCase {
  const char* name;
  EncodableValue arguments;
  // Null marks a case the controller must accept.
  const char* error_message;  // null: success
};

// Integers of either width are taken as doubles, and keys beyond the four are ignored. A value of
// the wrong type, null, a missing key or a non-text key gives the "left/top/width/height" error,
// and arguments that are not a map give the "map" error; every error has the code bad_args.
TEST_F(OverlayControllerTest, SetInteractiveRectAcceptsNumbersAndRejectsEverythingElse) {
  const ArgumentCase cases[] = {
      {"32-bit integers",
       RectArguments(std::int32_t{101}, std::int32_t{153}, std::int32_t{98}, std::int32_t{147}),
       nullptr},
      {"64-bit integers",
       RectArguments(std::int64_t{101}, std::int64_t{153}, std::int64_t{98}, std::int64_t{147}),
       nullptr},
      {"further keys",
       EncodableMap{{"left", 101.0},
                    {"top", 153.0},
                    {"width", 98.0},
                    {"height", 147.0},
                    {"depth", "ignored"}},
       nullptr},
      {"left as text", RectArguments("101", 153.0, 98.0, 147.0),
       "setInteractiveRect requires left/top/width/height"},
      {"top as a boolean", RectArguments(101.0, true, 98.0, 147.0),
       "setInteractiveRect requires left/top/width/height"},
      {"width null", RectArguments(101.0, 153.0, EncodableValue(), 147.0),
       "setInteractiveRect requires left/top/width/height"},
      {"height missing", EncodableMap{{"left", 101.0}, {"top", 153.0}, {"width", 98.0}},
       "setInteractiveRect requires left/top/width/height"},
      {"a key that is not text",
       EncodableMap{{"left", 101.0}, {"top", 153.0}, {"width", 98.0}, {std::int32_t{4}, 147.0}},
       "setInteractiveRect requires left/top/width/height"},
      {"a list", EncodableList{101.0, 153.0, 98.0, 147.0}, "setInteractiveRect requires a map"},
      {"none", EncodableValue(), "setInteractiveRect requires a map"},
      {"a number", 101.0, "setInteractiveRect requires a map"},
  };
  for (const ArgumentCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from (1, 2, 3, 4), so a refused call can be seen to leave the previous
    // rectangle in place.
    SetRect(1, 2, 3, 4);
    const MethodReply reply = Call("setInteractiveRect", c.arguments);
    const std::optional<InteractiveRect> stored = overlay.StoredInteractiveRect();
    ASSERT_TRUE(stored.has_value());
    if (c.error_message == nullptr) {
      EXPECT_EQ(reply.kind, MethodReply::Kind::success);
      EXPECT_TRUE(reply.value.isNull());
      EXPECT_EQ(stored->left, 101.0);
      EXPECT_EQ(stored->top, 153.0);
      EXPECT_EQ(stored->width, 98.0);
      EXPECT_EQ(stored->height, 147.0);
    } else {
      EXPECT_EQ(reply.kind, MethodReply::Kind::error);
      EXPECT_EQ(reply.errorCode, "bad_args");
      EXPECT_EQ(reply.errorMessage, std::optional<std::string>(c.error_message));
      EXPECT_TRUE(reply.value.isNull()) << "errors carry no details";
      EXPECT_EQ(stored->left, 1.0) << "the previous rectangle stays";
      EXPECT_EQ(stored->height, 4.0);
    }
  }
}

// A refusal before any rectangle was set leaves none stored, so no point is interactive.
TEST_F(OverlayControllerTest, ABadRectangleBeforeTheFirstLeavesNoRectangle) {
  EXPECT_EQ(Call("setInteractiveRect", RectArguments("101", 153.0, 98.0, 147.0)).kind,
            MethodReply::Kind::error);
  EXPECT_EQ(overlay.StoredInteractiveRect(), std::nullopt);
}

struct ExtremeCase {
  const char* name;
  InteractiveRect rect;
  bool centre_interactive;  // client point (150, 150) of a 300 px window
  bool corner_interactive;  // client point (0, 0)
};

// The expectations follow left <= x < left + width. With an infinite width at left 100, 150 is
// inside and 0 is not. For minus to plus infinity, -inf + inf is NaN, so no comparison holds.
// Minus infinity plus 1e9 is still minus infinity. For huge, -1e308 + 1.7e308 is 7e307, finite and
// covering everything. NaN fails every comparison, and a width of 0 or a negative height contains
// nothing.
TEST_F(OverlayControllerTest, ExtremeValuesAreStoredAsGivenAndContainWhatTheComparisonsSay) {
  const ExtremeCase cases[] = {
      {"width 0", {101, 153, 0, 147}, false, false},
      {"negative height", {0, 0, 300, -10}, false, false},
      {"NaN left", {kNaN, 0, 300, 300}, false, false},
      {"NaN height", {0, 0, 300, kNaN}, false, false},
      {"infinite width", {100, 0, kInfinity, 300}, true, false},
      {"from minus to plus infinity", {-kInfinity, -kInfinity, kInfinity, kInfinity}, false, false},
      {"minus infinity and a finite width", {-kInfinity, 0, 1e9, 300}, false, false},
      {"huge", {-1e308, -1e308, 1.7e308, 1.7e308}, true, true},
      {"huge and past the window", {1e300, 0, 1e300, 300}, false, false},
  };
  TestWindow window(300, 300);
  for (const ExtremeCase& c : cases) {
    SCOPED_TRACE(c.name);
    SetRect(c.rect.left, c.rect.top, c.rect.width, c.rect.height);
    const std::optional<InteractiveRect> stored = overlay.StoredInteractiveRect();
    ASSERT_TRUE(stored.has_value());
    for (const auto& [given, kept] :
         {std::pair{c.rect.left, stored->left}, std::pair{c.rect.top, stored->top},
          std::pair{c.rect.width, stored->width}, std::pair{c.rect.height, stored->height}}) {
      // NaN never equals itself, so a NaN that was given can only be checked as still being NaN.
      if (std::isnan(given)) {
        EXPECT_TRUE(std::isnan(kept));
      } else {
        EXPECT_EQ(kept, given);
      }
    }
    EXPECT_EQ(overlay.IsInteractivePoint(window.Handle(), POINT{150, 150}), c.centre_interactive);
    EXPECT_EQ(overlay.IsInteractivePoint(window.Handle(), POINT{0, 0}), c.corner_interactive);
  }
}

// Names are case-sensitive: case variants and unknown methods answer notImplemented, and none of
// them turns click-through on.
TEST_F(OverlayControllerTest, MethodNamesAreComparedExactly) {
  for (const char* method :
       {"EnableClickThrough", "enableclickthrough", "setinteractiverect", "showinactive", "quit"}) {
    SCOPED_TRACE(method);
    EXPECT_EQ(Call(method).kind, MethodReply::Kind::notImplemented);
  }
  EXPECT_FALSE(overlay.ClickThroughEnabled());
}

// Bytes that do not decode as a method call still get an answer within the call, an error reply
// rather than none.
TEST_F(OverlayControllerTest, AMalformedMessageGetsAnErrorReply) {
  const auto reply = engine_double::Deliver(OverlayController::kChannelName,
                                            std::vector<std::uint8_t>{0xFF, 0x01});
  ASSERT_TRUE(reply.has_value());
  const codec::Decoded<MethodReply> decoded = codec::decodeReply(*reply);
  ASSERT_TRUE(decoded.ok());
  EXPECT_EQ(decoded.value->kind, MethodReply::Kind::error);
}

// The last recorded region mirrors the stored rectangle, with struct_size set and the space equal
// to the view's 300 by 300 size.
TEST_F(OverlayControllerTest, TheRectanglesEmptyPixelsArePresentedWithTheLeastAlpha) {
  SetRect(101, 153, 98, 147);
  const auto& regions = engine_double::Recorded().alpha_floor_regions;
  ASSERT_FALSE(regions.empty());
  ASSERT_TRUE(regions.back().has_value());
  const PimletAlphaFloorRegion& region = *regions.back();
  EXPECT_EQ(region.struct_size, sizeof(PimletAlphaFloorRegion));
  EXPECT_EQ(region.left, 101.0);
  EXPECT_EQ(region.top, 153.0);
  EXPECT_EQ(region.width, 98.0);
  EXPECT_EQ(region.height, 147.0);
  EXPECT_EQ(region.space_width, 300.0);
  EXPECT_EQ(region.space_height, 300.0);

  // regions refers to the journal itself, so its size after the refused call is read again, not
  // copied.
  const std::size_t count = regions.size();
  EXPECT_EQ(Call("setInteractiveRect", RectArguments("1", 2.0, 3.0, 4.0)).kind,
            MethodReply::Kind::error);
  EXPECT_EQ(regions.size(), count) << "a refused rectangle changes nothing";
}

// Whether `upper` comes before `lower` in the z-order of the top-level windows.
bool Above(HWND upper, HWND lower) {
  for (HWND window = GetTopWindow(nullptr); window != nullptr;
       window = GetWindow(window, GW_HWNDNEXT)) {
    if (window == upper) {
      return true;
    }
    if (window == lower) {
      return false;
    }
  }
  return false;
}

// showInactive must show the top-level window top-most and above the user's active window, without
// taking the foreground or activation from it.
TEST_F(OverlayControllerTest, ShowInactiveShowsTheTopLevelWindowTopMostAndLeavesTheActiveOne) {
  // The user's window: shown, not top-most, and active.
  TestWindow users(200, 150, POINT{40, 40}, WS_POPUP | WS_VISIBLE);
  SetForegroundWindow(users.Handle());
  SetActiveWindow(users.Handle());
  ASSERT_EQ(GetForegroundWindow(), users.Handle());
  ASSERT_EQ(GetActiveWindow(), users.Handle());
  const HWND top = view->TopLevel();
  ASSERT_FALSE(IsWindowVisible(top));

  EXPECT_EQ(Call("showInactive").kind, MethodReply::Kind::success);
  EXPECT_TRUE(IsWindowVisible(top));
  EXPECT_NE(GetWindowLongPtrW(top, GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
  EXPECT_TRUE(Above(top, users.Handle()));
  EXPECT_EQ(GetForegroundWindow(), users.Handle());
  EXPECT_EQ(GetActiveWindow(), users.Handle());
  ShowWindow(top, SW_HIDE);
}

// With the view detached, showInactive still succeeds but has no window to show.
TEST_F(OverlayControllerTest, ShowInactiveWithoutAViewSucceedsAndShowsNothing) {
  overlay.DetachFromView();
  EXPECT_EQ(Call("showInactive").kind, MethodReply::Kind::success);
  EXPECT_FALSE(IsWindowVisible(view->TopLevel()));
}

// Doubles and both integer widths come back as doubles; 1 << 40 gives 1099511627776. Text, a list,
// a missing key and the integer key 1 (which is not the text "1") give nothing.
TEST(ReadNumberArgTest, ReadsNumbersUnderTextKeysOnly) {
  const EncodableMap arguments{
      {"float", 1.5}, {"int32", std::int32_t{-7}},  {"int64", std::int64_t{1} << 40},
      {"text", "3"},  {"list", EncodableList{1.0}}, {std::int32_t{1}, 2.0}};
  EXPECT_EQ(ReadNumberArg(arguments, "float"), std::optional<double>(1.5));
  EXPECT_EQ(ReadNumberArg(arguments, "int32"), std::optional<double>(-7.0));
  EXPECT_EQ(ReadNumberArg(arguments, "int64"), std::optional<double>(1099511627776.0));
  EXPECT_EQ(ReadNumberArg(arguments, "text"), std::nullopt);
  EXPECT_EQ(ReadNumberArg(arguments, "list"), std::nullopt);
  EXPECT_EQ(ReadNumberArg(arguments, "1"), std::nullopt);
  EXPECT_EQ(ReadNumberArg(arguments, "missing"), std::nullopt);
}

}  // namespace
}  // namespace host
