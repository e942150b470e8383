/*
 * Tests buildMopiCharacterWidget, which turns a character type, flow type, revision, variant and
 * two callbacks into a view. Each non-empty type gets its widget class and a ValueKey made of a
 * prefix and the variant; the empty type gets a box of no size. Once a view is pumped into a
 * ViewTester, the tests check where taps are taken, when MopiCharacterViewState keeps or rebuilds
 * its flow graph, and that a new variant reloads the sheet. They also check the negative Oblin's
 * sheet and name, and where the hit outline is drawn. The Calls counters record which callbacks
 * fired.
 */
#include "app/views/characters/mopi_character_builder.h"

#include <gtest/gtest.h>

#include <string>

#include "app/views/characters/fusto_widget.h"
#include "app/views/characters/mopi_character_view_state.h"
#include "app/views/characters/oblin_widget.h"
#include "app/views/characters/rimola_widget.h"
#include "tests/support/app/character_view_fixture.h"
#include "tests/support/app/character_view_test_access.h"
#include "tests/support/toolkit/held_asset_source.h"
#include "toolkit/rendering/render_constrained_box.h"
#include "toolkit/rendering/render_custom_paint.h"
#include "toolkit/widgets/align.h"
#include "toolkit/widgets/center.h"
#include "toolkit/widgets/circular_progress_indicator.h"
#include "toolkit/widgets/framework/value_key.h"

