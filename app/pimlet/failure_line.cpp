/*
 * Concatenates the prefix, the failure's description, a line break and the fixed no-stack-trace
 * marker.
 */
#include "app/pimlet/failure_line.h"

#include "toolkit/foundation/errors.h"

namespace app {

std::string failureLine(std::string_view prefix, const std::exception_ptr& error) {
  return std::string(prefix) + toolkit::describeError(error) + "\n" + std::string(kNoStackTrace);
}

}  // namespace app
