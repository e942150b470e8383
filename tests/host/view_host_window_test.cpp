#include "host/view_host_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "codec/standard_codec.h"
#include "tests/host/engine_double/engine_double.h"
#include "tests/host/support/test_window.h"

namespace host {
namespace {

using codec::MethodReply;
using host_testing::HitTestParameter;

bool Contains(const std::vector<UINT>& messages, UINT message) {
  return std::find(messages.begin(), messages.end(), message) != messages.end();
}

EngineProject ProjectWithArguments() {
  EngineProject project = EngineProject::FromDataFolder(L"data");
  project.entry_point_arguments = {"first", "zweite \xC3\xA9"};
  return project;
}

MethodReply CallOverlay(const std::string& method) {
  const auto reply = engine_double::Deliver(OverlayController::kChannelName,
                                            codec::encodeMethodCall({method, {}}));
  if (!reply) {
    return MethodReply::notImplemented();
  }
  return codec::decodeReply(*reply).value.value_or(MethodReply::notImplemented());
}

class ViewHostWindowTest : public testing::Test {
 protected:
  void SetUp() override { engine_double::Reset(); }
  void TearDown() override { engine_double::Reset(); }

  bool Create() { return window.CreateHidden(L"Pimlet", POINT{10, 10}, SIZE{400, 300}); }
  HWND Top() const { return window.GetHandle(); }

