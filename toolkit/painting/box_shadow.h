#pragma once

#include "toolkit/foundation/color.h"
#include "toolkit/foundation/geometry.h"

namespace toolkit {

// A soft shadow cast by a box: the box grown by `spreadRadius`, moved by `offset` and blurred.
struct BoxShadow {
  Color color{0xFF000000};
  Offset offset;
  double blurRadius = 0;
  double spreadRadius = 0;

  // The standard deviation of the Gaussian that a blur radius stands for.
  double blurSigma() const { return blurRadius > 0 ? blurRadius * 0.57735 + 0.5 : 0; }
  bool operator==(const BoxShadow&) const = default;
};

}  // namespace toolkit
