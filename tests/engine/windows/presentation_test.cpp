/*
 * Presents pixel frames through the recording app's present control and reads them back, either
 * from the view's device context or from the screen under the top-level window. Opaque frames must
 * be copied pixel for pixel, and a frame equal to the one on show must not be presented again.
 * Transparent frames go through a layered window with an optional alpha floor region, malformed
 * frames are refused, and the next-frame callback runs once per setting. Reads retry because the
 * window system shows a present late. The window is shown before each test so there is something
 * to read back.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/app_abi.h"
#include "tests/engine/windows/support/test_host.h"

namespace testsupport {
namespace {

// Frames are side × side pixels, the host view's size, so a frame covers its client area exactly.
constexpr int side = 300;

// Premultiplied BGRA as 0xAARRGGBB: opaque quadrants, or, for the layered window, a left half
// that is empty, half-transparent blue at the bottom right and opaque red at the top right.
std::vector<std::int32_t> frame(bool withAlpha, std::uint32_t shade = 0) {
  std::vector<std::int32_t> pixels(side * side);
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      std::uint32_t pixel;
      if (withAlpha) {
        // For example, 0x80000080 is alpha 128 with blue 128 already premultiplied, which is full
        // blue at half opacity.
        pixel = x < side / 2 ? 0u : (y < side / 2 ? 0xFFFF0000u : 0x80000080u);
      } else {
        pixel = x < side / 2 ? (y < side / 2 ? 0xFF102030u : 0xFF405060u)
                             : (y < side / 2 ? 0xFF708090u : 0xFFA0B0C0u);
        // The shade is added to the whole word. 0x00010101 raises red, green and blue by one each
        // without a carry, since no channel here is 0xFF.
        pixel += shade;
      }
      // Stored as int32 because the present control takes an int32 list. The bits are unchanged.
      pixels[static_cast<std::size_t>(y) * side + x] = static_cast<std::int32_t>(pixel);
    }
  }
  return pixels;
}

// What the device context shows at (left, top), as 0xAARRGGBB.
std::vector<std::uint32_t> readBack(HDC source, int left, int top) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = side;
  // A negative height makes the DIB top-down, so row 0 is the top row, as in the frames.
  info.bmiHeader.biHeight = -side;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HDC memory = CreateCompatibleDC(source);
  HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ previous = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, side, side, source, left, top, SRCCOPY);
  // GdiFlush makes the blit complete before its bits are read through the section pointer.
  GdiFlush();
  const auto* pixels = static_cast<const std::uint32_t*>(bits);
  std::vector<std::uint32_t> result(pixels, pixels + side * side);
  SelectObject(memory, previous);
  DeleteObject(bitmap);
  DeleteDC(memory);
  return result;
}

std::vector<std::uint32_t> readView(HWND view) {
  HDC dc = GetDC(view);
  std::vector<std::uint32_t> pixels = readBack(dc, 0, 0);
  ReleaseDC(view, dc);
  // A window's device context has no alpha of its own.
  for (std::uint32_t& pixel : pixels) {
    // Forcing the top byte to 0xFF makes reads compare equal to the opaque frames, whose alpha is
    // 0xFF.
    pixel |= 0xFF000000u;
  }
  return pixels;
}

std::vector<std::uint32_t> readScreen(HWND window) {
  RECT bounds;
  GetWindowRect(window, &bounds);
  HDC screen = GetDC(nullptr);
  // The screen is read from the window's outer top-left corner over one side × side square.
  std::vector<std::uint32_t> pixels = readBack(screen, bounds.left, bounds.top);
  ReleaseDC(nullptr, screen);
  return pixels;
}

// Reads until `settled` holds or about two seconds have passed, and returns the last read: the
// window system shows a present a little later, and later still on a loaded machine.
template <typename Read, typename Settled>
std::vector<std::uint32_t> readOnceSettled(TestHost& host, Read read, Settled settled) {
  std::vector<std::uint32_t> pixels;
  // 40 tries of 50 ms come to about two seconds. The last read is returned even if it never
  // settled, so the caller's check shows what was on show.
  for (int attempt = 0; attempt < 40; ++attempt) {
    host.pumpFor(std::chrono::milliseconds(50));
    pixels = read();
    if (settled(pixels)) {
      break;
    }
  }
  return pixels;
}

std::vector<std::uint32_t> unsignedOf(const std::vector<std::int32_t>& pixels) {
  // Converts each signed word to the same bits as unsigned, so frames compare with read-back
  // pixels.
  return std::vector<std::uint32_t>(pixels.begin(), pixels.end());
}

struct PresentationTest : ::testing::Test {
  PresentationTest() { ShowWindow(host.window(), SW_SHOWNOACTIVATE); }

  // Returns the present's result code, or -1 when no reply came.
  std::int32_t present(const std::vector<std::int32_t>& pixels) {
    const std::optional<codec::MethodReply> reply =
        host.control("present", map({{"width", side}, {"height", side}, {"pixels", pixels}}));
    return reply ? *reply->value.getIf<std::int32_t>() : -1;
  }
  // Lets the window system settle what was drawn.
  void settle() { host.pumpFor(std::chrono::milliseconds(50)); }
  std::vector<std::uint32_t> viewShowing(const std::vector<std::uint32_t>& expected) {
    return readOnceSettled(
        host, [&] { return readView(host.viewWindow()); },
        [&](const std::vector<std::uint32_t>& pixels) { return pixels == expected; });
  }
  template <typename Settled>
  std::vector<std::uint32_t> screenOnceSettled(Settled settled) {
    return readOnceSettled(
        host, [&] { return readScreen(host.window()); }, settled);
  }
  std::vector<std::uint32_t> screenShowing(const std::vector<std::uint32_t>& expected) {
    return screenOnceSettled(
        [&](const std::vector<std::uint32_t>& pixels) { return pixels == expected; });
  }

  TestHost host{TestHost::Options{}};
};

TEST_F(PresentationTest, AnOpaqueFrameIsBlittedIntoTheViewPixelForPixel) {
  const std::vector<std::int32_t> pixels = frame(false);
  ASSERT_EQ(present(pixels), PIMLET_RESULT_OK);
  EXPECT_EQ(viewShowing(unsignedOf(pixels)), unsignedOf(pixels));
}

TEST_F(PresentationTest, AFrameEqualToTheOneOnShowIsNotPresentedAgain) {
  const std::vector<std::int32_t> pixels = frame(false);
  ASSERT_EQ(present(pixels), PIMLET_RESULT_OK);
  ASSERT_EQ(viewShowing(unsignedOf(pixels)), unsignedOf(pixels));
  // Paint over the view behind the engine's back: only a real present would undo it.
  HDC dc = GetDC(host.viewWindow());
  RECT all{0, 0, side, side};
  HBRUSH green = CreateSolidBrush(RGB(0, 255, 0));
  FillRect(dc, &all, green);
  DeleteObject(green);
  ReleaseDC(host.viewWindow(), dc);
  // Presenting the same pixels again must not repaint. After settling, the green is still there at
  // pixel 0.
  ASSERT_EQ(present(pixels), PIMLET_RESULT_OK);
  settle();
  EXPECT_EQ(readView(host.viewWindow())[0], 0xFF00FF00u);

  // A change of one in each channel is enough to count as a new frame, and the whole view is
  // repainted.
  const std::vector<std::int32_t> changed = frame(false, 0x00010101);
  ASSERT_EQ(present(changed), PIMLET_RESULT_OK);
  EXPECT_EQ(viewShowing(unsignedOf(changed)), unsignedOf(changed));
}

TEST_F(PresentationTest, ATransparentFrameGoesToTheLayeredTopLevelWindowWithItsAlpha) {
  PimletViewSetTransparentPresentation(host.view(), 1);
  const std::vector<std::int32_t> pixels = frame(true);
  ASSERT_EQ(present(pixels), PIMLET_RESULT_OK);
  // With transparent presentation on, the present adds the layered style to the top-level window.
  EXPECT_NE(GetWindowLongPtrW(host.window(), GWL_EXSTYLE) & WS_EX_LAYERED, 0);
  EXPECT_EQ(screenShowing(unsignedOf(pixels)), unsignedOf(pixels));

  // The empty pixels of the region keep the least alpha; the region is given in a 300 x 300
  // space over the client area: here its left third.
  PimletAlphaFloorRegion region{sizeof(region), 0, 0, 100, 300, 300, 300};
  PimletViewSetAlphaFloorRegion(host.view(), &region);
  const std::vector<std::uint32_t> floored =
      screenOnceSettled([](const std::vector<std::uint32_t>& pixels) {
        // Settled once pixel 99 of row 10, inside the left third, has the floor of alpha 1 with no
        // colour, and the red at pixel 200 is still shown.
        return pixels[10 * side + 99] == 0x01000000u && pixels[10 * side + 200] == 0xFFFF0000u;
      });
  EXPECT_EQ(floored[10 * side + 99], 0x01000000u);
  // Pixel 100 is just outside the region, so it keeps the frame's empty value of 0.
  EXPECT_EQ(floored[10 * side + 100], 0u);
  EXPECT_EQ(floored[10 * side + 200], 0xFFFF0000u);

  // Clearing the region with null brings back the frame exactly as presented.
  PimletViewSetAlphaFloorRegion(host.view(), nullptr);
  EXPECT_EQ(screenShowing(unsignedOf(pixels)), unsignedOf(pixels));

  PimletViewSetTransparentPresentation(host.view(), 0);
  // Turning transparency off removes the layered style again.
  EXPECT_EQ(GetWindowLongPtrW(host.window(), GWL_EXSTYLE) & WS_EX_LAYERED, 0);
}

TEST_F(PresentationTest, BadFramesAreRefused) {
  const std::optional<codec::MethodReply> negative =
      host.control("present", map({{"width", -1}, {"height", 2}, {"pixels", frame(false)}}));
  EXPECT_EQ(*negative->value.getIf<std::int32_t>(), PIMLET_RESULT_INVALID_ARGUMENT);
  const std::optional<codec::MethodReply> noPixels =
      host.control("present", map({{"width", 2}, {"height", 2}}));
  EXPECT_EQ(*noPixels->value.getIf<std::int32_t>(), PIMLET_RESULT_INVALID_ARGUMENT);
  const std::optional<codec::MethodReply> huge =
      host.control("present", map({{"width", 20'000}, {"height", 1}, {"pixels", frame(false)}}));
  EXPECT_EQ(*huge->value.getIf<std::int32_t>(), PIMLET_RESULT_INVALID_ARGUMENT);
}

// Counts calls of the next-frame callback through its user-data pointer.
struct CallbackCount {
  int calls = 0;
  static void onFrame(void* self) noexcept { ++static_cast<CallbackCount*>(self)->calls; }
};

TEST_F(PresentationTest, TheNextFrameCallbackRunsOnceAfterAPresentOrARedraw) {
  CallbackCount count;
  PimletEngineSetNextFrameCallback(host.engine(), &CallbackCount::onFrame, &count);
  // With nothing presented yet, a redraw has no frame to show, and the callback stays pending.
  PimletViewControllerForceRedraw(host.controller());
  settle();
  EXPECT_EQ(count.calls, 0) << "no frame to redraw yet";
  ASSERT_EQ(present(frame(false)), PIMLET_RESULT_OK);
  ASSERT_TRUE(host.pumpUntil([&] { return count.calls == 1; }));
  // The callback is one-shot. A later present does not call it again until it is set anew.
  ASSERT_EQ(present(frame(false, 0x00010101)), PIMLET_RESULT_OK);
  settle();
  EXPECT_EQ(count.calls, 1);

  PimletEngineSetNextFrameCallback(host.engine(), &CallbackCount::onFrame, &count);
  PimletViewControllerForceRedraw(host.controller());
  // The redraw only schedules it. It runs later from the message loop.
  EXPECT_EQ(count.calls, 1) << "never inside the call";
  ASSERT_TRUE(host.pumpUntil([&] { return count.calls == 2; }));
}

}  // namespace
}  // namespace testsupport
