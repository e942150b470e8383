#pragma once

#include <functional>
#include <memory>

#include "app/models/character_variant.h"
#include "app/models/mopi_character_type.h"
#include "toolkit/widgets/framework/stateful_widget.h"

namespace app {

// The part of the overlay screen that shows the character. Its state remembers the behaviour
// the character was last asked to show and a counter of such requests, and hands both to the
// character builder; the overlay screen changes them only through the state's operations.
class PimletCharacterLayer final : public toolkit::StatefulWidget {
 public:
  struct Options {
    toolkit::KeyRef key;
    MopiCharacterType characterType = MopiCharacterType::fusto;
    CharacterVariant variant = CharacterVariant::defaultt;
    double height = 210;
    std::function<void()> onTap;
    double speed = 1.0;
    bool showHitRegion = false;
    std::function<void()> onWalkRequested;
  };
  explicit PimletCharacterLayer(Options options)
      : StatefulWidget(std::move(options.key)),
        characterType(options.characterType),
        variant(options.variant),
        height(options.height),
        onTap(std::move(options.onTap)),
        speed(options.speed),
        showHitRegion(options.showHitRegion),
        onWalkRequested(std::move(options.onWalkRequested)) {}
  static toolkit::WidgetRef make(Options options) {
    return std::make_shared<const PimletCharacterLayer>(std::move(options));
  }

  std::shared_ptr<toolkit::StateBase> createState() const override;

  const MopiCharacterType characterType;
  const CharacterVariant variant;
  const double height;
  const std::function<void()> onTap;
  const double speed;
  const bool showHitRegion;
  const std::function<void()> onWalkRequested;
};

}  // namespace app
