#pragma once

#include <exception>
#include <string_view>

namespace toolkit {

// Every failed build writes one debug-log line: this prefix, then the error's text.
inline constexpr std::string_view kBuildFailurePrefix = "View build failed: ";

void reportBuildFailure(const std::exception_ptr& error);

}  // namespace toolkit
