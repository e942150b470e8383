// The character views on the headless engine: every character in every sheet loads and animates,
// drawn into real pixels, and a few frames are held against reference pictures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/views/characters/mopi_character_builder.h"
#include "app/views/characters/mopi_widget.h"
#include "app/views/characters/rimola_widget.h"
#include "engine/headless/headless_engine.h"
#include "tests/support/app/character_view_fixture.h"
#include "tests/support/app/character_view_test_access.h"
#include "tests/support/app/golden_frame.h"
#include "toolkit/binding/engine_binding.h"
#include "toolkit/binding/engine_view.h"
#include "toolkit/painting/surface_comparison.h"

namespace app {
namespace {

using testing::CharacterViewTestAccess;

using toolkit::milliseconds;

// The engine, the binding on its table and the view on the binding, in the order they must go.
struct HeadlessCharacter {
  // Declared first, so it is destroyed last, after the binding and view that are built on it.
  engine::HeadlessEngine engine;
  std::unique_ptr<toolkit::EngineBinding> binding;
  std::unique_ptr<toolkit::EngineView> view;

  // Sets a 140 x 210 window at the given pixel ratio and the asset folder before the binding and
  // view are made on the engine's API; the view gets the shipped fonts.
  explicit HeadlessCharacter(double devicePixelRatio = 1.0) {
    engine.setWindowMetrics(140, 210, devicePixelRatio);
    engine.setAssetFolder(PIMLET_ASSET_DIR);
    binding = std::make_unique<toolkit::EngineBinding>(engine.api());
    view = std::make_unique<toolkit::EngineView>(
        *binding, toolkit::ViewRoot::Options{.fonts = testing::shippedFonts()});
  }
  // Releases the view before the binding, while the engine is still alive for both.
  ~HeadlessCharacter() {
    view.reset();
    binding.reset();
  }
  // Attaches the widget and runs 100 ms of engine time, so that the last frame and the log lines
  // hold something for the tests to read.
  void show(toolkit::WidgetRef widget) {
    view->attach(std::move(widget));
    engine.advance(milliseconds(100));
  }
  toolkit::Surface frame() const {
    return toolkit::Surface::fromImage(*engine.lastFrame()->toImage());
  }
  // Matches whole log lines exactly, not prefixes.
  bool logged(const std::string& line) const {
    const auto& lines = engine.logLines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
};

// Builds a widget with no-op callbacks, the hit region hidden, flow revision 0, height 210 to fill
// the window, and normal speed; only type, variant and flow vary.
toolkit::WidgetRef character(MopiCharacterType type, CharacterVariant variant,
                             MopiFlowType flow = MopiFlowType::defaultIdleZimby) {
  return buildMopiCharacterWidget({.characterType = type,
                                   .flowRevision = 0,
                                   .flowType = flow,
                                   .onTap = [] {},
                                   .onWalkRequested = [] {},
                                   .showHitRegion = false,
                                   .height = 210,
                                   .speed = 1.0,
                                   .variant = variant});
}

// Whether some pixel of the lower middle (the tap box) is drawn.
bool drawsInTheTapBox(const toolkit::Surface& frame) {
  // Samples every third pixel over x 22 to 117 and y 63 to 209; any pixel with a nonzero top byte
  // counts as drawn, so one hit is enough.
  for (int y = 63; y < 210; y += 3) {
    for (int x = 22; x < 118; x += 3) {
      if ((frame.pixel(x, y) >> 24) != 0) {
        return true;
      }
    }
  }
  return false;
}

TEST(CharacterViewsOnTheEngine, EveryCharacterInEverySheetLoadsAndAnimates) {
  struct Sheet {
    MopiCharacterType type;
    CharacterVariant variant;
  };
  const Sheet sheets[] = {
      {MopiCharacterType::rimola, CharacterVariant::defaultt},
      {MopiCharacterType::rimola, CharacterVariant::rimolaThornbell},
      {MopiCharacterType::rimola, CharacterVariant::rimolaStripeling},
      {MopiCharacterType::rimola, CharacterVariant::rimolaEmberhull},
      {MopiCharacterType::oblin, CharacterVariant::defaultt},
      {MopiCharacterType::oblin, CharacterVariant::oblinGreensprig},
      {MopiCharacterType::oblin, CharacterVariant::oblinRimecloak},
      {MopiCharacterType::oblin, CharacterVariant::oblinPatchhide},
      {MopiCharacterType::oblinNegative, CharacterVariant::defaultt},
      {MopiCharacterType::fusto, CharacterVariant::defaultt},
  };
  for (const Sheet& sheet : sheets) {
    const std::string label = toString(sheet.type) + " " + toString(sheet.variant);
    // A fresh engine per sheet keeps logs and frames from carrying over between sheets.
    HeadlessCharacter headless;
    headless.show(character(sheet.type, sheet.variant));
    // A missing ready line ends the whole test, not just this sheet.
    ASSERT_TRUE(headless.logged("MopiWidget: Ready!")) << label;
    const toolkit::Surface first = headless.frame();
    EXPECT_TRUE(drawsInTheTapBox(first)) << label << ": the body lies under the tap box";
    headless.engine.advance(milliseconds(600));
    // Tolerance 0, so any pixel change after 600 ms counts as movement.
    EXPECT_FALSE(toolkit::compareSurfaces(headless.frame(), first, 0).matches())
        << label << ": the character moves";
  }
}

TEST(CharacterViewsOnTheEngine, FirstFramesMatchTheirReferences) {
  const std::pair<MopiCharacterType, const char*> characters[] = {
      {MopiCharacterType::rimola, "rimola_first_frame"},
      {MopiCharacterType::oblin, "oblin_first_frame"},
      {MopiCharacterType::fusto, "fusto_first_frame"},
  };
  for (const auto& [type, name] : characters) {
    HeadlessCharacter headless;
    headless.show(character(type, CharacterVariant::defaultt));
    testing::expectMatchesGolden(headless.frame(), name);
  }
}

TEST(CharacterViewsOnTheEngine, ALayeredEatingFrameMatchesItsReference) {
  // Pixel ratio 2 draws the layers at twice the density, matching the _2x reference.
  HeadlessCharacter headless(2.0);
  headless.show(
      character(MopiCharacterType::rimola, CharacterVariant::defaultt, MopiFlowType::eating));
  // The layered-clips log line confirms that both layers were picked up before the picture is
  // compared.
  ASSERT_TRUE(headless.logged(
      "SpriteController: Detected layered clips: [eating_layer_1, eating_layer_2]"));
  testing::expectMatchesGolden(headless.frame(), "rimola_eating_layers_2x");
}

TEST(CharacterViewsOnTheEngine, TheLoadFailureTextMatchesItsReference) {
  HeadlessCharacter headless;
  // The asset paths are ones the test expects to fail to load, paired with Rimola's clip table and
  // the name Fusto, so the widget draws its failure text.
  headless.show(MopiWidget::make(
      {.spec = std::make_shared<const MopiSpec>("assets/none.png", "assets/none.json",
                                                CharacterViewTestAccess::clips<RimolaWidget>()),
       .name = "Fusto"}));
  testing::expectMatchesGolden(headless.frame(), "load_failure_text");
}

}  // namespace
}  // namespace app
