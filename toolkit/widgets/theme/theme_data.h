#pragma once

#include "toolkit/widgets/theme/color_scheme.h"

namespace toolkit {

// How the application looks: its colour scheme and the colours behind its pages
// (`scaffoldBackgroundColor`) and under everything (`canvasColor`).
struct ThemeData {
  ColorScheme colorScheme = ColorScheme::light();
  Color scaffoldBackgroundColor{0xFFFFFFFF};
  Color canvasColor{0xFFFFFFFF};

  bool operator==(const ThemeData&) const = default;
};

}  // namespace toolkit
