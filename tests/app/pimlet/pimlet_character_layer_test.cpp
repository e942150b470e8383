/*
 * Tests that PimletCharacterLayer keeps a flow type and a revision counter in its state, passes
 * both to the view of the chosen character, and forwards taps and walk requests to its callbacks.
 * show pumps a new layer widget under the same GlobalKey each time, so repeated calls update one
 * state rather than building another. The fixture reads that state through the key. It checks what
 * the character view last cached, through a test access class.
 */
#include "app/pimlet/pimlet_character_layer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/pimlet/pimlet_character_layer_state.h"
#include "app/views/characters/fusto_widget.h"
#include "app/views/characters/mopi_character_view_state.h"
#include "app/views/characters/oblin_widget.h"
#include "tests/support/app/character_view_fixture.h"
#include "tests/support/app/character_view_test_access.h"
#include "toolkit/rendering/render_repaint_boundary.h"
#include "toolkit/widgets/framework/global_key.h"

namespace app {
namespace {

using testing::CharacterViewTestAccess;

struct PimletCharacterLayerTest : testing::CharacterViewTest {
  // Shared by every show call, so the layer's state survives a change of character or variant.
  toolkit::GlobalKeyRef key = toolkit::GlobalKey::make();
  // Counted by the callbacks that show passes to the layer.
  int taps = 0;
  int walkRequests = 0;

  void show(MopiCharacterType type, CharacterVariant variant = CharacterVariant::defaultt) {
    tester.pumpWidget(PimletCharacterLayer::make({.key = key,
                                                  .characterType = type,
                                                  .variant = variant,
                                                  .onTap = [this] { ++taps; },
                                                  .onWalkRequested = [this] { ++walkRequests; }}));
  }
  // Not checked for null, so it is only valid after show has pumped a layer.
  PimletCharacterLayerState& layer() { return *key->currentState<PimletCharacterLayerState>(); }
  // What the character view was last asked for.
  template <typename W>
  std::pair<MopiFlowType, int> viewRequest() {
    const auto* view = tester.findState<MopiCharacterViewState<W>>();
    EXPECT_NE(view, nullptr);
    // On a missing view it records a failure and returns {defaultIdle, -1}, a revision that no
    // layer request in these tests produces.
    return view == nullptr ? std::pair{MopiFlowType::defaultIdle, -1}
                           : std::pair{CharacterViewTestAccess::cachedType(*view),
                                       CharacterViewTestAccess::cachedRevision(*view)};
  }
};

// Each operation bumps the revision by one, even when the flow type repeats: running facing left
// still gives running, at a new revision. A layer starts at defaultIdleZimby with revision 0.
TEST_F(PimletCharacterLayerTest, EachOperationSetsTheFlowTypeAndCountsTheRequest) {
  struct Case {
    std::string name;
    std::function<void(PimletCharacterLayerState&)> operation;
    MopiFlowType flowType;
  };
  const std::vector<Case> cases = {
      {"returnToIdle", [](auto& layer) { layer.returnToIdle(); }, MopiFlowType::defaultIdleZimby},
      {"walk right", [](auto& layer) { layer.startWalking(false, false); }, MopiFlowType::walking},
      {"walk left", [](auto& layer) { layer.startWalking(true, false); },
       MopiFlowType::walkingLeft},
      {"run", [](auto& layer) { layer.startWalking(false, true); }, MopiFlowType::running},
      {"run facing left", [](auto& layer) { layer.startWalking(true, true); },
       MopiFlowType::running},
      {"happy", [](auto& layer) { layer.playHappyReaction(); }, MopiFlowType::happyIdleZimby},
  };
  show(MopiCharacterType::fusto);
  EXPECT_EQ(layer().flowType(), MopiFlowType::defaultIdleZimby);
  EXPECT_EQ(layer().flowRevision(), 0);
  int revision = 0;
  for (const Case& c : cases) {
    c.operation(layer());
    // Pumped so the view rebuilds with the new request before the pair is compared.
    tester.pump();
    ++revision;
    EXPECT_EQ(layer().flowType(), c.flowType) << c.name;
    EXPECT_EQ(layer().flowRevision(), revision) << c.name;
    EXPECT_EQ(viewRequest<FustoWidget>(), std::pair(c.flowType, revision)) << c.name;
  }

  // The reset sets the view back to the idle flow at revision 0, after six requests.
  layer().resetFlowForTimeOfDay();
  tester.pump();
  EXPECT_EQ(viewRequest<FustoWidget>(), std::pair(MopiFlowType::defaultIdleZimby, 0));
}

TEST_F(PimletCharacterLayerTest, AnotherCharacterStartsFromTheIdleFlowAndAVariantKeepsTheFlow) {
  show(MopiCharacterType::oblin);
  layer().playHappyReaction();
  layer().playHappyReaction();
  tester.pump();

  // Only the variant changes here, so the two happy reactions stay: the view keeps happyIdleZimby
  // at revision 2.
  show(MopiCharacterType::oblin, CharacterVariant::oblinGreensprig);
  EXPECT_EQ(layer().flowType(), MopiFlowType::happyIdleZimby);
  EXPECT_EQ(layer().flowRevision(), 2);
  EXPECT_EQ(viewRequest<OblinWidget>(), std::pair(MopiFlowType::happyIdleZimby, 2));

  // A different character starts again from defaultIdleZimby at revision 0.
  show(MopiCharacterType::fusto);
  EXPECT_EQ(layer().flowType(), MopiFlowType::defaultIdleZimby);
  EXPECT_EQ(layer().flowRevision(), 0);
  EXPECT_EQ(viewRequest<FustoWidget>(), std::pair(MopiFlowType::defaultIdleZimby, 0));
  // The flow machine is captured so the test can check whether the reset below replaced it.
  const FlowMachineRef graph =
      CharacterViewTestAccess::flow(*tester.findState<MopiCharacterViewState<FustoWidget>>());

  layer().resetFlowForTimeOfDay();
  tester.pump();
  EXPECT_EQ(CharacterViewTestAccess::flow(*tester.findState<MopiCharacterViewState<FustoWidget>>()),
            graph)
      << "a reset that changes nothing leaves the running flow alone";
}

TEST_F(PimletCharacterLayerTest, TheCharacterHasAPaintLayerOfItsOwnAndHandsOnTapsAndWalks) {
  show(MopiCharacterType::fusto);
  pumpUntilLoaded();
  EXPECT_NE(tester.findRenderBox<toolkit::RenderRepaintBoundary>(), nullptr);

  // (70, 180) lies inside the character's tap box, and (5, 5) lies outside it.
  tester.tap({70, 180});
  EXPECT_EQ(taps, 1);
  tester.tap({5, 5});
  EXPECT_EQ(taps, 1) << "outside the tap box";

  const auto* view = tester.findState<MopiCharacterViewState<FustoWidget>>();
  ASSERT_NE(view, nullptr);
  // Calls the view's option directly to show that it is wired to the layer's onWalkRequested
  // callback.
  view->widget().options().onWalkRequested();
  EXPECT_EQ(walkRequests, 1);
}

}  // namespace
}  // namespace app