  ViewHostWindow window{ProjectWithArguments()};
};

TEST_F(ViewHostWindowTest, CreationStartsTheEngineAtTheClientSizeWithTheProject) {
  ASSERT_TRUE(Create());
  const engine_double::Journal& journal = engine_double::Recorded();
  ASSERT_EQ(journal.created.size(), 1u);
  const engine_double::CreatedViewController& created = journal.created[0];
  const RECT client = window.ClientBounds();
  EXPECT_EQ(created.width, client.right - client.left);
  EXPECT_EQ(created.height, client.bottom - client.top);
  EXPECT_EQ(created.assets_path, L"data\\engine_assets");
  EXPECT_EQ(created.icu_data_path, L"data\\icudtl.dat");
  EXPECT_EQ(created.app_library_path, L"data\\app.so");
  EXPECT_EQ(created.entry_point, "");
  EXPECT_EQ(created.entry_point_arguments, (std::vector<std::string>{"first", "zweite \xC3\xA9"}));
  EXPECT_EQ(created.engine_options[0], 0);
  EXPECT_EQ(created.engine_options[1], 0);
}

TEST_F(ViewHostWindowTest, CreationEmbedsTheViewBindsTheChannelAndRedraws) {
  ASSERT_TRUE(Create());
  const HWND view = engine_double::ViewWindow();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(GetParent(view), Top());
  RECT client = window.ClientBounds();
  RECT view_bounds{};
  GetClientRect(view, &view_bounds);
  EXPECT_EQ(view_bounds.right, client.right);
  EXPECT_EQ(view_bounds.bottom, client.bottom);
  EXPECT_TRUE(engine_double::HasChannelHandler("pimlet/overlay"));
  EXPECT_EQ(GetPropW(view, OverlayController::kOwnerProperty), &window.Overlay());
  EXPECT_TRUE(engine_double::HasNextFrameCallback());
  EXPECT_EQ(engine_double::Recorded().redraws, 1);
}

TEST_F(ViewHostWindowTest, TheWindowShowsWithTheFirstFrame) {
  ASSERT_TRUE(Create());
  EXPECT_FALSE(IsWindowVisible(Top()));
  engine_double::PresentFrame();
  EXPECT_TRUE(IsWindowVisible(Top()));
}

TEST_F(ViewHostWindowTest, AFailedViewLeavesTheWindowHiddenAndUnbound) {
  engine_double::SetViewCreationFails(true);
  EXPECT_FALSE(Create());
  ASSERT_NE(Top(), nullptr);
  EXPECT_FALSE(IsWindowVisible(Top()));
  const engine_double::Journal& journal = engine_double::Recorded();
  EXPECT_TRUE(journal.registrar_names.empty());
  EXPECT_EQ(journal.redraws, 0);
  EXPECT_FALSE(engine_double::HasChannelHandler("pimlet/overlay"));
  EXPECT_EQ(journal.destroyed, 0) << "the failed controller stays until the object goes";
  EXPECT_NE(window.ViewController(), nullptr);
}

TEST_F(ViewHostWindowTest, WithClickThroughOnTheHostAnswersHitTestsBeforeTheEngine) {
  ASSERT_TRUE(Create());
  engine_double::HandleTopLevelMessage(WM_NCHITTEST, HTCAPTION);
  const LPARAM point = HitTestParameter(Top(), POINT{5, 5});

  EXPECT_EQ(SendMessageW(Top(), WM_NCHITTEST, 0, point), HTCAPTION);
  EXPECT_TRUE(Contains(engine_double::Recorded().top_level_messages, WM_NCHITTEST));

  ASSERT_EQ(CallOverlay("enableClickThrough").kind, MethodReply::Kind::success);
  engine_double::Reset();
  engine_double::HandleTopLevelMessage(WM_NCHITTEST, HTCAPTION);
  EXPECT_EQ(SendMessageW(Top(), WM_NCHITTEST, 0, point), HTTRANSPARENT);
  EXPECT_FALSE(Contains(engine_double::Recorded().top_level_messages, WM_NCHITTEST));
}

TEST_F(ViewHostWindowTest, AHitTestTheEngineLeavesGoesToDefaultProcessing) {
  ASSERT_TRUE(Create());
  RECT bounds{};
  GetWindowRect(Top(), &bounds);
  // The middle of the client area of an overlapped window.
  const POINT middle{(bounds.right - bounds.left) / 2, (bounds.bottom - bounds.top) / 2};
  EXPECT_EQ(SendMessageW(Top(), WM_NCHITTEST, 0, HitTestParameter(Top(), middle)), HTCLIENT);
  EXPECT_TRUE(Contains(engine_double::Recorded().top_level_messages, WM_NCHITTEST));
}

TEST_F(ViewHostWindowTest, AMessageTheEngineHandlesNeverReachesTheBaseHandling) {
  ASSERT_TRUE(Create());
  RECT before{};
  GetWindowRect(Top(), &before);
  engine_double::HandleTopLevelMessage(WM_DPICHANGED, 7);
  RECT suggested{100, 50, 600, 450};
  EXPECT_EQ(SendMessageW(Top(), WM_DPICHANGED, MAKEWPARAM(120, 120),
                         reinterpret_cast<LPARAM>(&suggested)),
            7);
  RECT after{};
  GetWindowRect(Top(), &after);
  EXPECT_TRUE(EqualRect(&before, &after));
}

TEST_F(ViewHostWindowTest, AFontChangeReloadsTheEnginesFontsAndGoesOnToTheBaseHandling) {
  ASSERT_TRUE(Create());
  EXPECT_EQ(SendMessageW(Top(), WM_FONTCHANGE, 0, 0), 0);
  EXPECT_EQ(engine_double::Recorded().font_reloads, 1);
  EXPECT_TRUE(Contains(engine_double::Recorded().top_level_messages, WM_FONTCHANGE));
}

TEST_F(ViewHostWindowTest, DestructionDetachesTheOverlayAndShutsTheEngineDownOnce) {
  ASSERT_TRUE(Create());
  const HWND view = engine_double::ViewWindow();
  window.SetExitOnClose(false);
  DestroyWindow(Top());
  EXPECT_EQ(window.GetHandle(), nullptr);
  EXPECT_EQ(window.ViewController(), nullptr);
  EXPECT_EQ(engine_double::Recorded().destroyed, 1);
  EXPECT_FALSE(IsWindow(view));
  EXPECT_EQ(engine_double::ViewWindow(), nullptr);
}

TEST(ViewHostWindowLifetimeTest, TheObjectsEndAfterTheWindowDestroysNothingTwice) {
  engine_double::Reset();
  {
    ViewHostWindow window(EngineProject::FromDataFolder(L"data"));
    ASSERT_TRUE(window.CreateHidden(L"Pimlet", POINT{10, 10}, SIZE{400, 300}));
    DestroyWindow(window.GetHandle());
    EXPECT_EQ(engine_double::Recorded().destroyed, 1);
  }
  EXPECT_EQ(engine_double::Recorded().destroyed, 1);
}

TEST(ViewHostWindowLifetimeTest, TheObjectsEndWithTheWindowStillThereReleasesEverything) {
  engine_double::Reset();
  HWND top = nullptr;
  HWND view = nullptr;
  {
    ViewHostWindow window(EngineProject::FromDataFolder(L"data"));
    ASSERT_TRUE(window.CreateHidden(L"Pimlet", POINT{10, 10}, SIZE{400, 300}));
    top = window.GetHandle();
    view = engine_double::ViewWindow();
    ASSERT_TRUE(engine_double::HasChannelHandler("pimlet/overlay"));
  }
  EXPECT_EQ(engine_double::Recorded().destroyed, 1);
  EXPECT_FALSE(IsWindow(view));
  EXPECT_FALSE(IsWindow(top));
}

}  // namespace
}  // namespace host
