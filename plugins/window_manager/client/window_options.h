#pragma once

#include <optional>

#include "toolkit/foundation/color.h"
#include "toolkit/foundation/geometry.h"

namespace plugins::window_manager {

enum class TitleBarStyle { normal, hidden };

// What `WindowManagerClient::waitUntilReadyToShow` applies once the window can be shown, in this
// order: the title bar style; a full-screen window leaves full screen, a maximised one is
// unmaximised, a minimised one restored; the size; the background colour; the taskbar button.
// Options left out are not sent.
struct WindowOptions {
  std::optional<TitleBarStyle> titleBarStyle;
  bool windowButtonVisibility = true;
  std::optional<toolkit::Size> size;
  std::optional<toolkit::Color> backgroundColor;
  std::optional<bool> skipTaskbar;
};

}  // namespace plugins::window_manager
