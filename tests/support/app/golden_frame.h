#pragma once

#include <string>

#include "toolkit/painting/surface.h"

namespace app::testing {

// Holds a frame against the reference picture `name`.png of the golden folder, with a small
// tolerance (a channel may be off by a few levels, a few pixels may differ). On a mismatch the
// actual frame is written beside the references' output folder and the failure names it. With
// PIMLET_UPDATE_GOLDENS=1 in the environment the frame becomes the new reference.
void expectMatchesGolden(const toolkit::Surface& frame, const std::string& name);

}  // namespace app::testing
