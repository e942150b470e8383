#pragma once

#include <optional>

#include "toolkit/rendering/parent_data.h"

namespace toolkit {

// A stack child's placement: positioned when any edge or size is given, otherwise aligned by the
// stack's alignment.
class StackParentData final : public ParentData {
 public:
  std::optional<double> left;
  std::optional<double> top;
  std::optional<double> right;
  std::optional<double> bottom;
  std::optional<double> width;
  std::optional<double> height;

  bool isPositioned() const { return left || top || right || bottom || width || height; }
};

}  // namespace toolkit
