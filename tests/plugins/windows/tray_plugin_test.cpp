/*
 * Drives the tray plug-in through its channel on a test host and checks the outcome in the real
 * shell: whether its icon is up, what events the app receives for clicks on the icon and its
 * context menu, and which requests are refused. The fixture listens on the channel through
 * PluginChannelTest, so events the plug-in sends collect in host.appEvents(). An icon counts as
 * present when the shell accepts a modify of icon id 1 on the plug-in's window. Tests that need an
 * icon call setIcon before anything else.
 */
#include "plugins/tray/windows/tray_plugin.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <shellapi.h>

#include <filesystem>
#include <string>
#include <vector>

#include "plugins/tray/tray_protocol.h"
#include "tests/plugins/windows/support/plugin_channel_test.h"

namespace testsupport {
namespace {

namespace protocol = plugins::tray::protocol;
using codec::EncodableList;
using codec::EncodableValue;
using codec::MethodReply;

// The icon file is looked up beside the running executable, since GetModuleFileNameW with a null
// module gives the program's own path. The UTF-8 path is copied byte for byte into a std::string
// because u8string holds char8_t.
std::string iconPath() {
  wchar_t program[MAX_PATH];
  GetModuleFileNameW(nullptr, program, MAX_PATH);
  const std::u8string path =
      (std::filesystem::path(program).parent_path() / "icon_oblin_sunglasses.ico").u8string();
  return std::string(path.begin(), path.end());
}

// Builds one menu-entry map. A null label leaves the label key out entirely, as the separator
// below needs, rather than sending an empty string.
EncodableValue item(std::int32_t id, const char* type, const char* label, bool enabled) {
  codec::EncodableMap entry{{EncodableValue(protocol::kItemId), EncodableValue(id)},
                            {EncodableValue(protocol::kItemType), EncodableValue(type)},
                            {EncodableValue(protocol::kItemEnabled), EncodableValue(enabled)}};
  if (label != nullptr) {
    entry.emplace(EncodableValue(protocol::kItemLabel), EncodableValue(label));
  }
  return EncodableValue(std::move(entry));
}

// Wraps the items under the menu-items key, the shape setContextMenu takes.
EncodableValue menuOf(EncodableList items) {
  return map({{protocol::kMenuItems, EncodableValue(std::move(items))}});
}

// The base constructor has already started listening on the channel, so registering here means the
// plug-in is on the host before any test body runs.
struct TrayPluginTest : PluginChannelTest {
  TrayPluginTest() : PluginChannelTest(TestHost::Options{}, protocol::kChannel) {
    TrayPluginRegisterWithRegistrar(PimletEngineGetPluginRegistrar(host.engine(), "TrayPlugin"));
  }
  void setIcon() {
    expectSuccess(protocol::kSetIcon, map({{protocol::kIconPath, iconPath()},
                                           {protocol::kIconId, "icon-1"},
                                           {protocol::kIsTemplate, false},
                                           {protocol::kIconPosition, protocol::kIconPositionLeft},
                                           {protocol::kIconSize, 18}}));
  }
  // The plug-in's own window, whose icon the shell knows by id 1.
  static HWND trayWindow() { return FindWindowW(L"PimletTrayWindow", nullptr); }
  // Whether the shell holds the icon now: only an icon that is up can be modified.
  static bool iconIsUp() {
    NOTIFYICONDATAW data{};
    data.cbSize = sizeof(data);
    data.hWnd = trayWindow();
    data.uID = 1;
    // No uFlags are set, so a successful NIM_MODIFY changes nothing about the icon; only its
    // result is used.
    return Shell_NotifyIconW(NIM_MODIFY, &data) != FALSE;
  }
  // Returns a copy of every event the app has received on the channel so far, in arrival order.
  std::vector<EncodableValue> events() {
    const EncodableList all = host.appEvents();
    return std::vector<EncodableValue>(all.begin(), all.end());
  }
};

TEST_F(TrayPluginTest, TheIconIsAddedWithItsTooltipAndRemoved) {
  ASSERT_NE(trayWindow(), nullptr);
  // The arguments are well formed, so the refusal before any setIcon must carry kErrorFailed, not
  // a bad-arguments code.
  EXPECT_EQ(call(protocol::kSetToolTip, map({{protocol::kToolTip, "Pimlet"}})).errorCode,
            protocol::kErrorFailed)
      << "no icon is up yet";
  setIcon();
  EXPECT_TRUE(iconIsUp());
  expectSuccess(protocol::kSetToolTip, map({{protocol::kToolTip, "Pimlet"}}));
  setIcon();  // again: the same icon gets the new image
  EXPECT_TRUE(iconIsUp());
  expectSuccess(protocol::kRemoveIcon);
  EXPECT_FALSE(iconIsUp());
  // A second removal with no icon up still succeeds, so removal can safely be repeated.
  expectSuccess(protocol::kRemoveIcon);
}

TEST_F(TrayPluginTest, TheIconComesBackWhenTheTaskbarIsCreatedAnew) {
  setIcon();
  // The shell forgets the icon, as when Explorer restarts, and then announces itself.
  NOTIFYICONDATAW data{};
  data.cbSize = sizeof(data);
  data.hWnd = trayWindow();
  data.uID = 1;
  // Deleting the icon behind the plug-in's back and then announcing the taskbar reproduces a shell
  // restart; the plug-in has to add the icon again.
  ASSERT_TRUE(Shell_NotifyIconW(NIM_DELETE, &data));
  ASSERT_FALSE(iconIsUp());
  // RegisterWindowMessageW returns the same id for the same name in every process, so this is the
  // message the plug-in's window receives from a real taskbar.
  SendMessageW(trayWindow(), RegisterWindowMessageW(L"TaskbarCreated"), 0, 0);
  EXPECT_TRUE(iconIsUp());
}

TEST_F(TrayPluginTest, PressesOnTheIconArriveAsEventsWithTheirButton) {
  setIcon();
  // What the shell sends the icon's window for clicks on the icon.
  const UINT iconMessage = WM_APP + 1;
  // Five mouse messages go in, but only button downs and ups count. The move must produce no
  // event, hence exactly four are expected.
  for (UINT mouse : {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_RBUTTONDOWN, WM_RBUTTONUP, WM_MOUSEMOVE}) {
    // wParam carries the icon's id, 1, and lParam the mouse message.
    SendMessageW(trayWindow(), iconMessage, 1, mouse);
  }
  // Events arrive through the host's loop, so it is pumped until four are there before the exact
  // count is checked.
  ASSERT_TRUE(host.pumpUntil([&] { return events().size() >= 4; }));
  const std::vector<EncodableValue> got = events();
  ASSERT_EQ(got.size(), 4u);
  const char* methods[] = {protocol::kEventIconPressed, protocol::kEventIconReleased,
                           protocol::kEventIconPressed, protocol::kEventIconReleased};
  const char* buttons[] = {protocol::kButtonLeft, protocol::kButtonLeft, protocol::kButtonRight,
                           protocol::kButtonRight};
  // The expected order is left press, left release, right press, right release: the order the
  // messages were sent, without the move.
  for (std::size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(*valueAt(got[i], "method")->asString(), methods[i]);
    EXPECT_EQ(valueAt(got[i], "arguments"), map({{protocol::kButton, buttons[i]}}));
  }
}

// Chooses the menu's second enabled item by keyboard once the menu is up, from inside its loop.
void CALLBACK chooseSecondItem(HWND, UINT, UINT_PTR timer, DWORD) {
  // Until the menu's window exists the timer keeps firing every 20 ms. Once it exists the timer is
  // killed, so the keys go out only once.
  if (FindWindowW(L"#32768", nullptr) == nullptr) {
    return;
  }
  KillTimer(nullptr, timer);
  HWND menuOwner = FindWindowW(L"PimletTrayWindow", nullptr);
  // The first down selects item 41. The second skips separator 42 and lands on 43, which return
  // chooses.
  for (WPARAM key : {VK_DOWN, VK_DOWN, VK_RETURN}) {
    // The keys are posted, not sent, so the menu's modal loop picks them up from the thread's
    // queue.
    PostMessageW(menuOwner, WM_KEYDOWN, key, 0);
  }
}

TEST_F(TrayPluginTest, AClickOnTheContextMenuArrivesAsTheItemsIdWhileTheAppRuns) {
  setIcon();
  expectSuccess(protocol::kSetContextMenu,
                menuOf({item(41, protocol::kItemTypeNormal, "Hide Pimlet", true),
                        item(42, protocol::kItemTypeSeparator, nullptr, false),
                        item(43, protocol::kItemTypeNormal, "Fusto", true),
                        item(44, protocol::kItemTypeNormal, "Quit", true)}));
  // The timer is armed before the pop-up request because it must fire from the menu's own loop,
  // which runs while that request is handled.
  SetTimer(nullptr, 0, 20, &chooseSecondItem);
  expectSuccess(protocol::kPopUpContextMenu, map({{protocol::kBringAppToFront, true}}));
  // The click comes back as an event, so the host is pumped until one arrives.
  ASSERT_TRUE(host.pumpUntil([&] { return !events().empty(); }));
  const std::vector<EncodableValue> got = events();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(*valueAt(got[0], "method")->asString(), protocol::kEventMenuItemClicked);
  // 43 is the id given to the item labelled Fusto, the second enabled entry.
  EXPECT_EQ(valueAt(got[0], "arguments"), map({{protocol::kItemId, 43}}));
}

TEST_F(TrayPluginTest, BadIconsAndMenusAreRefused) {
  // A path to no file is well typed but cannot be loaded. It is refused with kErrorFailed rather
  // than bad arguments, and no icon is put up.
  const MethodReply missingFile =
      call(protocol::kSetIcon, map({{protocol::kIconPath, "C:\\no\\such.ico"}}));
  EXPECT_EQ(missingFile.errorCode, protocol::kErrorFailed);
  EXPECT_FALSE(iconIsUp());
  // Each case is a well-formed call whose arguments must be refused: no map, wrong value types,
  // item id 0, an unknown item type, a repeated id, a non-map item, a non-boolean flag, and texts
  // that are not UTF-8.
  const struct {
    const char* method;
    EncodableValue arguments;
  } cases[] = {
      {protocol::kSetIcon, EncodableValue()},
      {protocol::kSetIcon, map({{protocol::kIconPath, 5}})},
      {protocol::kSetIcon, map({{protocol::kIconPath, iconPath()}, {protocol::kIconSize, "18"}})},
      {protocol::kSetToolTip, map({{protocol::kToolTip, true}})},
      {protocol::kSetContextMenu, EncodableValue()},
      {protocol::kSetContextMenu, menuOf({item(0, protocol::kItemTypeNormal, "Zero", true)})},
      {protocol::kSetContextMenu, menuOf({item(1, "checkbox", "Kind", true)})},
      {protocol::kSetContextMenu, menuOf({item(1, protocol::kItemTypeNormal, "A", true),
                                          item(1, protocol::kItemTypeNormal, "B", true)})},
      {protocol::kSetContextMenu, menuOf({EncodableValue("not an item")})},
      {protocol::kPopUpContextMenu, map({{protocol::kBringAppToFront, "yes"}})},
      // Texts that are not UTF-8 are refused, not shown in part or with substitutes.
      {protocol::kSetIcon, map({{protocol::kIconPath, "C:\\icons\\\xFF.ico"}})},
      {protocol::kSetToolTip, map({{protocol::kToolTip, "Pimlet \xC3"}})},
      {protocol::kSetContextMenu, menuOf({item(1, protocol::kItemTypeNormal, "Quit\x80", true)})},
  };
  // Every case must come back as kErrorBadArguments; the method name is streamed so a failing
  // expectation names its case.
  for (const auto& c : cases) {
    const MethodReply reply = call(c.method, c.arguments);
    EXPECT_EQ(reply.kind, MethodReply::Kind::error) << c.method;
    EXPECT_EQ(reply.errorCode, protocol::kErrorBadArguments) << c.method;
  }
  // A byte sequence that does not decode as a method call is also reported as bad arguments by
  // this plug-in.
  const std::optional<MethodReply> garbage = host.sendRawFromApp(protocol::kChannel, {0x42});
  ASSERT_TRUE(garbage);
  EXPECT_EQ(garbage->errorCode, protocol::kErrorBadArguments);
}

}  // namespace
}  // namespace testsupport
