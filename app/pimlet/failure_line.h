#pragma once

#include <exception>
#include <string>
#include <string_view>

namespace app {

// The debug-log line for a caught failure: the component's prefix, the failure's text, a line
// break and the stack trace. C++ failures carry no stack trace, so the last line says so.
std::string failureLine(std::string_view prefix, const std::exception_ptr& error);

inline constexpr std::string_view kNoStackTrace = "(no stack trace)";

}  // namespace app
