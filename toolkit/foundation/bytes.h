#pragma once

#include <cstdint>
#include <vector>

namespace toolkit {

// Raw bytes as they come from a file, an asset or a message.
using Bytes = std::vector<std::uint8_t>;

}  // namespace toolkit
