#pragma once

#include <string>

#include "app/core/animations/flow_machine.h"
#include "app/views/characters/mopi_spec.h"
#include "toolkit/widgets/framework/stateful_widget.h"

namespace app {

// How a frame fits its box; the character views always draw by contain.
enum class MopiFit { contain };

// The base view of every character: loads the sheet of `spec` into a sprite controller, runs
// `flow` on it (or, without a graph, plays `initialClip`), follows the graph's requests to switch
// graphs, pauses while the application is in the background, and draws the shown frame (two
// frames for a layered clip). A progress indicator stands in while the sheet loads; a short error
// text when it cannot be loaded.
class MopiWidget final : public toolkit::StatefulWidget {
 public:
  struct Options {
    toolkit::KeyRef key;
    MopiSpecRef spec;
    std::string name;
    double width = 140;
    double height = 210;
    MopiFit fit = MopiFit::contain;
    bool showHitRegion = false;
    std::string initialClip = "default";
    double speed = 1.0;
    FlowMachineRef flow;
  };
  explicit MopiWidget(Options options)
      : StatefulWidget(std::move(options.key)),
        spec(std::move(options.spec)),
        name(std::move(options.name)),
        width(options.width),
        height(options.height),
        fit(options.fit),
        showHitRegion(options.showHitRegion),
        initialClip(std::move(options.initialClip)),
        speed(options.speed),
        flow(std::move(options.flow)) {}
  static toolkit::WidgetRef make(Options options) {
    return std::make_shared<const MopiWidget>(std::move(options));
  }

  std::shared_ptr<toolkit::StateBase> createState() const override;

  const MopiSpecRef spec;
  const std::string name;
  const double width;
  const double height;
  const MopiFit fit;
  const bool showHitRegion;
  const std::string initialClip;
  const double speed;
  const FlowMachineRef flow;
};

}  // namespace app
