/*
 * Implements the app's side of the tray channel. Requests go out through `invokeMethod`, and
 * events from the native side come back as method calls that `deliverEvent` answers. The channel,
 * the listeners and the menu that clicks are matched against live in a `TrayClientState` shared by
 * the client and by any `handOver` coroutine still waiting, so a late reply can still update that
 * state. `setContextMenu` numbers the items and tags each hand-over with a rising sequence number.
 * `handOver` adopts a menu only after the plug-in has accepted it, and only if no later hand-over
 * was adopted first.
 */
#include "plugins/tray/client/tray_client.h"

#include <cstdio>
#include <limits>
#include <utility>

#include "plugins/tray/tray_protocol.h"
#include "toolkit/async/event_loop.h"
#include "toolkit/binding/engine_binding.h"
#include "toolkit/binding/messenger.h"
#include "toolkit/foundation/debug_log.h"
#include "toolkit/foundation/errors.h"
#include "toolkit/services/channel_values.h"

namespace plugins::tray {

namespace protocol = plugins::tray::protocol;
namespace values = toolkit::channel_values;
using codec::EncodableList;
using codec::EncodableMap;
using codec::EncodableValue;
using toolkit::Future;

namespace detail {

// The client and each pending hand-over hold this through a shared_ptr. The event handler holds it
// only weakly.
struct TrayClientState {
  explicit TrayClientState(toolkit::Messenger& messenger)
      : channel(messenger, protocol::kChannel) {}

