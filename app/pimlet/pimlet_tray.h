#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/models/mopi_character_type.h"
#include "plugins/tray/client/menu.h"
#include "plugins/tray/client/menu_item.h"
#include "toolkit/async/future.h"

namespace app {

// The tray icon and its context menu, the user's only way to hide and show the companion, to
// change the character and to quit. It builds the menu anew whenever the window is shown or
// hidden and turns a clicked item into one of the four callbacks. Made shared (`create`), since
// its asynchronous operations keep it alive until they end.
class PimletTrayController : public std::enable_shared_from_this<PimletTrayController> {
 public:
  struct Options {
    std::function<void()> onShow;
    std::function<void()> onHide;
    std::function<void(MopiCharacterType type)> onSelectCharacter;
    std::function<void()> onQuit;
    bool visible = true;
  };

  static constexpr char kToggleVisibilityKey[] = "toggle_visibility";
  static constexpr char kCharacterKeyPrefix[] = "character_";
  static constexpr char kQuitKey[] = "quit";
  static constexpr char kToolTip[] = "Pimlet";
  static constexpr char kIconFailurePrefix[] = "PimletTray: failed to set tray icon: ";

  static std::shared_ptr<PimletTrayController> create(Options options);
  PimletTrayController(const PimletTrayController&) = delete;
  PimletTrayController& operator=(const PimletTrayController&) = delete;

  // Puts up the icon and its tooltip (a failure of either is logged and passed over), then the
  // menu, whose failure ends the call.
  toolkit::Future<void> init();
  toolkit::Future<void> setVisible(bool visible);
  // Rebuilds the menu; the list is not kept and changes nothing in it.
  toolkit::Future<void> setDebugGreetings(std::vector<std::string> greetings);
  // Acts on a clicked item by its key.
  void handleMenuItemClick(const plugins::tray::MenuItem& item);

  bool visible() const { return _visible; }

 private:
  explicit PimletTrayController(Options options);

  // The seven entries: the show/hide toggle, a separator, the selectable characters, a separator
  // and "Quit".
  static plugins::tray::Menu _buildMenu(bool visible);
  // The icon file in the engine's asset folder, in "data" beside the program in `programFolder`.
  static std::filesystem::path _iconPath(const std::filesystem::path& programFolder);
  // Hands the menu to the tray plug-in.
  toolkit::Future<void> _syncMenu();

  const std::function<void()> _onShow;
  const std::function<void()> _onHide;
  const std::function<void(MopiCharacterType)> _onSelectCharacter;
  const std::function<void()> _onQuit;
  bool _visible;
};

}  // namespace app
