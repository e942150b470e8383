/*
 * Turns a set-context-menu call into a TrayMenu, the TrayMenu into a popup menu, and the popup's
 * command ids back into the app's item ids. fromCall checks every item before any menu is
 * returned, build numbers items by position from 1, and itemIdOfCommand reverses that numbering,
 * so both must walk _items in the same order.
 */
#include "plugins/tray/windows/tray_menu.h"

#include <set>

#include "plugins/common/windows/call_arguments.h"
#include "plugins/tray/tray_protocol.h"

namespace plugins::tray {

namespace protocol = plugins::tray::protocol;

std::optional<TrayMenu> TrayMenu::fromCall(const codec::MethodCall& call,
                                           codec::MethodReply& error) {
  CallArguments arguments(call, protocol::kErrorBadArguments);
  const codec::EncodableList* list = arguments.list(protocol::kMenuItems);
  if (!arguments.ok()) {
    error = arguments.failure();
    return std::nullopt;
  }
  TrayMenu menu;
  std::set<std::int32_t> ids;
  // Each item is checked as a call of its own; the first bad item fails the whole menu, and no
  // partial menu is returned.
  for (const codec::EncodableValue& entry : *list) {
    const codec::MethodCall itemCall{call.method, entry};
    CallArguments item(itemCall, protocol::kErrorBadArguments);
    Item made;
    // The range rejects ids below 1.
    const std::optional<std::int32_t> id = item.integer(protocol::kItemId, 1, INT32_MAX);
    const std::optional<std::string> type = item.text(protocol::kItemType);
    item.optionalText(protocol::kItemKey);
    std::optional<std::wstring> label = item.optionalWideText(protocol::kItemLabel);
    const std::optional<bool> enabled = item.flag(protocol::kItemEnabled);
    if (!item.ok()) {
      error = item.failure();
      return std::nullopt;
    }
    if (*type != protocol::kItemTypeNormal && *type != protocol::kItemTypeSeparator) {
      error = codec::MethodReply::error(protocol::kErrorBadArguments,
                                        call.method + ": an item's \"" + protocol::kItemType +
                                            "\" must be \"normal\" or \"separator\"");
      return std::nullopt;
    }
    // A repeated id fails the call: for ids 3, 5, 3 the error comes at the third item.
    if (!ids.insert(*id).second) {
      error = codec::MethodReply::error(
          protocol::kErrorBadArguments,
          call.method + ": the item id " + std::to_string(*id) + " is not unique");
      return std::nullopt;
    }
    made.id = *id;
    made.separator = *type == protocol::kItemTypeSeparator;
    made.label = std::move(*label);
    made.enabled = *enabled;
    menu._items.push_back(std::move(made));
  }
  return menu;
}

HMENU TrayMenu::build() const {
  HMENU menu = CreatePopupMenu();
  if (menu == nullptr) {
    return nullptr;
  }
  // Separators use up a command number too, so the third item gets command 3 whatever comes before
  // it; itemIdOfCommand relies on this.
  UINT command = 1;
  for (const Item& item : _items) {
    if (item.separator) {
      AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    } else {
      AppendMenuW(menu, MF_STRING | (item.enabled ? MF_ENABLED : MF_GRAYED), command,
                  item.label.c_str());
    }
    ++command;
  }
  return menu;
}

std::optional<std::int32_t> TrayMenu::itemIdOfCommand(UINT command) const {
  // Command 0 means nothing was chosen, and a command past the end or on a separator has no item.
  // With items [separator, item with id 9], command 2 gives 9 and command 1 gives none.
  if (command == 0 || command > _items.size() || _items[command - 1].separator) {
    return std::nullopt;
  }
  return _items[command - 1].id;
}

}  // namespace plugins::tray
