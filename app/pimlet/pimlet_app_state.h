#pragma once

#include "app/pimlet/pimlet_app.h"
#include "app/pimlet/pimlet_state.h"
#include "toolkit/widgets/framework/state.h"
#include "toolkit/widgets/theme/theme_data.h"

namespace app {

// Holds the application's current state from the start of the root view to the end of the
// process; only the overlay screen's reports replace it. It never saves.
class PimletAppState final : public toolkit::State<PimletApp> {
 public:
  explicit PimletAppState(PimletState state) : _state(std::move(state)) {}

  const PimletState& state() const { return _state; }

  // Transparent pages on a transparent canvas, a light scheme with a transparent surface.
  static toolkit::ThemeData theme();

 protected:
  toolkit::WidgetRef build(toolkit::BuildContext& context) override;

 private:
  // Replaces the state and rebuilds the root view; the overlay screen's `onStateChanged`.
  void _updateState(const PimletState& state);

  PimletState _state;
};

}  // namespace app
