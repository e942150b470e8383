#pragma once

#include <optional>

#include "toolkit/async/future.h"
#include "toolkit/foundation/geometry.h"

namespace app {

// The companion window's size in logical pixels, on both axes; the host uses the same.
inline constexpr double kPimletWindowSize = 300;

// Turns the host's window into the companion's: ready, sized 300 x 300 with that as its limits,
// frameless, transparent, without shadow, always on top, out of the taskbar, placed at the saved
// position when both coordinates are given (else centred), then shown without activation. A
// window that already measures 300 x 300 (less than one pixel off on each axis) is left alone,
// not even shown. A failed size read counts as another size; any other failed request ends the
// set-up there with its failure.
toolkit::Future<void> initPimletWindow(std::optional<double> savedLeft,
                                       std::optional<double> savedTop);

// The window's top-left corner, in desktop coordinates.
toolkit::Future<toolkit::Offset> pimletWindowPosition();

// Reads the position, then moves the top-left corner by `offset`: two requests, nothing holds
// the window between them.
toolkit::Future<void> movePimletWindowBy(toolkit::Offset offset);

// The work area of the first display whose work area holds the window's centre (left and top
// edges in, right and bottom out), else of the primary display; the primary's also when the list
// of displays is empty.
toolkit::Future<toolkit::Rect> pimletVisibleScreenFrame();

// Shows the window without activating it, or hides it.
toolkit::Future<void> setPimletWindowVisible(bool visible);

// The show without activation, through the overlay channel ("showInactive"); never fails.
toolkit::Future<void> _showPimletWindow();

}  // namespace app
