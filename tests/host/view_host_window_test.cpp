/*
 * Tests ViewHostWindow, the main window that embeds the engine's view, against the engine double.
 * The double records each engine call together with the view window's parent and subclassing state
 * at that moment. CreationSteps and FirstCall turn that journal into ordered steps and positions,
 * so tests can check the order of calls and not only their presence. Each fixture test starts from
 * a reset double, creates the window hidden at (10, 10) with a 400 by 300 size, and checks how
 * creation, frames, hit tests, forwarded messages and destruction reach the engine and the base
 * window.
 */
#include "host/view_host_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "codec/standard_codec.h"
#include "tests/host/engine_double/engine_double.h"
#include "tests/host/support/test_window.h"

namespace host {
namespace {

using codec::MethodReply;
using engine_double::EngineCall;
using engine_double::RecordedCall;
using host_testing::HitTestParameter;

bool Contains(const std::vector<UINT>& messages, UINT message) {
  return std::find(messages.begin(), messages.end(), message) != messages.end();
}

// The steps of the main window's creation as the engine saw them: its calls, and between them
// the moments the view window was first seen as the child of `top` and as subclassed. The
// registrar requests and the plug-ins' own calls make one step.
std::vector<std::string> CreationSteps(const std::vector<RecordedCall>& calls, HWND top) {
  std::vector<std::string> steps;
  bool attached = false;
  bool subclassed = false;
  for (const RecordedCall& recorded : calls) {
    // The view's state is checked before the call's own step. "view attached" therefore lands just
    // before the first call made after the view was reparented.
    if (!attached && recorded.view_parent == top) {
      steps.emplace_back("view attached");
      attached = true;
    }
    if (!subclassed && recorded.view_subclassed) {
      steps.emplace_back("view subclassed");
      subclassed = true;
    }
    switch (recorded.call) {
      case EngineCall::create_view_controller:
        steps.emplace_back("view controller created");
        break;
      case EngineCall::get_plugin_registrar:
        // Only adjacent registrar calls merge: twelve in a row give one "plug-ins registered"
        // step. A registrar call after another step would add a second one.
        if (steps.empty() || steps.back() != "plug-ins registered") {
          steps.emplace_back("plug-ins registered");
        }
        break;
      case EngineCall::set_channel_handler:
        if (recorded.subject == OverlayController::kChannelName) {
          steps.emplace_back("overlay channel bound");
        }
        break;
      case EngineCall::set_next_frame_callback:
        steps.emplace_back("next-frame callback set");
        break;
      case EngineCall::force_redraw:
        steps.emplace_back("redraw forced");
        break;
      default:
        break;
    }
  }
  return steps;
}

// Where the first call of `kind` (on `subject`, when given) stands in `calls`; none if absent.
std::optional<std::size_t> FirstCall(const std::vector<RecordedCall>& calls, EngineCall kind,
                                     const std::string& subject = {}) {
  for (std::size_t index = 0; index < calls.size(); ++index) {
    // An empty subject matches a call on any subject.
    if (calls[index].call == kind && (subject.empty() || calls[index].subject == subject)) {
      return index;
    }
  }
  return std::nullopt;
}

EngineProject ProjectWithArguments() {
  EngineProject project = EngineProject::FromDataFolder(L"data");
  // The second argument holds a space and bytes above 0x7F, to show the arguments reach the engine
  // byte for byte.
  project.entry_point_arguments = {"first", "zweite \xC3\xA9"};
  return project;
}

MethodReply CallOverlay(const std::string& method) {
  const auto reply = engine_double::Deliver(OverlayController::kChannelName,
                                            codec::encodeMethodCall({method, {}}));
  // No reply, or a reply that does not decode to a value, becomes notImplemented. A test's success
  // assertion then fails instead of reading an empty optional.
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

  // Each fixture test gets an object built from the project with arguments; the window itself is
  // made only by Create.
  ViewHostWindow window{ProjectWithArguments()};
};

TEST_F(ViewHostWindowTest, CreationStartsTheEngineAtTheClientSizeWithTheProject) {
  ASSERT_TRUE(Create());
  const engine_double::Journal& journal = engine_double::Recorded();
  ASSERT_EQ(journal.created.size(), 1u);
  const engine_double::CreatedViewController& created = journal.created[0];
  const RECT client = window.ClientBounds();
  // The engine is sized to the client area, not to the requested window size, since the frame and
  // caption take part of the window.
  EXPECT_EQ(created.width, client.right - client.left);
  EXPECT_EQ(created.height, client.bottom - client.top);
  // Each path is the project's data folder joined with a fixed name.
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
  // Client rectangles start at (0, 0), so equal right and bottom edges mean the view fills the
  // whole client area.
  EXPECT_EQ(view_bounds.right, client.right);
  EXPECT_EQ(view_bounds.bottom, client.bottom);
  EXPECT_TRUE(engine_double::HasChannelHandler("pimlet/overlay"));
  // The property on the view window points at this window's overlay controller.
  EXPECT_EQ(GetPropW(view, OverlayController::kOwnerProperty), &window.Overlay());
  EXPECT_TRUE(engine_double::HasNextFrameCallback());
  EXPECT_EQ(engine_double::Recorded().redraws, 1);
}

TEST_F(ViewHostWindowTest, CreationRunsItsStepsInOrder) {
  ASSERT_TRUE(Create());
  const std::vector<RecordedCall>& calls = engine_double::Recorded().calls;
  // Plug-ins are registered before the view is attached, and the view is subclassed only after the
  // overlay channel is bound. The redraw comes last, after the next-frame callback.
  EXPECT_EQ(CreationSteps(calls, Top()), (std::vector<std::string>{
                                             "view controller created",
                                             "plug-ins registered",
                                             "view attached",
                                             "overlay channel bound",
                                             "view subclassed",
                                             "next-frame callback set",
                                             "redraw forced",
                                         }));
  // The registrar requests are counted here because CreationSteps merges them into one step.
  EXPECT_EQ(std::count_if(calls.begin(), calls.end(),
                          [](const RecordedCall& recorded) {
                            return recorded.call == EngineCall::get_plugin_registrar;
                          }),
            12);
}

TEST_F(ViewHostWindowTest, TheWindowShowsWithTheFirstFrame) {
  ASSERT_TRUE(Create());
  // The window stays hidden until the engine presents its first frame.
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
  // Creation stops at the failed view: no plug-in registration, channel binding or redraw follows
  // it.
  EXPECT_EQ(FirstCall(journal.calls, EngineCall::get_plugin_registrar), std::nullopt);
  EXPECT_EQ(journal.redraws, 0);
  EXPECT_FALSE(engine_double::HasChannelHandler("pimlet/overlay"));
  EXPECT_EQ(journal.destroyed, 0) << "the failed controller stays until the object goes";
  EXPECT_NE(window.ViewController(), nullptr);
}

TEST_F(ViewHostWindowTest, WithClickThroughOnTheHostAnswersHitTestsBeforeTheEngine) {
  ASSERT_TRUE(Create());
  // The double answers WM_NCHITTEST on the top-level window with HTCAPTION, so the host's result
  // shows whether the engine was asked.
  engine_double::HandleTopLevelMessage(WM_NCHITTEST, HTCAPTION);
  const LPARAM point = HitTestParameter(Top(), POINT{5, 5});

  EXPECT_EQ(SendMessageW(Top(), WM_NCHITTEST, 0, point), HTCAPTION);
  EXPECT_TRUE(Contains(engine_double::Recorded().top_level_messages, WM_NCHITTEST));

  ASSERT_EQ(CallOverlay("enableClickThrough").kind, MethodReply::Kind::success);
  // Reset clears the journal, so the check below covers only the second hit test. The answer is
  // set again after it, and the window keeps its click-through state.
  engine_double::Reset();
  engine_double::HandleTopLevelMessage(WM_NCHITTEST, HTCAPTION);
  // With click-through on, the host answers HTTRANSPARENT itself, and the engine never sees the
  // message.
  EXPECT_EQ(SendMessageW(Top(), WM_NCHITTEST, 0, point), HTTRANSPARENT);
  EXPECT_FALSE(Contains(engine_double::Recorded().top_level_messages, WM_NCHITTEST));
}

TEST_F(ViewHostWindowTest, AHitTestTheEngineLeavesGoesToDefaultProcessing) {
  ASSERT_TRUE(Create());
  const RECT client = window.ClientBounds();
  const POINT middle{client.right / 2, client.bottom / 2};
  // The engine leaves this hit test unanswered, so default processing returns HTCLIENT for a
  // client point.
  EXPECT_EQ(SendMessageW(Top(), WM_NCHITTEST, 0, HitTestParameter(Top(), middle)), HTCLIENT);
  EXPECT_TRUE(Contains(engine_double::Recorded().top_level_messages, WM_NCHITTEST));

  // Only the default window procedure knows where the overlapped window's caption is.
  RECT bounds{};
  GetWindowRect(Top(), &bounds);
  POINT client_origin{0, 0};
  ClientToScreen(Top(), &client_origin);
  // The point lies half a caption height above the client area's top and is centred horizontally,
  // which falls on the overlapped window's caption.
  const POINT caption{(bounds.left + bounds.right) / 2,
                      client_origin.y - GetSystemMetrics(SM_CYCAPTION) / 2};
  // Guards that the computed point is still inside the window, so a window without a caption fails
  // here rather than at the hit test.
  ASSERT_GT(caption.y, bounds.top);
  const LPARAM on_caption = MAKELPARAM(caption.x, caption.y);
  EXPECT_EQ(SendMessageW(Top(), WM_NCHITTEST, 0, on_caption), HTCAPTION);
}

TEST_F(ViewHostWindowTest, AMessageTheEngineHandlesNeverReachesTheBaseHandling) {
  ASSERT_TRUE(Create());
  RECT before{};
  GetWindowRect(Top(), &before);
  // The double handles WM_DPICHANGED with the result 7.
  engine_double::HandleTopLevelMessage(WM_DPICHANGED, 7);
  RECT suggested{100, 50, 600, 450};
  // On its own the base window moves to the suggested rectangle. Here the engine's result comes
  // back and the window stays where it was.
  EXPECT_EQ(SendMessageW(Top(), WM_DPICHANGED, MAKEWPARAM(120, 120),
                         reinterpret_cast<LPARAM>(&suggested)),
            7);
  RECT after{};
  GetWindowRect(Top(), &after);
  EXPECT_TRUE(EqualRect(&before, &after));
}

TEST_F(ViewHostWindowTest, AFontChangeTheEngineLeavesReloadsItsFonts) {
  ASSERT_TRUE(Create());
  // The engine leaves the first font change, so the host reloads fonts itself and returns 0.
  EXPECT_EQ(SendMessageW(Top(), WM_FONTCHANGE, 0, 0), 0);
  EXPECT_EQ(engine_double::Recorded().font_reloads, 1);
  EXPECT_TRUE(Contains(engine_double::Recorded().top_level_messages, WM_FONTCHANGE));

  engine_double::HandleTopLevelMessage(WM_FONTCHANGE, 5);
  EXPECT_EQ(SendMessageW(Top(), WM_FONTCHANGE, 0, 0), 5);
  EXPECT_EQ(engine_double::Recorded().font_reloads, 1) << "a font change the engine handles";
}

TEST_F(ViewHostWindowTest, DestructionDetachesTheOverlayAndShutsTheEngineDownOnce) {
  ASSERT_TRUE(Create());
  const HWND view = engine_double::ViewWindow();
  // Turns the quit message off so destroying the window posts nothing to the test thread's queue.
  window.SetExitOnClose(false);
  // Resetting drops the creation calls, so the journal holds only what destruction does.
  engine_double::Reset();
  DestroyWindow(Top());

  const std::vector<RecordedCall>& calls = engine_double::Recorded().calls;
  const auto unbound =
      FirstCall(calls, EngineCall::clear_channel_handler, OverlayController::kChannelName);
  const auto shut_down = FirstCall(calls, EngineCall::destroy_view_controller);
  ASSERT_TRUE(unbound.has_value());
  ASSERT_TRUE(shut_down.has_value());
  EXPECT_LT(*unbound, *shut_down) << "the overlay closes its channel before the engine goes";
  EXPECT_FALSE(calls[*shut_down].view_subclassed)
      << "the view has its own procedure back when the engine goes";
  // Destruction clears both the window handle and the controller pointer.
  EXPECT_EQ(window.GetHandle(), nullptr);
  EXPECT_EQ(window.ViewController(), nullptr);
  EXPECT_EQ(engine_double::Recorded().destroyed, 1);
  EXPECT_FALSE(IsWindow(view));
  EXPECT_EQ(engine_double::ViewWindow(), nullptr);
}

// Destroying the window shuts the engine down, and the object's later end must not do it again.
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

// When the object ends while its window still exists, the engine must shut down once and both the
// top-level and the view windows must be destroyed.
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
