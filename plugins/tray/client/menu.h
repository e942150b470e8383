#pragma once

#include <vector>

#include "plugins/tray/client/menu_item.h"

namespace plugins::tray {

// The tray's context menu, top to bottom.
struct Menu {
  std::vector<MenuItem> items;

  // The item with `id`, or null.
  const MenuItem* findById(std::int32_t id) const {
    for (const MenuItem& item : items) {
      if (item.id == id) {
        return &item;
      }
    }
    return nullptr;
  }
  bool operator==(const Menu&) const = default;
};

}  // namespace plugins::tray
