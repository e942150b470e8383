#pragma once

#include "app/views/characters/mopi_character_options.h"
#include "app/views/characters/mopi_widget.h"
#include "toolkit/widgets/framework/state.h"
#include "toolkit/widgets/gesture_detector.h"
#include "toolkit/widgets/positioned.h"
#include "toolkit/widgets/sized_box.h"
#include "toolkit/widgets/stack.h"

namespace app {

namespace testing {
struct CharacterViewTestAccess;
}

// The state of a character view `W`: keeps the graph built for the requested flow type and
// revision, builds a new one only when either changes, and lays the base view and the tap box
// out. `W` gives `options()` (MopiCharacterOptions), `sheet()`, `kName` and `_makeFlowFor`.
template <typename W>
class MopiCharacterViewState final : public toolkit::State<W> {
 protected:
  void initState() override { _rebuildFlow(); }

  void didUpdateWidget(const W& oldWidget) override {
    (void)oldWidget;
    const MopiCharacterOptions& options = this->widget().options();
    if (options.flowType != _cachedType || options.flowRevision != _cachedRevision) {
      _rebuildFlow();
    }
  }

  toolkit::WidgetRef build(toolkit::BuildContext&) override {
    const W& view = this->widget();
    const MopiCharacterOptions& options = view.options();
    const double width = options.width;
    auto base = MopiWidget::make({.spec = view.sheet(),
                                  .name = W::kName,
                                  .width = width,
                                  .height = options.height,
                                  .fit = options.fit,
                                  .showHitRegion = options.showHitRegion,
                                  .initialClip = options.initialClip,
                                  .speed = options.speed,
                                  .flow = _flow});
    // The margin is what the box leaves of the width, halved, so that the edges fall on whole
    // units (21 and 119 of 140): width × (1 − 0.7) / 2 lands a rounding error past 21, and the
    // first column of the host's interactive rectangle would miss the box.
    const double boxWidth = width * kTapBoxFraction;
    auto tapBox = toolkit::Positioned::make(
        {.left = (width - boxWidth) / 2,
         .bottom = 0,
         .width = boxWidth,
         .height = options.height * kTapBoxFraction,
         .child = toolkit::GestureDetector::make({.onTap = options.onTap,
                                                  .behavior = toolkit::HitTestBehavior::opaque,
                                                  .child = toolkit::SizedBox::make({})})});
    return toolkit::SizedBox::make(
        {.width = width,
         .height = options.height,
         .child = toolkit::Stack::make({.children = {std::move(base), std::move(tapBox)}})});
  }

 private:
  friend struct testing::CharacterViewTestAccess;

  void _rebuildFlow() {
    const W& view = this->widget();
    _cachedType = view.options().flowType;
    _cachedRevision = view.options().flowRevision;
    _flow = view._makeFlowFor(_cachedType, view.options().onWalkRequested);
  }

  // The flow type and revision of the graph built last, and the graph.
  MopiFlowType _cachedType = MopiFlowType::defaultIdleZimby;
  int _cachedRevision = 0;
  FlowMachineRef _flow;
};

}  // namespace app
