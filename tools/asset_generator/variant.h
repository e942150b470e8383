#pragma once

#include <array>
#include <string>
#include <vector>

#include "app/models/character_variant.h"
#include "cell_canvas.h"
#include "material.h"
#include "rgba_image.h"

namespace asset_generator {

using Palette = std::array<Rgba, kMaterialCount>;

// A repeating marking painted over one group of materials (the body's three tones, or the
// clothing's), in the part's own coordinates, so it moves with the part.
enum class PatternKind { thorns, stripes, embers, sprigs, frost, blotches, patchwork };
enum class MaterialGroup { body, accent };

// One colour of a marking in the three tones of the material it covers.
struct Ink {
  Rgba base;
  Rgba shade;
  Rgba light;
};

struct PatternRule {
  MaterialGroup group;
  PatternKind kind;
  std::vector<Ink> inks;
};

// A colour variant: which one, a colour per material and the markings.
struct Variant {
  app::CharacterVariant variant;
  Palette palette;
  std::vector<PatternRule> patterns;
};

// The cells in the variant's colours; empty cells stay transparent.
RgbaImage colourise(const CellCanvas& canvas, const Variant& variant);

}  // namespace asset_generator
