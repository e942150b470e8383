#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "codec/standard_codec.h"

namespace plugins::tray {

// The context menu as the app handed it over: items top to bottom, each with the id the app
// gave it. The popped-up menu uses command ids of its own (the item's position plus one), so the
// app's ids may grow without bound.
class TrayMenu {
 public:
  struct Item {
    std::int32_t id = 0;
    bool separator = false;
    std::wstring label;
    bool enabled = true;
  };

  // The menu from a set-context-menu call, or the error reply that names what is wrong.
  static std::optional<TrayMenu> fromCall(const codec::MethodCall& call, codec::MethodReply& error);

  // A popup menu of the items; null when it cannot be made. The caller destroys it.
  HMENU build() const;
  // The app's id of the item behind a command id of `build`, or none.
  std::optional<std::int32_t> itemIdOfCommand(UINT command) const;
  const std::vector<Item>& items() const { return _items; }

 private:
  std::vector<Item> _items;
};

}  // namespace plugins::tray
