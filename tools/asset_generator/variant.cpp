/*
 * Turns a cell canvas into pixels. Each non-empty cell takes its material's palette colour, unless
 * a pattern rule for its material group inks that cell. In that case it takes the ink's base,
 * shade or light colour to match the cell's tone. Each pattern maps a cell's part coordinates (u,
 * v) to an ink index, or to none. `hashCell` makes the random-looking placement depend only on
 * grid position and seed, so a given part cell is inked the same way in every frame.
 */
#include "variant.h"

#include <cstdint>
#include <optional>

namespace asset_generator {
namespace {

// Mixes the coordinates and seed with unsigned arithmetic, which wraps on overflow.
std::uint32_t hashCell(int x, int y, std::uint32_t seed) {
  std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u +
                    static_cast<std::uint32_t>(y) * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return h ^ (h >> 16);
}

int floorDiv(int value, int divisor) {
  // Rounds toward minus infinity, where plain `/` rounds toward zero. floorDiv(-1, 7) is -1 and
  // floorMod(-1, 7) is 6, so grids carry on unbroken across negative part coordinates.
  return value >= 0 ? value / divisor : -((-value + divisor - 1) / divisor);
}

int floorMod(int value, int divisor) {
  return value - floorDiv(value, divisor) * divisor;
}

// Small upward thorns in staggered rows.
std::optional<int> thorns(int u, int v) {
  // Rows are 7 high and odd rows shift by 4 to stagger. Each 8 × 7 tile holds a one-pixel tip at
  // (3,2) over a three-pixel base at row 3.
  const int row = floorDiv(v, 7);
  const int column = floorDiv(u + (row % 2 == 0 ? 0 : 4), 8);
  const int lu = u + (row % 2 == 0 ? 0 : 4) - column * 8;
  const int lv = v - row * 7;
  if ((lv == 2 && lu == 3) || (lv == 3 && lu >= 2 && lu <= 4)) {
    return 0;
  }
  return std::nullopt;
}

// Bands that curve round the body, a wide and a thin one in turn.
std::optional<int> stripes(int u, int v) {
  // u²/60 bends the bands. Band values 0 and 1 give ink 0, the wide band, and 5 gives ink 1, the
  // thin one. At u = 0, rows v = 0 and v = 5 get inks 0 and 1.
  const int band = floorMod(v + (u * u) / 60, 9);
  if (band < 2) {
    return 0;
  }
  if (band == 5) {
    return 1;
  }
  return std::nullopt;
}

// Glowing embers scattered over a dark hull: most cells of a 6 x 6 grid hold one.
std::optional<int> embers(int u, int v) {
  // About one in five 6 × 6 cells is skipped. The ember sits 1 to 4 in from its cell's corner, so
  // its one-pixel glow never leaves the cell and only the own cell needs testing.
  const int cu = floorDiv(u, 6);
  const int cv = floorDiv(v, 6);
  const std::uint32_t h = hashCell(cu, cv, 7);
  if (h % 5 == 0) {
    return std::nullopt;
  }
  const int x = cu * 6 + 1 + static_cast<int>(h >> 4) % 4;
  const int y = cv * 6 + 1 + static_cast<int>(h >> 8) % 4;
  if (u == x && v == y) {
    return 1;
  }
  // The glow covers the four neighbours in a plus (the centre has already returned ink 1). When h
  // % 3 is 0, one extra pixel is added down and to the right.
  if ((u - x) * (u - x) + (v - y) * (v - y) <= 1 || (h % 3 == 0 && u == x + 1 && v == y + 1)) {
    return 0;
  }
  return std::nullopt;
}

// Little two-leaf sprigs on a diagonal grid.
std::optional<int> sprigs(int u, int v) {
  // Odd rows shift by 3. The sprig is a three-pixel stem in ink 1 at lu = 2, with leaves in ink 0
  // at (1,2) and (3,3).
  const int row = floorDiv(v, 6);
  const int shift = row % 2 == 0 ? 0 : 3;
  const int lu = floorMod(u + shift, 6);
  const int lv = v - row * 6;
  if ((lu == 2 && lv >= 2 && lv <= 4) || (lu == 1 && lv == 2) || (lu == 3 && lv == 3)) {
    return lu == 2 ? 1 : 0;
  }
  return std::nullopt;
}

// Frost: sparse glints and a small cross here and there.
std::optional<int> frost(int u, int v) {
  const int cu = floorDiv(u, 7);
  const int cv = floorDiv(v, 7);
  const std::uint32_t h = hashCell(cu, cv, 3);
  // Each 7 × 7 cell has a glint 2 to 4 in from the corner, in ink 0. On even hashes a cross of ink
  // 1 surrounds it. Everywhere else, a per-pixel hash adds sparse ink-1 specks, about one pixel in
  // 23.
  const int x = cu * 7 + 2 + static_cast<int>(h >> 4) % 3;
  const int y = cv * 7 + 2 + static_cast<int>(h >> 9) % 3;
  const int du = u - x;
  const int dv = v - y;
  if (du == 0 && dv == 0) {
    return 0;
  }
  if (h % 2 == 0 && ((du == 0 && (dv == 1 || dv == -1)) || (dv == 0 && (du == 1 || du == -1)))) {
    return 1;
  }
  return hashCell(u, v, 11) % 23 == 0 ? std::optional<int>(1) : std::nullopt;
}

// Large soft blotches of a darker hide.
std::optional<int> blotches(int u, int v) {
  // A blotch centre can lie anywhere in its 10 × 10 cell, and its radius reaches 4, so the 3 × 3
  // block of neighbouring cells is searched. One cell in three has no blotch.
  for (int cv = floorDiv(v, 10) - 1; cv <= floorDiv(v, 10) + 1; ++cv) {
    for (int cu = floorDiv(u, 10) - 1; cu <= floorDiv(u, 10) + 1; ++cu) {
      const std::uint32_t h = hashCell(cu, cv, 5);
      if (h % 3 == 0) {
        continue;
      }
      const int x = cu * 10 + static_cast<int>(h >> 4) % 10;
      const int y = cv * 10 + static_cast<int>(h >> 8) % 10;
      const int r = 2 + static_cast<int>(h >> 12) % 3;
      // Doubling the v term makes each blotch wider than tall. For r = 2, the half-width is 2 on
      // the centre row and only the centre column is left at dv = 2.
      if ((u - x) * (u - x) + (v - y) * (v - y) * 2 <= r * r * 2) {
        return 0;
      }
    }
  }
  return std::nullopt;
}

// Square patches of three cloths, with stitches along their seams.
std::optional<int> patchwork(int u, int v) {
  const int lu = floorMod(u, 7);
  const int lv = floorMod(v, 7);
  // Stitches fall on every other pixel along the seams, which run every 7 cells, and use ink 3. A
  // rule with fewer than four inks leaves them in the palette colour.
  if ((lu == 0 && floorMod(v, 2) == 0) || (lv == 0 && floorMod(u, 2) == 0)) {
    return 3;
  }
  // Every cell away from a seam gets one of inks 0 to 2, picked per patch, so this pattern leaves
  // no cell uninked.
  return static_cast<int>(hashCell(floorDiv(u, 7), floorDiv(v, 7), 9) % 3);
}

std::optional<int> inkAt(PatternKind kind, int u, int v) {
  switch (kind) {
    case PatternKind::thorns:
      return thorns(u, v);
    case PatternKind::stripes:
      return stripes(u, v);
    case PatternKind::embers:
      return embers(u, v);
    case PatternKind::sprigs:
      return sprigs(u, v);
    case PatternKind::frost:
      return frost(u, v);
    case PatternKind::blotches:
      return blotches(u, v);
    case PatternKind::patchwork:
      return patchwork(u, v);
  }
  return std::nullopt;
}

struct Tone {
  MaterialGroup group;
  int level;  // 0 base, 1 shade, 2 light
};

// Only the three body and three accent tones can take a pattern. Every other material keeps its
// palette colour.
std::optional<Tone> toneOf(Material material) {
  switch (material) {
    case Material::body:
      return Tone{MaterialGroup::body, 0};
    case Material::bodyShade:
      return Tone{MaterialGroup::body, 1};
    case Material::bodyLight:
      return Tone{MaterialGroup::body, 2};
    case Material::accent:
      return Tone{MaterialGroup::accent, 0};
    case Material::accentShade:
      return Tone{MaterialGroup::accent, 1};
    case Material::accentLight:
      return Tone{MaterialGroup::accent, 2};
    default:
      return std::nullopt;
  }
}

Rgba colourOf(const Cell& cell, const Variant& variant) {
  const std::optional<Tone> tone = toneOf(cell.material);
  if (tone) {
    // Rules are tried in order. The first rule of the cell's group whose ink index exists in its
    // `inks` wins. A missing or out-of-range index falls through to the next rule, and in the end
    // to the palette.
    for (const PatternRule& rule : variant.patterns) {
      if (rule.group != tone->group) {
        continue;
      }
      const std::optional<int> ink = inkAt(rule.kind, cell.u, cell.v);
      if (ink && *ink < static_cast<int>(rule.inks.size())) {
        const Ink& chosen = rule.inks[*ink];
        return tone->level == 0 ? chosen.base : tone->level == 1 ? chosen.shade : chosen.light;
      }
    }
  }
  // The palette is indexed by the material's enum value.
  return variant.palette[static_cast<int>(cell.material)];
}

}  // namespace

RgbaImage colourise(const CellCanvas& canvas, const Variant& variant) {
  RgbaImage image(canvas.width(), canvas.height());
  for (int y = 0; y < canvas.height(); ++y) {
    for (int x = 0; x < canvas.width(); ++x) {
      const Cell& cell = canvas.at(x, y);
      // Cells with `Material::none` keep the image's default fill.
      if (cell.material != Material::none) {
        image.set(x, y, colourOf(cell, variant));
      }
    }
  }
  return image;
}

}  // namespace asset_generator
