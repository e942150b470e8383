/*
 * Checks that the channel names of the plugins, and the method, event and argument-key names
 * within each plugin's protocol, are non-empty and never repeat within the set being checked. Each
 * test hands one group of protocol constants to a shared helper that tracks the names seen so far
 * in a set.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "plugins/screen/screen_protocol.h"
#include "plugins/tray/tray_protocol.h"
#include "plugins/window_manager/window_manager_protocol.h"

namespace {

// A method or event name used twice on one channel would make one side serve the wrong request.
void expectDistinct(const std::vector<std::string>& names) {
  std::set<std::string> seen;
  for (const auto& name : names) {
    // An empty name is flagged as well, since it could not name a method or event.
    EXPECT_FALSE(name.empty());
    // set::insert returns false in .second when the name is already present, which marks the
    // repeat.
    EXPECT_TRUE(seen.insert(name).second) << "\"" << name << "\" is used twice";
  }
}

TEST(PluginProtocols, ChannelsAreDistinct) {
  // The overlay channel is given as a literal here, so its name is checked against the three
  // plugin channels too.
  expectDistinct({plugins::window_manager::protocol::kChannel, plugins::screen::protocol::kChannel,
                  plugins::tray::protocol::kChannel, "pimlet/overlay"});
}

TEST(PluginProtocols, WindowManagerNamesEachMethodAndEventOnce) {
  namespace wm = plugins::window_manager::protocol;
  expectDistinct({wm::kEnsureInitialized,
                  wm::kWaitUntilReadyToShow,
                  wm::kGetBounds,
                  wm::kSetBounds,
                  wm::kSetPosition,
                  wm::kSetSize,
                  wm::kSetMinimumSize,
                  wm::kSetMaximumSize,
                  wm::kCenter,
                  wm::kSetTitleBarStyle,
                  wm::kSetAsFrameless,
                  wm::kSetHasShadow,
                  wm::kSetBackgroundColor,
                  wm::kIsFullScreen,
                  wm::kSetFullScreen,
                  wm::kIsMaximized,
                  wm::kUnmaximize,
                  wm::kIsMinimized,
                  wm::kRestore,
                  wm::kSetAlwaysOnTop,
                  wm::kSetSkipTaskbar,
                  wm::kHide,
                  wm::kStartDragging,
                  wm::kSetPreventClose,
                  wm::kEventCloseRequested,
                  wm::kEventMoved});
}

TEST(PluginProtocols, ScreenNamesEachMethodOnce) {
  namespace screen = plugins::screen::protocol;
  // Method names and display map keys are checked as separate groups, so a key may share a name
  // with a method.
  expectDistinct(
      {screen::kGetPrimaryDisplay, screen::kGetAllDisplays, screen::kGetCursorScreenPoint});
  expectDistinct({screen::kId, screen::kSize, screen::kWorkAreaOrigin, screen::kWorkAreaSize,
                  screen::kScaleFactor});
}

TEST(PluginProtocols, TrayNamesEachMethodAndEventOnce) {
  namespace tray = plugins::tray::protocol;
  expectDistinct({tray::kSetIcon, tray::kSetToolTip, tray::kSetContextMenu, tray::kPopUpContextMenu,
                  tray::kRemoveIcon, tray::kEventIconPressed, tray::kEventIconReleased,
                  tray::kEventMenuItemClicked});
  // Menu item keys form their own group, apart from the tray's methods and events.
  expectDistinct(
      {tray::kItemId, tray::kItemKey, tray::kItemType, tray::kItemLabel, tray::kItemEnabled});
}

}  // namespace