namespace app {
namespace {

using testing::CharacterViewTestAccess;

using testing::CharacterViewTest;

// The lambdas built in character() capture this by reference, so it must outlive every widget
// built from it.
struct Calls {
  int taps = 0;
  int walks = 0;
};

// Every view is built 210 high at speed 1.0. The defaults give the default idle Zimby flow, the
// default variant and no hit outline.
toolkit::WidgetRef character(MopiCharacterType type, Calls& calls, int revision = 0,
                             MopiFlowType flow = MopiFlowType::defaultIdleZimby,
                             CharacterVariant variant = CharacterVariant::defaultt,
                             bool outline = false) {
  return buildMopiCharacterWidget({.characterType = type,
                                   .flowRevision = revision,
                                   .flowType = flow,
                                   .onTap = [&calls] { ++calls.taps; },
                                   .onWalkRequested = [&calls] { ++calls.walks; },
                                   .showHitRegion = outline,
                                   .height = 210,
                                   .speed = 1.0,
                                   .variant = variant});
}

// The key is the type's prefix, an underscore and toString of the variant. The negative type keeps
// its own prefix "oblinNegative" even though it is built as an OblinWidget.
TEST(MopiCharacterBuilder, EveryTypeGetsItsViewAndAKeyOfPrefixAndVariant) {
  Calls calls;
  struct Case {
    MopiCharacterType type;
    const char* key;
  };
  const Case cases[] = {
      {MopiCharacterType::oblin, "oblin_CharacterVariant.oblinGreensprig"},
      {MopiCharacterType::oblinNegative, "oblinNegative_CharacterVariant.oblinGreensprig"},
      {MopiCharacterType::rimola, "rimola_CharacterVariant.oblinGreensprig"},
      {MopiCharacterType::fusto, "fusto_CharacterVariant.oblinGreensprig"}};
  for (const Case& c : cases) {
    auto view = character(c.type, calls, 0, MopiFlowType::defaultIdleZimby,
                          CharacterVariant::oblinGreensprig);
    // The cast gives null if the key is missing or of another kind, and the ASSERT then stops the
    // loop.
    const auto* key = dynamic_cast<const toolkit::ValueKey*>(view->key().get());
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->value(), c.key);
  }
  EXPECT_NE(dynamic_cast<const OblinWidget*>(character(MopiCharacterType::oblin, calls).get()),
            nullptr);
  const toolkit::WidgetRef negativeView =
      character(MopiCharacterType::oblinNegative, calls, 0, MopiFlowType::defaultIdleZimby,
                CharacterVariant::oblinPatchhide);
  const auto* negative = dynamic_cast<const OblinWidget*>(negativeView.get());
  ASSERT_NE(negative, nullptr);
  // The negative type shows the negative sheet even with the oblinPatchhide variant asked for.
  EXPECT_EQ(negative->sheet(), CharacterViewTestAccess::oblinNegative());
  EXPECT_NE(dynamic_cast<const RimolaWidget*>(character(MopiCharacterType::rimola, calls).get()),
            nullptr);
  EXPECT_NE(dynamic_cast<const FustoWidget*>(character(MopiCharacterType::fusto, calls).get()),
            nullptr);
  // Building a widget must not fire either callback.
  EXPECT_EQ(calls.taps + calls.walks, 0) << "building calls nothing";
}

// Centred in a 140 × 210 window, the empty view's render box is 0 × 0, so even a tap near the
// middle reaches nothing.
TEST(MopiCharacterBuilder, EmptyIsABoxOfNoSize) {
  Calls calls;
  toolkit::testing::ViewTester tester({.size = {140, 210}});
  tester.pumpWidget(toolkit::Center::make({.child = character(MopiCharacterType::empty, calls)}));
  tester.tap({70, 150});
  tester.pump();
  const toolkit::Rect box = toolkit::testing::ViewTester::globalRectOf(
      *tester.findRenderBox<toolkit::RenderConstrainedBox>());
  EXPECT_EQ(box.width(), 0);
  EXPECT_EQ(box.height(), 0);
  EXPECT_EQ(calls.taps, 0);
}

// Adds the callback counters to the shared view fixture. viewState<W>() finds the character state
// for widget class W in the fixture's tester.
struct CharacterViewsTest : CharacterViewTest {
  Calls calls;
  template <typename W>
  MopiCharacterViewState<W>* viewState() const {
    return tester.findState<MopiCharacterViewState<W>>();
  }
};

// The box spans x from 21 to 119 (21 + 98) and y from 63 (210 − 147) down to the bottom. The left
// and top edges count as inside and the right edge does not, so 20.99, 119 and 62.99 all miss.
TEST_F(CharacterViewsTest, OnlyTheTapBoxOverTheLowerMiddleTakesTaps) {
  tester.pumpWidget(character(MopiCharacterType::rimola, calls));
  pumpUntilLoaded();
  for (toolkit::Offset outside : {toolkit::Offset{0, 0}, toolkit::Offset{20.99, 150},
                                  toolkit::Offset{119, 150}, toolkit::Offset{70, 62.99}}) {
    tester.tap(outside);
    tester.pump();
  }
  EXPECT_EQ(calls.taps, 0) << "a tap beside or above the box calls nothing";
  for (toolkit::Offset inside : {toolkit::Offset{21, 63}, toolkit::Offset{118.99, 209.99}}) {
    tester.tap(inside);
    tester.pump();
  }
  EXPECT_EQ(calls.taps, 2)
      << "the box is 98 × 147, exactly 21 from the left, flush with the bottom";
  // The drag starts inside the box, at (70, 150), and moves 40 to the right.
  tester.drag({70, 150}, {40, 0});
  tester.pump();
  EXPECT_EQ(calls.taps, 2) << "a drag that starts on the box is not a tap";
}

// The host takes the mouse on the window's rectangle (101, 153, 98 × 147); its first column must
// reach the tap box of the view at the bottom centre of the 300 × 300 window.
TEST(CharacterViewInTheWindow, TheTapBoxTakesTheTopLeftPointOfTheHostsRectangle) {
  // The view is 210 high and aligned to the bottom of a 300 high window, so its top is at 90. The
  // box's 63 offset then puts its top at 90 + 63 = 153.
  Calls calls;
  toolkit::testing::ViewTester tester(
      {.size = {300, 300}, .assets = testing::generatedAssets(), .fonts = testing::shippedFonts()});
  tester.pumpWidget(toolkit::Align::make({.alignment = toolkit::Alignment::bottomCenter,
                                          .child = character(MopiCharacterType::oblin, calls)}));
  tester.tap({101, 153});
  tester.pump();
  EXPECT_EQ(calls.taps, 1);
  for (toolkit::Offset outside : {toolkit::Offset{100.99, 153}, toolkit::Offset{101, 152.99}}) {
    tester.tap(outside);
    tester.pump();
  }
  EXPECT_EQ(calls.taps, 1) << "nothing left of or above the rectangle";
}

// Rebuilding with the same type and revision keeps both the graph and the controller. Raising the
// revision to 1 builds a new graph, caches that revision, and hands the new graph to a new
// controller. A new flow type at the same revision switches too, to "walk".
TEST_F(CharacterViewsTest, TheSameTypeAndRevisionKeepTheGraphARaisedRevisionRestartsIt) {
  tester.pumpWidget(character(MopiCharacterType::fusto, calls, 0, MopiFlowType::happy));
  pumpUntilLoaded();
  auto* state = viewState<FustoWidget>();
  // Kept so that later rebuilds can be compared with it by identity.
  const FlowMachineRef graph = CharacterViewTestAccess::flow(*state);
  const FlowControllerRef running = baseState()->flowController();
  EXPECT_EQ(running->currentState(), "happy");

  tester.pumpWidget(character(MopiCharacterType::fusto, calls, 0, MopiFlowType::happy));
  EXPECT_EQ(CharacterViewTestAccess::flow(*state), graph);
  EXPECT_EQ(baseState()->flowController(), running) << "a rebuild alone does not restart the flow";

  tester.pumpWidget(character(MopiCharacterType::fusto, calls, 1, MopiFlowType::happy));
  EXPECT_NE(CharacterViewTestAccess::flow(*state), graph);
  EXPECT_EQ(CharacterViewTestAccess::cachedRevision(*state), 1);
  EXPECT_NE(baseState()->flowController(), running);
  EXPECT_EQ(baseState()->flowController()->machine(), CharacterViewTestAccess::flow(*state));

  tester.pumpWidget(character(MopiCharacterType::fusto, calls, 1, MopiFlowType::walking));
  EXPECT_EQ(CharacterViewTestAccess::cachedType(*state), MopiFlowType::walking);
  EXPECT_EQ(baseState()->flowController()->currentState(), "walk");
}

TEST(CharacterViewVariants, AnotherVariantMakesANewViewThatLoadsItsSheetAgain) {
  Calls calls;
  auto held = std::make_shared<toolkit::testing::HeldAssetSource>(testing::generatedAssets());
  toolkit::testing::ViewTester tester(
      {.size = {140, 210}, .assets = held, .fonts = testing::shippedFonts()});
  // Lets the first sheet load at once, so two 16 ms pumps finish it.
  held->releaseAll();
  tester.pumpWidget(character(MopiCharacterType::rimola, calls));
  tester.pump(toolkit::milliseconds(16));
  tester.pump(toolkit::milliseconds(16));
  const MopiWidgetState* first = tester.findState<MopiWidgetState>();
  ASSERT_FALSE(first->loading());
  // Keeps the first state's storage, so that a new state cannot take its address.
  const std::weak_ptr<const toolkit::StateBase> firstStorage = first->weak_from_this();

  // Holds back the next load so that the new state can be seen while it is still loading.
  held->hold();
  tester.pumpWidget(character(MopiCharacterType::rimola, calls, 0, MopiFlowType::defaultIdleZimby,
                              CharacterVariant::rimolaThornbell));
  const MopiWidgetState* second = tester.findState<MopiWidgetState>();
  // The variant is part of the key, and a new state object is expected here, not the first one
  // reused.
  EXPECT_NE(second, first);
  EXPECT_TRUE(second->loading());
  EXPECT_NE(tester.findByWidgetType<toolkit::CircularProgressIndicator>(), nullptr)
      << "the new view shows its indicator while its sheet loads";
  held->releaseAll();
  tester.pump(toolkit::milliseconds(16));
  tester.pump(toolkit::milliseconds(16));
  EXPECT_FALSE(second->loading());
  EXPECT_EQ(second->widget().spec, CharacterViewTestAccess::rimolaThornbell());
}

// The negative Oblin draws the negative sheet but keeps the name "Oblin" and Oblin's flows. The
// sleepy yawn flow starts in "default_sleepy".
TEST_F(CharacterViewsTest, TheNegativeOblinDrawsItsOwnSheetWithOblinsNameAndFlows) {
  tester.pumpWidget(character(MopiCharacterType::oblinNegative, calls, 0, MopiFlowType::sleepyYawn,
                              CharacterVariant::oblinPatchhide));
  pumpUntilLoaded();
  EXPECT_EQ(baseState()->widget().spec, CharacterViewTestAccess::oblinNegative());
  EXPECT_EQ(baseState()->widget().name, "Oblin");
  EXPECT_EQ(baseState()->flowController()->currentState(), "default_sleepy");
}

TEST_F(CharacterViewsTest, TheHitOutlineGoesAroundTheWholeViewNotTheTapBox) {
  tester.pumpWidget(character(MopiCharacterType::oblin, calls, 0, MopiFlowType::defaultIdleZimby,
                              CharacterVariant::defaultt, true));
  pumpUntilLoaded();
  // The outline colour must appear on the view's left edge and top edge. It must not appear at the
  // tap box's left edge (x 21), which shows the outline follows the whole view.
  EXPECT_EQ(tester.pixelAt({0, 20}), 0xFF2196F3u);
  EXPECT_EQ(tester.pixelAt({70, 0}), 0xFF2196F3u);
  EXPECT_NE(tester.pixelAt({21, 100}), 0xFF2196F3u) << "no outline along the tap box";
}

}  // namespace
}  // namespace app
