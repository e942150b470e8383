#pragma once

#include "engine/engine.h"

namespace host {

// Owns the engine's view controller. It lets go of the controller before destroying it: the
// destruction shuts the engine down and sends window messages to the window that holds the view,
// whose handler must no longer reach the controller.
class OwnedViewController {
 public:
  OwnedViewController() = default;
  ~OwnedViewController() { Reset(); }
  OwnedViewController(const OwnedViewController&) = delete;
  OwnedViewController& operator=(const OwnedViewController&) = delete;

  PimletViewController* Get() const { return controller; }
  explicit operator bool() const { return controller != nullptr; }
  // Destroys the controller held (if any) and holds `replacement`.
  void Reset(PimletViewController* replacement = nullptr);

 private:
  PimletViewController* controller = nullptr;
};

}  // namespace host
