#pragma once

#include <memory>

#include "app/pimlet/pimlet_state.h"
#include "toolkit/widgets/framework/stateful_widget.h"

namespace app {

// The root view: an application shell whose one page is the overlay screen, on transparent
// ground so that only the character and the bubble are drawn. It carries the state `main` loaded.
class PimletApp final : public toolkit::StatefulWidget {
 public:
  struct Options {
    toolkit::KeyRef key;
    PimletState state;
  };
  explicit PimletApp(Options options)
      : StatefulWidget(std::move(options.key)), state(std::move(options.state)) {}
  static toolkit::WidgetRef make(Options options) {
    return std::make_shared<const PimletApp>(std::move(options));
  }

  std::shared_ptr<toolkit::StateBase> createState() const override;

  const PimletState state;
};

}  // namespace app
