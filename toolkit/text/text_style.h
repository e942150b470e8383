#pragma once

#include <optional>
#include <string>

#include "toolkit/foundation/color.h"

namespace toolkit {

enum class FontWeight {
  w100 = 100,
  w200 = 200,
  w300 = 300,
  w400 = 400,
  w500 = 500,
  w600 = 600,
  w700 = 700,
  w800 = 800,
  w900 = 900,
  normal = w400,
  bold = w700,
};

// How a run of text looks. Layout reads the family, the size and the line height only; the
// colour is applied when the text is painted.
struct TextStyle {
  Color color{0xFF000000};
  std::string fontFamily;
  double fontSize = 14;
  FontWeight fontWeight = FontWeight::normal;
  // The line height as a multiple of the font size; none uses the font's own line spacing.
  std::optional<double> height;

  bool operator==(const TextStyle&) const = default;
};

}  // namespace toolkit
