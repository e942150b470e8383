#pragma once

#include <functional>
#include <memory>

#include "app/pimlet/pimlet_state.h"
#include "toolkit/widgets/framework/stateful_widget.h"

namespace app {

// The application's one page inside the 300 x 300 window: the character at the bottom centre and,
// while a dialogue runs, the speech bubble above it. Its state connects the shell's parts: taps
// and walk requests of the character, presses and drags on the window, window and tray events,
// the start and end of walks, and every save of the state.
class OverlayScreen final : public toolkit::StatefulWidget {
 public:
  struct Options {
    toolkit::KeyRef key;
    PimletState state;
    // Takes every new state, the one about to be saved included; the root view holds it.
    std::function<void(const PimletState& state)> onStateChanged;
  };
  explicit OverlayScreen(Options options)
      : StatefulWidget(std::move(options.key)),
        state(std::move(options.state)),
        onStateChanged(std::move(options.onStateChanged)) {}
  static toolkit::WidgetRef make(Options options) {
    return std::make_shared<const OverlayScreen>(std::move(options));
  }

  std::shared_ptr<toolkit::StateBase> createState() const override;

  const PimletState state;
  const std::function<void(const PimletState& state)> onStateChanged;
};

}  // namespace app
