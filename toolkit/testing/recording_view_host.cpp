/*
 * Counts frames presented for tests, ignoring each frame's contents.
 */
#include "toolkit/testing/recording_view_host.h"

namespace toolkit::testing {

void RecordingViewHost::present(const Surface& frame) {
  (void)frame;
  ++_framesPresented;
}

}  // namespace toolkit::testing
