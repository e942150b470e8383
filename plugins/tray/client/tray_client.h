#pragma once

#include <functional>
#include <memory>
#include <string>

#include "plugins/tray/client/menu.h"
#include "plugins/tray/client/tray_event.h"
#include "plugins/tray/client/tray_icon_options.h"
#include "toolkit/async/future.h"
#include "toolkit/foundation/observer_list.h"
#include "toolkit/foundation/random_generator.h"
#include "toolkit/foundation/subscription.h"
#include "toolkit/services/method_channel.h"

namespace toolkit {
class EngineBinding;
class Messenger;
}  // namespace toolkit

namespace plugins::tray {

namespace detail {
struct TrayClientState;
}

using TrayEventListener = std::function<void(const TrayEvent& event)>;

// The app's side of the system-tray plug-in (tray_protocol.h). Every request completes when the
// plug-in has answered and fails with the channel's errors. The icon's events and the clicks on
// the menu go to the listeners, on the app's loop; a click is matched against the menu whose
// hand-over succeeded last.
class TrayClient {
 public:
  explicit TrayClient(toolkit::Messenger& messenger);
  explicit TrayClient(toolkit::EngineBinding& binding);
  TrayClient(const TrayClient&) = delete;
  TrayClient& operator=(const TrayClient&) = delete;
  ~TrayClient();

  // The process's client, on the binding's messenger.
  static TrayClient& instance();

  // Puts up the icon from the file at `iconPath`, with a fresh random identifier.
  toolkit::Future<void> setIcon(std::string iconPath, TrayIconOptions options = {});
  toolkit::Future<void> setToolTip(std::string toolTip);
  // Hands `menu` over with new ids for all its items.
  toolkit::Future<void> setContextMenu(Menu menu);
  toolkit::Future<void> popUpContextMenu(bool bringAppToFront = false);
  toolkit::Future<void> removeIcon();

  // The menu that clicks are matched against: the last one handed over successfully.
  const Menu& currentMenu() const;

  toolkit::Subscription addListener(TrayEventListener listener);

 private:
  std::string freshIconId();

  // Shared with the hand-overs under way; the event handler reaches it weakly.
  std::shared_ptr<detail::TrayClientState> _shared;
  toolkit::RandomGenerator _random;
  std::int32_t _lastItemId = 0;
  std::uint64_t _menusSent = 0;
};

}  // namespace plugins::tray
