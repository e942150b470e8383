#pragma once

#include "toolkit/foundation/color.h"

namespace toolkit {

enum class Brightness { light, dark };

// The colours views take from the theme: `primary` for accents (the progress indicator),
// `surface` behind content, `error` for failures shown to the user.
struct ColorScheme {
  Brightness brightness = Brightness::light;
  Color primary{0xFF6200EE};
  Color onPrimary{0xFFFFFFFF};
  Color surface{0xFFFFFFFF};
  Color onSurface{0xFF000000};
  Color error{0xFFB00020};
  Color onError{0xFFFFFFFF};

  // The light scheme: a violet accent, a white surface, a dark red error colour.
  static ColorScheme light() { return {}; }
  bool operator==(const ColorScheme&) const = default;
};

}  // namespace toolkit
