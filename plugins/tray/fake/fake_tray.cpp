/*
 * Serves the tray channel in memory for tests. `serve` reads and checks each request's arguments
 * through ArgumentReader, then updates the icon, tooltip or menu, or records the menu or pop-up.
 * `menuFrom` validates a whole menu before anything is assigned, so a refused menu leaves the
 * current one untouched. The methods that act as the user send protocol events back to the app on
 * the same FakeChannel, and `clickItem` looks keys up in the menu served last.
 */
#include "plugins/tray/fake/fake_tray.h"

#include <set>

#include "plugins/common/fake/argument_reader.h"
#include "plugins/tray/tray_protocol.h"

namespace plugins::tray {

namespace protocol = plugins::tray::protocol;
using codec::EncodableMap;
using codec::EncodableValue;
using codec::MethodReply;
using fake::ArgumentReader;
using fake::BadArguments;

namespace {

// A missing key and an explicit null both count as absent. Any other non-text value is left to
// `item.text` to reject.
std::optional<std::string> optionalText(const ArgumentReader& item, const char* key) {
  const EncodableValue* value = item.find(key);
  if (value == nullptr || value->isNull()) {
    return std::nullopt;
  }
  return item.text(key);
}

FakeTray::Menu menuFrom(const codec::MethodCall& call) {
  const ArgumentReader arguments(call.arguments, call.method);
  const EncodableValue* items = arguments.find(protocol::kMenuItems);
  // The items must be a list; a missing key or a value of another type is refused before any item
  // is read.
  if (items == nullptr || items->asList() == nullptr) {
    throw BadArguments(call.method + ": \"" + protocol::kMenuItems + "\" is not a list");
  }
  FakeTray::Menu menu;
  std::set<std::int32_t> ids;
  for (const EncodableValue& entry : *items->asList()) {
    const ArgumentReader item(entry, call.method + " item");
    FakeTray::Item parsed{item.int32(protocol::kItemId), optionalText(item, protocol::kItemKey),
                          item.text(protocol::kItemType), optionalText(item, protocol::kItemLabel),
                          item.boolean(protocol::kItemEnabled)};
    if (parsed.type != protocol::kItemTypeNormal && parsed.type != protocol::kItemTypeSeparator) {
      throw BadArguments(call.method + ": unknown item type \"" + parsed.type + "\"");
    }
    // Ids must be above zero and must not repeat within one menu. Ids 1, 2, 2 fail at the third
    // item, while the same ids in separate menus are accepted.
    if (parsed.id <= 0 || !ids.insert(parsed.id).second) {
      throw BadArguments(call.method + ": item id " + std::to_string(parsed.id) +
                         " is not positive and unique");
    }
    menu.push_back(std::move(parsed));
  }
  return menu;
}

const char* buttonName(FakeTray::Button button) {
  return button == FakeTray::Button::left ? protocol::kButtonLeft : protocol::kButtonRight;
}

}  // namespace

FakeTray::FakeTray(engine::HeadlessMessenger& messenger, std::shared_ptr<fake::CallLog> log)
    : _channel(
          messenger, protocol::kChannel,
          [this](const codec::MethodCall& call) { return serve(call); }, std::move(log)) {}

std::vector<std::string> FakeTray::menuLabels() const {
  std::vector<std::string> labels;
  for (const Item& item : _menu) {
    // A normal item without a label shows as an empty string.
    labels.push_back(item.type == protocol::kItemTypeSeparator ? "---" : item.label.value_or(""));
  }
  return labels;
}

// One capacity governs all three records.
void FakeTray::setRecordCapacity(std::optional<std::size_t> capacity) {
  _menus.setCapacity(capacity);
  _popUps.setCapacity(capacity);
  _channel.setEventReplyCapacity(capacity);
}

void FakeTray::pressIcon(Button button) {
  _channel.sendEvent(protocol::kEventIconPressed,
                     EncodableMap{{protocol::kButton, buttonName(button)}});
}

void FakeTray::releaseIcon(Button button) {
  _channel.sendEvent(protocol::kEventIconReleased,
                     EncodableMap{{protocol::kButton, buttonName(button)}});
}

void FakeTray::clickItemWithId(std::int32_t id) {
  _channel.sendEvent(protocol::kEventMenuItemClicked, EncodableMap{{protocol::kItemId, id}});
}

bool FakeTray::clickItem(const std::string& key) {
  for (const Item& item : _menu) {
    // The optional key is compared with the text, so items without a key never match; the first
    // match wins.
    if (item.key == key) {
      clickItemWithId(item.id);
      return true;
    }
  }
  return false;
}

MethodReply FakeTray::serve(const codec::MethodCall& call) {
  const std::string& method = call.method;
  if (method == protocol::kSetIcon) {
    const ArgumentReader arguments(call.arguments, method);
    // All arguments are read before the path check, so a malformed request is refused for its
    // arguments even when the path is empty.
    Icon icon{arguments.text(protocol::kIconPath), arguments.text(protocol::kIconId),
              arguments.boolean(protocol::kIsTemplate), arguments.text(protocol::kIconPosition),
              arguments.int32(protocol::kIconSize)};
    if (icon.path.empty()) {
      return MethodReply::error(protocol::kErrorFailed, "setIcon: no icon file given");
    }
    _icon = std::move(icon);
  } else if (method == protocol::kSetToolTip) {
    // The argument is read before the icon check, so bad arguments are reported ahead of a missing
    // icon.
    const std::string toolTip = ArgumentReader(call.arguments, method).text(protocol::kToolTip);
    if (!_icon) {
      return MethodReply::error(protocol::kErrorFailed, "setToolTip: no icon is up");
    }
    _toolTip = toolTip;
  } else if (method == protocol::kSetContextMenu) {
    // `_menu` is assigned only after menuFrom returns, and the record keeps its own copy.
    _menu = menuFrom(call);
    _menus.add(_menu);
  } else if (method == protocol::kPopUpContextMenu) {
    _popUps.add(ArgumentReader(call.arguments, method).boolean(protocol::kBringAppToFront));
  } else if (method == protocol::kRemoveIcon) {
    // Clears the current menu but not `_menus`, which keeps the history of hand-overs.
    _icon.reset();
    _toolTip.reset();
    _menu.clear();
  } else {
    return MethodReply::notImplemented();
  }
  return MethodReply::success();
}

}  // namespace plugins::tray
