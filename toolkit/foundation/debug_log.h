#pragma once

#include <string_view>

namespace toolkit {

// Writes one line to the debug console: this thread's report sink (the current loop's log: the
// engine's debug log in the application, a capture in tests), or standard error without one.
void debugLog(std::string_view line);

}  // namespace toolkit
