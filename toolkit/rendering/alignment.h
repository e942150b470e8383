#pragma once

#include "toolkit/foundation/geometry.h"

namespace toolkit {

// A point of a box: x from -1 (left edge) to 1 (right edge), y from -1 (top) to 1 (bottom).
struct Alignment {
  double x = 0;
  double y = 0;

  static const Alignment topLeft;
  static const Alignment topCenter;
  static const Alignment topRight;
  static const Alignment centerLeft;
  static const Alignment center;
  static const Alignment centerRight;
  static const Alignment bottomLeft;
  static const Alignment bottomCenter;
  static const Alignment bottomRight;

  // Where a box of size `inner` goes inside one of size `outer`: its top-left corner.
  Offset inscribe(Size outer, Size inner) const;
  bool operator==(const Alignment&) const = default;
};

inline constexpr Alignment Alignment::topLeft{-1, -1};
inline constexpr Alignment Alignment::topCenter{0, -1};
inline constexpr Alignment Alignment::topRight{1, -1};
inline constexpr Alignment Alignment::centerLeft{-1, 0};
inline constexpr Alignment Alignment::center{0, 0};
inline constexpr Alignment Alignment::centerRight{1, 0};
inline constexpr Alignment Alignment::bottomLeft{-1, 1};
inline constexpr Alignment Alignment::bottomCenter{0, 1};
inline constexpr Alignment Alignment::bottomRight{1, 1};

}  // namespace toolkit
