#pragma once

#include <cstdint>

namespace asset_generator {

// What a pixel of a drawn frame is made of. Frames are drawn in materials; a colour variant then
// gives every material its colour, so all sheets of a character share one geometry.
enum class Material : std::uint8_t {
  none,  // transparent
  outline,
  body,
  bodyShade,
  bodyLight,
  belly,
  bellyShade,
  accent,  // clothing or cap
  accentShade,
  accentLight,
  spot,        // fixed markings, such as a cap's spots
  featureTip,  // the glowing tip of an antenna
  featureTipLight,
  inner,  // inside of ears, gills
  eyeWhite,
  pupil,
  eyeShine,
  mouth,
  tongue,
  tooth,
  cheek,
  tear,
  ink,   // letters and signs floating by the character
  glow,  // sparkles and stars
  heart,
  anger,
  steam,
  bubble,
  bubbleShine,
  wood,
  woodShade,
  clay,
  clayShade,
  ball,
  ballShade,
  food,
  foodShade,
  foodInside,
  confettiA,
  confettiB,
  confettiC,
  glass,
  glassShine,
  count
};

constexpr int kMaterialCount = static_cast<int>(Material::count);

}  // namespace asset_generator
