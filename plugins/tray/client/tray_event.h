#pragma once

#include "plugins/tray/client/menu_item.h"

namespace plugins::tray {

// What the tray plug-in reports: the icon pressed or released with a button, or an item of the
// menu handed over last clicked (clicks on items of a replaced menu are not reported).
struct TrayEvent {
  enum class Kind { iconPressed, iconReleased, menuItemClicked };
  enum class Button { left, right };

  Kind kind = Kind::iconPressed;
  Button button = Button::left;  // for iconPressed and iconReleased
  MenuItem item;                 // for menuItemClicked
};

}  // namespace plugins::tray
