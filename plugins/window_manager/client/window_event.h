#pragma once

#include "toolkit/foundation/geometry.h"

namespace plugins::window_manager {

// What the window-management plug-in reports about the window.
struct WindowEvent {
  enum class Kind {
    // The user asked to close the window; with close prevented, it stays.
    closeRequested,
    // The window's top-left corner is now at `position`.
    moved,
  };
  Kind kind = Kind::closeRequested;
  toolkit::Offset position;
};

}  // namespace plugins::window_manager
