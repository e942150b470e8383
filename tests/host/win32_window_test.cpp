/*
 * Tests the Win32Window base class through ProbeWindow, which counts its creation and destruction
 * hooks and can refuse creation. WindowCreationSpy captures the bounds, styles and title passed at
 * creation, before the system fits the window to the screen. The engine double supplies the
 * monitor DPI and counts DPI queries. The tests cover DPI scaling, the class and object binding,
 * failed and repeated creation, the quit message, the class's lifetime, DPI-change moves, and
 * child content that follows the client size.
 */
#include "host/win32_window.h"

#include <gtest/gtest.h>

#include <memory>

#include "host/window_class_registrar.h"
#include "tests/host/engine_double/engine_double.h"
#include "tests/host/support/test_window.h"
#include "tests/host/support/window_creation_spy.h"

namespace host {
namespace {

using host_testing::TestWindow;
using host_testing::WindowCreationSpy;

// A window that counts its hooks and can refuse its creation.
class ProbeWindow : public Win32Window {
 public:
  bool refuse_creation = false;
  int created = 0;
  int destroyed = 0;

 protected:
  bool OnWindowCreated() override {
    ++created;
    // Returning false makes CreateHidden report failure, while the window stays.
    return !refuse_creation;
  }
  void OnWindowDestroyed() override { ++destroyed; }
};

bool ClassRegistered() {
  WNDCLASSW info{};
  // The class is looked up in the program's own module.
  return GetClassInfoW(GetModuleHandleW(nullptr), WindowClassRegistrar::kClassName, &info) != 0;
}

bool QuitMessagePosted() {
  MSG message;
  // Removes at most one pending WM_QUIT and reports whether there was one.
  return PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) != 0;
}

class Win32WindowTest : public testing::Test {
 protected:
  void SetUp() override {
    engine_double::Reset();
    // Drains any quit message an earlier test left, so each test sees only its own.
    while (QuitMessagePosted()) {
    }
  }
  void TearDown() override { engine_double::Reset(); }
};

struct DpiCase {
  UINT dpi;
  RECT bounds;
};

TEST_F(Win32WindowTest, CreatesHiddenAtOriginAndSizeScaledByTheMonitorsDpiAndTruncated) {
  // Origin and size are scaled by dpi / 96 and truncated. At 120, 10 * 1.25 = 12.5 becomes 12 and
  // 1280 * 1.25 = 1600; at 144, 10 * 1.5 = 15 and 720 * 1.5 = 1080.
  const DpiCase cases[] = {
      {96, RECT{10, 10, 10 + 1280, 10 + 720}},
      {120, RECT{12, 12, 12 + 1600, 12 + 900}},
      {144, RECT{15, 15, 15 + 1920, 15 + 1080}},
  };
  for (const DpiCase& c : cases) {
    SCOPED_TRACE(c.dpi);
    engine_double::Reset();
    engine_double::SetMonitorDpi(c.dpi);
    // The spy is made before the window so its hook is in place at creation, and a new spy for
    // each case starts with no requests.
    WindowCreationSpy spy(WindowClassRegistrar::kClassName);
    ProbeWindow window;
    ASSERT_TRUE(window.CreateHidden(L"Probe", POINT{10, 10}, SIZE{1280, 720}));

    ASSERT_EQ(spy.Requests().size(), 1u);
    const WindowCreationSpy::Request& request = spy.Requests()[0];
    EXPECT_EQ(request.bounds.left, c.bounds.left);
    EXPECT_EQ(request.bounds.top, c.bounds.top);
    EXPECT_EQ(request.bounds.right, c.bounds.right);
    EXPECT_EQ(request.bounds.bottom, c.bounds.bottom);
    // WS_VISIBLE is masked out, so the check holds whether or not the request carries it.
    EXPECT_EQ(request.style & ~WS_VISIBLE, static_cast<DWORD>(WS_OVERLAPPEDWINDOW));
    EXPECT_EQ(request.extended_style & ~WS_EX_WINDOWEDGE, 0u) << "the system adds only the edge";
    EXPECT_EQ(request.title, L"Probe");
    // The monitor DPI is asked for once per creation.
    EXPECT_EQ(engine_double::Recorded().dpi_queries, 1);

    ASSERT_NE(window.GetHandle(), nullptr);
    EXPECT_FALSE(IsWindowVisible(window.GetHandle()));
    RECT placed{};
    GetWindowRect(window.GetHandle(), &placed);
    // Only the position is compared with the placed window, since the system may fit its size to
    // the screen.
    EXPECT_EQ(placed.left, c.bounds.left);
    EXPECT_EQ(placed.top, c.bounds.top);
    EXPECT_EQ(window.created, 1);
  }
}

TEST_F(Win32WindowTest, BindsTheWindowToItsObjectAndUsesTheProgramsClass) {
  ProbeWindow window;
  ASSERT_TRUE(window.CreateHidden(L"Probe", POINT{10, 10}, SIZE{200, 100}));
  // The window's user data holds the address of its object.
  EXPECT_EQ(GetWindowLongPtrW(window.GetHandle(), GWLP_USERDATA),
            reinterpret_cast<LONG_PTR>(&window));
  EXPECT_EQ(GetWindowLongPtrW(window.GetHandle(), GWLP_WNDPROC),
            reinterpret_cast<LONG_PTR>(&Win32Window::StaticWindowProc));
  WNDCLASSW info{};
  ASSERT_TRUE(GetClassInfoW(GetModuleHandleW(nullptr), WindowClassRegistrar::kClassName, &info));
  EXPECT_EQ(info.style, static_cast<UINT>(CS_HREDRAW | CS_VREDRAW));
  EXPECT_EQ(info.lpfnWndProc, &Win32Window::StaticWindowProc);
  EXPECT_EQ(info.cbClsExtra, 0);
  EXPECT_EQ(info.cbWndExtra, 0);
  EXPECT_EQ(info.hCursor, LoadCursorW(nullptr, IDC_ARROW));
  // With no background brush, default erasing paints nothing behind the content.
  EXPECT_EQ(info.hbrBackground, nullptr);
  EXPECT_EQ(info.lpszMenuName, nullptr);
}

TEST_F(Win32WindowTest, AFailedCreationHookLeavesTheWindowHiddenUntilTheObjectGoes) {
  HWND handle = nullptr;
  {
    ProbeWindow window;
    window.refuse_creation = true;
    // Refusal makes CreateHidden fail, but the hidden window lives on until the object is
    // destroyed.
    EXPECT_FALSE(window.CreateHidden(L"Probe", POINT{10, 10}, SIZE{200, 100}));
    handle = window.GetHandle();
    ASSERT_NE(handle, nullptr);
    EXPECT_TRUE(IsWindow(handle));
    EXPECT_FALSE(IsWindowVisible(handle));
  }
  EXPECT_FALSE(IsWindow(handle));
}

TEST_F(Win32WindowTest, ASecondCreationDestroysTheFirstWindow) {
  ProbeWindow window;
  ASSERT_TRUE(window.CreateHidden(L"Probe", POINT{10, 10}, SIZE{200, 100}));
  const HWND first = window.GetHandle();
  // Creating again destroys the first window and makes a new one. The test requires only at least
  // one destruction hook call.
  ASSERT_TRUE(window.CreateHidden(L"Probe", POINT{10, 10}, SIZE{200, 100}));
  EXPECT_FALSE(IsWindow(first));
  EXPECT_TRUE(IsWindow(window.GetHandle()));
  EXPECT_NE(window.GetHandle(), first);
  EXPECT_EQ(window.created, 2);
  EXPECT_GE(window.destroyed, 1);
}

TEST_F(Win32WindowTest, DestructionPostsTheQuitMessageOnlyWhenAskedTo) {
  for (const bool exit_on_close : {false, true}) {
    SCOPED_TRACE(exit_on_close);
    ProbeWindow window;
    ASSERT_TRUE(window.CreateHidden(L"Probe", POINT{10, 10}, SIZE{200, 100}));
    window.SetExitOnClose(exit_on_close);
    const int destroyed_before = window.destroyed;
    DestroyWindow(window.GetHandle());
    // Destruction clears the object's handle whether or not it posts the quit message.
    EXPECT_EQ(window.GetHandle(), nullptr);
    EXPECT_GT(window.destroyed, destroyed_before);
    EXPECT_EQ(QuitMessagePosted(), exit_on_close);
  }
}

TEST_F(Win32WindowTest, TheClassStaysRegisteredWhileAWindowObjectLives) {
  {
    auto first = std::make_unique<ProbeWindow>();
    // second never creates a window, yet it keeps the class registered after first goes, so the
    // registration follows live objects rather than windows.
    ProbeWindow second;
    ASSERT_TRUE(first->CreateHidden(L"Probe", POINT{10, 10}, SIZE{200, 100}));
    EXPECT_TRUE(ClassRegistered());
    first.reset();
    EXPECT_TRUE(ClassRegistered());
  }
  // With no object left, the class is unregistered, and the new object below registers it again.
  EXPECT_FALSE(ClassRegistered());

  ProbeWindow again;
  EXPECT_TRUE(again.CreateHidden(L"Probe", POINT{10, 10}, SIZE{200, 100}));
}

TEST_F(Win32WindowTest, MovesToTheRectangleSuggestedByADpiChange) {
  ProbeWindow window;
  ASSERT_TRUE(window.CreateHidden(L"Probe", POINT{10, 10}, SIZE{200, 100}));
  // Default handling moves the window to the suggested rectangle: left 100, top 50, width 600 -
  // 100 = 500, height 450 - 50 = 400. The window stays hidden.
  RECT suggested{100, 50, 600, 450};
  EXPECT_EQ(SendMessageW(window.GetHandle(), WM_DPICHANGED, MAKEWPARAM(120, 120),
                         reinterpret_cast<LPARAM>(&suggested)),
            0);
  RECT placed{};
  GetWindowRect(window.GetHandle(), &placed);
  EXPECT_EQ(placed.left, 100);
  EXPECT_EQ(placed.top, 50);
  EXPECT_EQ(placed.right - placed.left, 500);
  EXPECT_EQ(placed.bottom - placed.top, 400);
  EXPECT_FALSE(IsWindowVisible(window.GetHandle()));
}

TEST_F(Win32WindowTest, TheChildContentFillsTheClientAreaAndFollowsItsSize) {
  ProbeWindow window;
  ASSERT_TRUE(window.CreateHidden(L"Probe", POINT{10, 10}, SIZE{400, 300}));
  // A size message with no content attached still returns 0.
  EXPECT_EQ(SendMessageW(window.GetHandle(), WM_SIZE, SIZE_RESTORED, MAKELPARAM(400, 300)), 0);

  TestWindow child(10, 10, POINT{0, 0}, WS_CHILD | WS_VISIBLE, window.GetHandle());
  // Attaching reparents the child and stretches it over the client area, whatever its own 10 by 10
  // size.
  window.AttachContent(child.Handle());
  EXPECT_EQ(GetParent(child.Handle()), window.GetHandle());
  RECT client = window.ClientBounds();
  RECT child_bounds{};
  GetClientRect(child.Handle(), &child_bounds);
  EXPECT_EQ(child_bounds.right, client.right);
  EXPECT_EQ(child_bounds.bottom, client.bottom);

  // Resizing the window to 320 by 260 makes the content follow the new client area.
  SetWindowPos(window.GetHandle(), nullptr, 0, 0, 320, 260, SWP_NOMOVE | SWP_NOZORDER);
  client = window.ClientBounds();
  GetClientRect(child.Handle(), &child_bounds);
  EXPECT_EQ(child_bounds.right, client.right);
  EXPECT_EQ(child_bounds.bottom, client.bottom);
}

TEST_F(Win32WindowTest, ASizeMessageBeforeAnyChildMovesNothing) {
  ProbeWindow window;
  ASSERT_TRUE(window.CreateHidden(L"Probe", POINT{10, 10}, SIZE{400, 300}));
  RECT before{};
  GetWindowRect(window.GetHandle(), &before);
  // The 10 by 10 in the message is not applied to the window itself; with no content attached,
  // nothing moves.
  EXPECT_EQ(SendMessageW(window.GetHandle(), WM_SIZE, SIZE_RESTORED, MAKELPARAM(10, 10)), 0);
  RECT after{};
  GetWindowRect(window.GetHandle(), &after);
  EXPECT_TRUE(EqualRect(&before, &after));
}

}  // namespace
}  // namespace host
