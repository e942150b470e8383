/*
 * Replaces the held view controller and destroys the old one only after it is no longer held.
 */
#include "host/owned_view_controller.h"

#include <utility>

namespace host {

void OwnedViewController::Reset(PimletViewController* replacement) {
  PimletViewController* const previous = std::exchange(controller, replacement);
  if (previous != nullptr) {
    PimletViewControllerDestroy(previous);
  }
}

}  // namespace host
