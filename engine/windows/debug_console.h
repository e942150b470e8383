#pragma once

#include <string_view>

namespace engine {

// Writes one line (UTF-8, without its line break) to the debug console: the debugger's output
// and the process's standard error as it is at the time of the call, so a console the host opens
// later is picked up without more ado. Never fails.
void writeDebugLine(std::string_view line) noexcept;

}  // namespace engine
