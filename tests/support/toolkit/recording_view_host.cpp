/*
 * Records presented frames: each call counts the frame and copies its pixels row by row into a
 * surface kept between calls.
 */
#include "tests/support/toolkit/recording_view_host.h"

#include <algorithm>

namespace toolkit::testing {

void RecordingViewHost::present(const Surface& frame) {
  ++_framesPresented;
  // The kept surface is reallocated only on the first frame or when the size changes; otherwise
  // its rows are overwritten in place.
  if (!_lastFrame || _lastFrame->width() != frame.width() ||
      _lastFrame->height() != frame.height()) {
    _lastFrame.emplace(frame.width(), frame.height());
  }
  for (int y = 0; y < frame.height(); ++y) {
    std::copy(frame.row(y), frame.row(y) + frame.width(), _lastFrame->row(y));
  }
}

}  // namespace toolkit::testing
