#pragma once

#include <memory>

#include "toolkit/widgets/framework/widget.h"

namespace toolkit {
class EngineBinding;
class EngineView;
class FontCollection;
}  // namespace toolkit

namespace app {

// The companion's one view on the engine, kept as a service of the binding: it lives as long as
// the binding and goes before the binding lets go of the engine.
class PimletAppView {
 public:
  explicit PimletAppView(toolkit::EngineBinding& binding);
  PimletAppView(const PimletAppView&) = delete;
  PimletAppView& operator=(const PimletAppView&) = delete;
  ~PimletAppView();

  // Shows `app` with `fonts` from the next frame on, in place of what was shown.
  void show(toolkit::WidgetRef app, std::shared_ptr<const toolkit::FontCollection> fonts);
  // None until `show`.
  toolkit::EngineView* view() const { return _view.get(); }

 private:
  toolkit::EngineBinding& _binding;
  std::unique_ptr<toolkit::EngineView> _view;
};

}  // namespace app