  toolkit::MethodChannel channel;
  toolkit::ObserverList<TrayEvent> listeners;
  Menu currentMenu;
  // The sequence of the adopted menu; it is 0 until the first hand-over succeeds.
  std::uint64_t currentMenuSequence = 0;
};

}  // namespace detail

using detail::TrayClientState;

namespace {

// Awaits the reply and drops its value, so the caller's future completes when the plug-in answers
// and carries any channel error.
Future<void> done(Future<EncodableValue> reply) {
  co_await reply;
}

EncodableValue itemArgument(const MenuItem& item) {
  EncodableMap map{
      {protocol::kItemId, item.id},
      {protocol::kItemType, item.kind == MenuItem::Kind::separator ? protocol::kItemTypeSeparator
                                                                   : protocol::kItemTypeNormal},
      {protocol::kItemEnabled, item.enabled}};
  // Key and label are left out when unset, since the protocol allows both to be missing. A
  // separator made by MenuItem::separator() has neither.
  if (item.key) {
    map.emplace(protocol::kItemKey, *item.key);
  }
  if (item.label) {
    map.emplace(protocol::kItemLabel, *item.label);
  }
  return map;
}

// A menu becomes the one clicks are matched against once the plug-in has taken it, unless a
// later hand-over got there first.
Future<void> handOver(std::shared_ptr<TrayClientState> shared, Menu menu, std::uint64_t sequence) {
  EncodableList items;
  for (const MenuItem& item : menu.items) {
    items.push_back(itemArgument(item));
  }
  // A named future: GCC's coroutines mishandle temporaries inside an await expression.
  Future<EncodableValue> reply = shared->channel.invokeMethod(
      protocol::kSetContextMenu, EncodableMap{{protocol::kMenuItems, std::move(items)}});
  // An error reply throws here, so the menu is never adopted and currentMenu keeps the last menu
  // the plug-in accepted.
  co_await reply;
  // Replies may arrive out of order. If menu 2 has been adopted first, menu 1's later reply finds
  // 1 < 2 and is discarded.
  if (sequence > shared->currentMenuSequence) {
    shared->currentMenuSequence = sequence;
    shared->currentMenu = std::move(menu);
  }
}

TrayEvent::Button buttonFrom(const EncodableValue& arguments, const std::string& what) {
  const std::string button = values::text(values::map(arguments, what), protocol::kButton, what);
  if (button == protocol::kButtonLeft) {
    return TrayEvent::Button::left;
  }
  if (button == protocol::kButtonRight) {
    return TrayEvent::Button::right;
  }
  // deliverEvent catches this and answers with kErrorBadArguments.
  throw toolkit::FormatError(what + ": unknown button \"" + button + "\"");
}

std::optional<TrayEvent> eventFrom(const TrayClientState& shared, const codec::MethodCall& call) {
  const std::string what = "Tray." + call.method;
  TrayEvent event;
  if (call.method == protocol::kEventIconPressed || call.method == protocol::kEventIconReleased) {
    event.kind = call.method == protocol::kEventIconPressed ? TrayEvent::Kind::iconPressed
                                                            : TrayEvent::Kind::iconReleased;
    event.button = buttonFrom(call.arguments, what);
    return event;
  }
  // Only menuItemClicked gets here, because deliverEvent has already filtered out other names. A
  // missing or non-integer id throws FormatError.
  const std::int32_t id = values::int32(values::map(call.arguments, what), protocol::kItemId, what);
  const MenuItem* item = shared.currentMenu.findById(id);
  if (item == nullptr) {
    return std::nullopt;  // a click on a menu that was replaced meanwhile
  }
  event.kind = TrayEvent::Kind::menuItemClicked;
  event.item = *item;
  return event;
}

codec::MethodReply deliverEvent(TrayClientState& shared, const codec::MethodCall& call) {
  if (call.method != protocol::kEventIconPressed && call.method != protocol::kEventIconReleased &&
      call.method != protocol::kEventMenuItemClicked) {
    toolkit::debugLog("TrayClient: dropped an unknown event \"" + call.method + "\"");
    return codec::MethodReply::notImplemented();
  }
  std::optional<TrayEvent> event;
  try {
    event = eventFrom(shared, call);
  } catch (const toolkit::FormatError& error) {
    toolkit::debugLog("TrayClient: dropped an event: " + error.message());
    return codec::MethodReply::error(protocol::kErrorBadArguments, error.message());
  }
  // A stale click yields no event but is still answered with success: the call was well formed,
  // and the native side ignores answers anyway.
  if (event) {
    shared.listeners.notify(*event);
  }
  return codec::MethodReply::success();
}

}  // namespace

TrayClient::TrayClient(toolkit::Messenger& messenger)
    : _shared(std::make_shared<TrayClientState>(messenger)) {
  _shared->channel.setMethodCallHandler(
      [weak = std::weak_ptr<TrayClientState>(_shared)](const codec::MethodCall& call) {
        // Once the state is gone the lock fails, and the call is answered not implemented.
        auto shared = weak.lock();
        return shared ? deliverEvent(*shared, call) : codec::MethodReply::notImplemented();
      });
}

TrayClient::TrayClient(toolkit::EngineBinding& binding) : TrayClient(binding.messenger()) {}

TrayClient::~TrayClient() = default;

TrayClient& TrayClient::instance() {
  return toolkit::EngineBinding::instance().service<TrayClient>();
}

// Sixteen hex digits drawn from `_random`, which is 64 random bits, made anew for every setIcon
// call.
std::string TrayClient::freshIconId() {
  std::string id;
  for (int i = 0; i < 16; ++i) {
    id += "0123456789abcdef"[_random.nextInt(16)];
  }
  return id;
}

Future<void> TrayClient::setIcon(std::string iconPath, TrayIconOptions options) {
  return done(_shared->channel.invokeMethod(
      protocol::kSetIcon,
      EncodableMap{{protocol::kIconPath, std::move(iconPath)},
                   {protocol::kIconId, freshIconId()},
                   {protocol::kIsTemplate, options.isTemplate},
                   {protocol::kIconPosition, options.iconPosition == TrayIconOptions::Position::left
                                                 ? protocol::kIconPositionLeft
                                                 : protocol::kIconPositionRight},
                   {protocol::kIconSize, std::int32_t{options.iconSize}}}));
}

Future<void> TrayClient::setToolTip(std::string toolTip) {
  return done(_shared->channel.invokeMethod(
      protocol::kSetToolTip, EncodableMap{{protocol::kToolTip, std::move(toolTip)}}));
}

Future<void> TrayClient::setContextMenu(Menu menu) {
  for (MenuItem& item : menu.items) {
    // Ids keep counting across menus, so a replaced menu's ids are not reused. Past INT32_MAX they
    // wrap to 1, never to 0 or a negative number, which the protocol refuses. With `_lastItemId`
    // at 2147483646, a three-item menu gets 2147483647, 1 and 2.
    _lastItemId = _lastItemId == std::numeric_limits<std::int32_t>::max() ? 1 : _lastItemId + 1;
    item.id = _lastItemId;
  }
  // The pre-increment makes the first sequence 1, which is above the state's initial 0.
  return handOver(_shared, std::move(menu), ++_menusSent);
}

Future<void> TrayClient::popUpContextMenu(bool bringAppToFront) {
  return done(_shared->channel.invokeMethod(
      protocol::kPopUpContextMenu, EncodableMap{{protocol::kBringAppToFront, bringAppToFront}}));
}

Future<void> TrayClient::removeIcon() {
  return done(_shared->channel.invokeMethod(protocol::kRemoveIcon));
}

// The reference points into the shared state, so it changes when a pending hand-over completes.
const Menu& TrayClient::currentMenu() const {
  return _shared->currentMenu;
}

toolkit::Subscription TrayClient::addListener(TrayEventListener listener) {
  return _shared->listeners.add(std::move(listener));
}

}  // namespace plugins::tray
