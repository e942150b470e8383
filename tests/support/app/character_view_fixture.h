#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "app/views/characters/mopi_widget_state.h"
#include "tests/support/toolkit/view_tester.h"
#include "toolkit/assets/asset_source.h"
#include "toolkit/text/font_collection.h"

namespace app::testing {

// The generated asset folder of the build and the shipped font, as the companion loads them.
std::shared_ptr<toolkit::DirectoryAssetSource> generatedAssets();
std::shared_ptr<const toolkit::FontCollection> shippedFonts();

// A view tester of the character view's size (140 × 210) on the generated assets.
struct CharacterViewTest : ::testing::Test {
  toolkit::testing::ViewTester tester{{.size = {140, 210},
                                       .devicePixelRatio = 1.0,
                                       .assets = generatedAssets(),
                                       .fonts = shippedFonts()}};

  MopiWidgetState* baseState() const { return tester.findState<MopiWidgetState>(); }
  // Pumps frames until the base view's sheet has loaded (or failed).
  void pumpUntilLoaded();
  // Whether a line equal to `line` is in the debug log.
  bool logged(const std::string& line) const;
};

}  // namespace app::testing
