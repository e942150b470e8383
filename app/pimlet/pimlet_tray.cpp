/*
 * Drives the tray icon and its menu through the tray plug-in's client. The menu is rebuilt from
 * the visibility flag and the selectable characters, then handed over on init, on each visibility
 * change and on setDebugGreetings. A clicked item's key is matched against the toggle, quit and
 * character keys to run the matching callback. The asynchronous members first take a shared
 * pointer to the controller, so it stays alive across their awaits.
 */
#include "app/pimlet/pimlet_tray.h"

#include <exception>
#include <string_view>

#include "app/pimlet/failure_line.h"
#include "app/pimlet/pimlet_bootstrap.h"
#include "plugins/tray/client/tray_client.h"
#include "toolkit/binding/engine_binding.h"
#include "toolkit/foundation/debug_log.h"

namespace app {

using plugins::tray::Menu;
using plugins::tray::MenuItem;
using plugins::tray::TrayClient;
using toolkit::Future;

// Every await below is of a named future: GCC's coroutines mishandle temporaries inside an await
// expression.

namespace {

constexpr std::string_view kIconAsset = "assets/icon/icon_oblin_sunglasses.ico";

// These are the display labels for the menu; a type without a label, such as empty or
// oblinNegative, falls back to its value name.
std::string labelOf(MopiCharacterType type) {
  switch (type) {
    case MopiCharacterType::fusto:
      return "Fusto";
    case MopiCharacterType::oblin:
      return "Oblin";
    case MopiCharacterType::rimola:
      return "Rimola";
    case MopiCharacterType::empty:
    case MopiCharacterType::oblinNegative:
      break;
  }
  return std::string(valueName(type));
}

std::string utf8(const std::filesystem::path& path) {
  // u8string gives UTF-8 as char8_t; copying it byte by byte into a std::string keeps that
  // encoding for the plug-in's string parameter.
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

void call(const std::function<void()>& callback) {
  if (callback) {
    callback();
  }
}

}  // namespace

std::shared_ptr<PimletTrayController> PimletTrayController::create(Options options) {
  return std::shared_ptr<PimletTrayController>(new PimletTrayController(std::move(options)));
}

PimletTrayController::PimletTrayController(Options options)
    : _onShow(std::move(options.onShow)),
      _onHide(std::move(options.onHide)),
      _onSelectCharacter(std::move(options.onSelectCharacter)),
      _onQuit(std::move(options.onQuit)),
      _visible(options.visible) {}

std::filesystem::path PimletTrayController::_iconPath(const std::filesystem::path& programFolder) {
  // make_preferred turns the forward slashes of the asset constant into the platform's separator,
  // which is a backslash on Windows.
  std::filesystem::path path = programFolder / "data" / PIMLET_ENGINE_ASSET_FOLDER / kIconAsset;
  return path.make_preferred();
}

Menu PimletTrayController::_buildMenu(bool visible) {
  Menu menu;
  menu.items.push_back(
      MenuItem::normal(kToggleVisibilityKey, visible ? "Hide Pimlet" : "Show Pimlet"));
  menu.items.push_back(MenuItem::separator());
  for (const MopiCharacterType type : PimletBootstrap::selectableCharacters()) {
    menu.items.push_back(
        MenuItem::normal(kCharacterKeyPrefix + std::string(valueName(type)), labelOf(type)));
  }
  menu.items.push_back(MenuItem::separator());
  menu.items.push_back(MenuItem::normal(kQuitKey, "Quit"));
  return menu;
}

Future<void> PimletTrayController::init() {
  // This is held for the whole coroutine, so the controller cannot be released while an await is
  // pending.
  const auto self = shared_from_this();
  try {
    const std::string iconPath =
        utf8(_iconPath(toolkit::EngineBinding::instance().programFolder()));
    Future<void> icon = TrayClient::instance().setIcon(iconPath);
    co_await icon;
    Future<void> toolTip = TrayClient::instance().setToolTip(kToolTip);
    co_await toolTip;
  } catch (...) {
    toolkit::debugLog(failureLine(kIconFailurePrefix, std::current_exception()));
  }
  Future<void> menu = _syncMenu();
  co_await menu;
}

Future<void> PimletTrayController::setVisible(bool visible) {
  // The flag is set before the rebuild, so the new menu offers the opposite action; if the
  // hand-over fails, the flag stays changed.
  _visible = visible;
  return _syncMenu();
}

Future<void> PimletTrayController::setDebugGreetings(std::vector<std::string> /*greetings*/) {
  return _syncMenu();
}

Future<void> PimletTrayController::_syncMenu() {
  const auto self = shared_from_this();
  Future<void> handedOver = TrayClient::instance().setContextMenu(_buildMenu(_visible));
  co_await handedOver;
}

void PimletTrayController::handleMenuItemClick(const MenuItem& item) {
  if (!item.key) {
    return;
  }
  const std::string& key = *item.key;
  if (key == kToggleVisibilityKey) {
    // The toggle goes by the flag, not the label: when the window is visible it calls onHide.
    // Nothing here changes `_visible`; only setVisible does.
    call(_visible ? _onHide : _onShow);
    return;
  }
  if (key == kQuitKey) {
    call(_onQuit);
    return;
  }
  const std::string_view prefix = kCharacterKeyPrefix;
  if (!key.starts_with(prefix)) {
    return;
  }
  // What follows the prefix must equal a selectable value name exactly: "character_oblin" gives
  // oblin, and an unknown name is ignored.
  const std::string_view name = std::string_view(key).substr(prefix.size());
  for (const MopiCharacterType type : PimletBootstrap::selectableCharacters()) {
    if (valueName(type) == name) {
      if (_onSelectCharacter) {
        _onSelectCharacter(type);
      }
      return;
    }
  }
}

}  // namespace app
