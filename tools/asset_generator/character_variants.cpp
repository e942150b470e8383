/*
 * Builds the colour variants of three characters as palettes indexed by Material, each with its
 * own pattern rules. commonPalette fills the materials that every character shares, such as eyes,
 * mouths, signs and props. makeVariant takes a fresh copy of that palette and writes one
 * character's own colours over it, then attaches the variant's pattern rules. Each character's
 * list puts the default variant first, and the later entries recolour the same character materials
 * and add patterns that ink the body or accent groups. ink bundles the three tones that one
 * pattern paint needs.
 */
#include "character_variants.h"

#include <initializer_list>
#include <utility>

namespace asset_generator {
namespace {

using Colours = std::initializer_list<std::pair<Material, std::uint32_t>>;

// What every character shares: eyes, mouths, signs and props.
Palette commonPalette() {
  // The {} value-initialises every slot, so any material named neither here nor in a variant's
  // list keeps that default entry.
  Palette palette{};
  // An initializer_list lives only as long as this call, which is fine because the loop below
  // copies each colour into the palette before returning.
  const Colours colours = {
      {Material::eyeWhite, 0xffffff},   {Material::pupil, 0x231a2c},
      {Material::eyeShine, 0xffffff},   {Material::mouth, 0x5a1c2e},
      {Material::tongue, 0xff7d8e},     {Material::tooth, 0xffffff},
      {Material::tear, 0x6cc8ff},       {Material::ink, 0x57468a},
      {Material::glow, 0xffd23f},       {Material::heart, 0xff4d7a},
      {Material::anger, 0xff3838},      {Material::steam, 0xdfe3ee},
      {Material::bubble, 0x7fd4ff},     {Material::bubbleShine, 0xffffff},
      {Material::wood, 0xa8693a},       {Material::woodShade, 0x774722},
      {Material::clay, 0x4f9fd0},       {Material::clayShade, 0x33719f},
      {Material::ball, 0xff9a1f},       {Material::ballShade, 0xc96d08},
      {Material::food, 0xe9ac58},       {Material::foodShade, 0xbf8136},
      {Material::foodInside, 0x5e3519}, {Material::confettiA, 0xff5c93},
      {Material::confettiB, 0x4fc3ff},  {Material::confettiC, 0x8be05a},
      {Material::glass, 0x1b1b29},      {Material::glassShine, 0x8c8cb4},
  };
  // A Material indexes the palette by its underlying int, so Palette needs a slot for every
  // enumerator that any list here names.
  for (const auto& [material, hex] : colours) {
    palette[static_cast<int>(material)] = rgb(hex);
  }
  return palette;
}

// Every variant gets its own commonPalette() result, so recolouring one variant never changes
// another's shared colours. The character colours are written after the common fill, so they would
// win for any material given in both lists. None of the lists below repeats a shared material, so
// the two sets of writes never collide.
Variant makeVariant(app::CharacterVariant which, Colours colours,
                    std::vector<PatternRule> patterns = {}) {
  // The patterns vector was taken by value, so it is moved in rather than copied. Its {} default
  // gives a plain variant, and every default variant below uses that default.
  Variant variant{which, commonPalette(), std::move(patterns)};
  for (const auto& [material, hex] : colours) {
    variant.palette[static_cast<int>(material)] = rgb(hex);
  }
  return variant;
}

// Packs a base, a shade and a light colour, in that order, as one paint for a pattern. A rule can
// carry one ink or several: stripes and embers get two, thorns and blotches get one, and patchwork
// gets four.
Ink ink(std::uint32_t base, std::uint32_t shade, std::uint32_t light) {
  return {rgb(base), rgb(shade), rgb(light)};
}

}  // namespace

// Rimola has a default variant and three patterned ones, and each patterned variant puts a single
// rule on the body group. All four variants set the same ten materials: outline, body with its
// shade and light, belly with its shade, featureTip with its light, cheek and inner. The variants
// therefore share one shape and differ only in colour and pattern. The order of this list is the
// order in which callers receive the variants.
std::vector<Variant> rimolaVariants() {
  return {
      makeVariant(app::CharacterVariant::defaultt, {{Material::outline, 0x3d2044},
                                                    {Material::body, 0xf29bc2},
                                                    {Material::bodyShade, 0xcf6f9f},
                                                    {Material::bodyLight, 0xffc9e0},
                                                    {Material::belly, 0xfff1e4},
                                                    {Material::bellyShade, 0xf0cfc4},
                                                    {Material::featureTip, 0xffdf5e},
                                                    {Material::featureTipLight, 0xfffbd2},
                                                    {Material::cheek, 0xff77a9},
                                                    {Material::inner, 0xf7b8d3}}),
      // A leafy green with thorns down its back and bell-flower bulbs.
      makeVariant(
          app::CharacterVariant::rimolaThornbell,
          {{Material::outline, 0x1f3a22},
           {Material::body, 0x74c263},
           {Material::bodyShade, 0x4f9547},
           {Material::bodyLight, 0xa8e38e},
           {Material::belly, 0xeaf7cf},
           {Material::bellyShade, 0xcfe3ab},
           {Material::featureTip, 0xb47fe6},
           {Material::featureTipLight, 0xe3ccff},
           {Material::cheek, 0xf08aa0},
           {Material::inner, 0xb9e3a4}},
          {{MaterialGroup::body, PatternKind::thorns, {ink(0x2f6e35, 0x24552a, 0x4f9a4a)}}}),
      // Amber with dark stripes round the body.
      makeVariant(app::CharacterVariant::rimolaStripeling,
                  {{Material::outline, 0x40220f},
                   {Material::body, 0xf7b43e},
                   {Material::bodyShade, 0xd88b21},
                   {Material::bodyLight, 0xffd97c},
                   {Material::belly, 0xfff4d8},
                   {Material::bellyShade, 0xf1d9a8},
                   {Material::featureTip, 0xff6a3d},
                   {Material::featureTipLight, 0xffc2a3},
                   {Material::cheek, 0xff8a6a},
                   {Material::inner, 0xffd9a0}},
                  {{MaterialGroup::body,
                    PatternKind::stripes,
                    {ink(0x7a3a18, 0x5e2a10, 0x9b5228), ink(0xb8641f, 0x95501a, 0xd98b3a)}}}),
      // A charcoal hull with glowing embers and fiery bulbs.
      makeVariant(app::CharacterVariant::rimolaEmberhull,
                  {{Material::outline, 0x160f12},
                   {Material::body, 0x45404d},
                   {Material::bodyShade, 0x2e2a34},
                   {Material::bodyLight, 0x676171},
                   {Material::belly, 0x7a6461},
                   {Material::bellyShade, 0x5e4b4a},
                   {Material::featureTip, 0xff7a1a},
                   {Material::featureTipLight, 0xffd36b},
                   {Material::cheek, 0xff5a3a},
                   {Material::inner, 0x8a5548}},
                  {{MaterialGroup::body,
                    PatternKind::embers,
                    {ink(0xff6b1f, 0xd9480f, 0xff9a45), ink(0xffd45e, 0xffb43c, 0xfff0a0)}}}),
  };
}

// Oblin replaces Rimola's belly and featureTip materials with the accent trio, so each variant
// sets nine materials. Greensprig patterns only the accent group. Rimecloak puts frost on both
// groups, with separate inks for the accent and the body, so a single variant can carry two rules.
// Patchhide pairs one blotch ink on the body with a four-ink patchwork on the accent, and the
// first of those four inks repeats the variant's own accent colours exactly.
std::vector<Variant> oblinVariants() {
  return {
      makeVariant(app::CharacterVariant::defaultt, {{Material::outline, 0x241d36},
                                                    {Material::body, 0x8fa2e2},
                                                    {Material::bodyShade, 0x6a7ac2},
                                                    {Material::bodyLight, 0xbccbf7},
                                                    {Material::accent, 0xd8524e},
                                                    {Material::accentShade, 0xa63a3c},
                                                    {Material::accentLight, 0xf28a78},
                                                    {Material::inner, 0xf4a6b8},
                                                    {Material::cheek, 0xf090b6}}),
      // Spring green skin and a bark-brown tunic sprinkled with sprigs.
      makeVariant(app::CharacterVariant::oblinGreensprig,
                  {{Material::outline, 0x1d2e17},
                   {Material::body, 0x8ed26a},
                   {Material::bodyShade, 0x65a84b},
                   {Material::bodyLight, 0xc2f29c},
                   {Material::accent, 0x8b5a2c},
                   {Material::accentShade, 0x65401d},
                   {Material::accentLight, 0xb27b45},
                   {Material::inner, 0xe6f2a2},
                   {Material::cheek, 0xf0a0a0}},
                  {{MaterialGroup::accent,
                    PatternKind::sprigs,
                    {ink(0x5cb043, 0x468a33, 0x7fd05f), ink(0x3f7a2c, 0x2f5e21, 0x5c9a43)}}}),
      // Pale as frost in a deep blue cloak glittering with rime.
      makeVariant(app::CharacterVariant::oblinRimecloak,
                  {{Material::outline, 0x1c2a45},
                   {Material::body, 0xd6ecf6},
                   {Material::bodyShade, 0xa6cbe0},
                   {Material::bodyLight, 0xffffff},
                   {Material::accent, 0x2e5c9e},
                   {Material::accentShade, 0x1f3f71},
                   {Material::accentLight, 0x5d8dd0},
                   {Material::inner, 0x9fc6ef},
                   {Material::cheek, 0xb9d3f5}},
                  {{MaterialGroup::accent,
                    PatternKind::frost,
                    {ink(0xffffff, 0xd6e8ff, 0xffffff), ink(0xa9d2ff, 0x86b3e8, 0xd0e8ff)}},
                   {MaterialGroup::body,
                    PatternKind::frost,
                    {ink(0xffffff, 0xe4f3fb, 0xffffff), ink(0xeaf6fc, 0xc2dcea, 0xffffff)}}}),
      // A tan hide with dark patches and a tunic sewn from scraps.
      makeVariant(
          app::CharacterVariant::oblinPatchhide,
          {{Material::outline, 0x2e1f14},
           {Material::body, 0xcaa37b},
           {Material::bodyShade, 0xa17d59},
           {Material::bodyLight, 0xe8c9a2},
           {Material::accent, 0x7d9b4e},
           {Material::accentShade, 0x5e7838},
           {Material::accentLight, 0xa0bd6c},
           {Material::inner, 0xe9a99a},
           {Material::cheek, 0xe58f80}},
          {{MaterialGroup::body, PatternKind::blotches, {ink(0x8b6242, 0x6e4c32, 0xa67c58)}},
           {MaterialGroup::accent,
            PatternKind::patchwork,
            {ink(0x7d9b4e, 0x5e7838, 0xa0bd6c), ink(0xc58a3e, 0x9c6a2b, 0xe2aa60),
             ink(0x5b80a6, 0x43617f, 0x7fa2c6), ink(0x3a2a1c, 0x2a1e14, 0x4a3828)}}}),
  };
}

// Fusto has only its default variant. Besides the accent trio, it is the only one of the three
// characters whose colour list sets Material::spot; neither Rimola's nor Oblin's lists name that
// material.
std::vector<Variant> fustoVariants() {
  return {
      makeVariant(app::CharacterVariant::defaultt, {{Material::outline, 0x3a2217},
                                                    {Material::body, 0xf4e5c6},
                                                    {Material::bodyShade, 0xd6bf98},
                                                    {Material::bodyLight, 0xfffaee},
                                                    {Material::accent, 0xe0443a},
                                                    {Material::accentShade, 0xae2c2b},
                                                    {Material::accentLight, 0xff7f68},
                                                    {Material::spot, 0xfff6e6},
                                                    {Material::inner, 0xc7a485},
                                                    {Material::cheek, 0xf59c8a}}),
  };
}

}  // namespace asset_generator
