#pragma once

#include <initializer_list>
#include <string_view>

namespace win32 {

// Writes one line (UTF-8, without its line break) to the debug console: the debugger's output
// and the process's standard error as it is at the time of the call, so a console opened later
// is picked up without more ado. Never fails; a line that is not UTF-8 reaches the debugger as
// an empty line.
void writeDebugLine(std::string_view line) noexcept;
// One line made of `pieces`, joined here so that a caller at a boundary that must not fail builds
// nothing itself.
void writeDebugLine(std::initializer_list<std::string_view> pieces) noexcept;

}  // namespace win32
