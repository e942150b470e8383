/*
 * Turns a captured exception into text via describeError and logs it after kBuildFailurePrefix.
 */
#include "toolkit/widgets/framework/build_failure.h"

#include <string>

#include "toolkit/foundation/debug_log.h"
#include "toolkit/foundation/errors.h"

namespace toolkit {

void reportBuildFailure(const std::exception_ptr& error) {
  debugLog(std::string(kBuildFailurePrefix) + describeError(error));
}

}  // namespace toolkit
