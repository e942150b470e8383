#pragma once

#include <string>

#include "toolkit/foundation/errors.h"

namespace toolkit {

// A method call that nothing on the other side implements: the channel has no handler there, or
// its handler does not know the method. Both travel as the empty reply.
class MissingPluginError : public Error {
 public:
  MissingPluginError(const std::string& method, const std::string& channel)
      : Error("No implementation found for method " + method + " on channel " + channel) {}
  std::string kind() const override { return "MissingPluginException"; }
};

}  // namespace toolkit
