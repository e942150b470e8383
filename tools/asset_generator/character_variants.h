#pragma once

#include <vector>

#include "variant.h"

namespace asset_generator {

// Each character's colour variants, the default sheet first.
std::vector<Variant> rimolaVariants();
std::vector<Variant> oblinVariants();
std::vector<Variant> fustoVariants();

}  // namespace asset_generator
