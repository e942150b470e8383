/*
 * Loads the build's generated assets and the shipped font for character view tests. Also pumps
 * frames until the base view state has finished loading its sheet.
 */
#include "tests/support/app/character_view_fixture.h"

#include <algorithm>

#include "toolkit/text/font.h"

namespace app::testing {

std::shared_ptr<toolkit::DirectoryAssetSource> generatedAssets() {
  return std::make_shared<toolkit::DirectoryAssetSource>(PIMLET_ASSET_DIR);
}

std::shared_ptr<const toolkit::FontCollection> shippedFonts() {
  // Static, so the font file is read and parsed once per test program, and every later call shares
  // that collection.
  static const auto fonts = [] {
    auto collection = std::make_shared<toolkit::FontCollection>();
    const auto bytes = toolkit::readFileBytes(std::filesystem::path(PIMLET_ASSET_DIR) /
                                              "assets/fonts/ComicNeue-Bold.otf");
    collection->add("ComicNeue", toolkit::Font::fromBytes(*bytes));
    return collection;
  }();
  return fonts;
}

void CharacterViewTest::pumpUntilLoaded() {
  // At most 50 frames of 16 ms, about 800 ms of tester time. If the state is still loading after
  // that, it returns anyway.
  for (int i = 0; i < 50; ++i) {
    const MopiWidgetState* state = baseState();
    if (state != nullptr && !state->loading()) {
      tester.pump();  // the frame that shows what the load ended with
      return;
    }
    tester.pump(toolkit::milliseconds(16));
  }
}

bool CharacterViewTest::logged(const std::string& line) const {
  const auto& lines = tester.logLines();
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

}  // namespace app::testing
