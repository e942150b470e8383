/*
 * Owns the engine view that shows the companion: each `show` makes a new view on the binding with
 * the given fonts and attaches the app to it.
 */
#include "app/pimlet/pimlet_app_view.h"

#include "toolkit/binding/engine_binding.h"
#include "toolkit/binding/engine_view.h"
#include "toolkit/text/font_collection.h"

namespace app {

PimletAppView::PimletAppView(toolkit::EngineBinding& binding) : _binding(binding) {}

PimletAppView::~PimletAppView() = default;

void PimletAppView::show(toolkit::WidgetRef app,
                         std::shared_ptr<const toolkit::FontCollection> fonts) {
  // The old view is released before the new one is made, so two views never exist at once on the
  // binding.
  _view.reset();
  _view = std::make_unique<toolkit::EngineView>(
      _binding, toolkit::ViewRoot::Options{.fonts = std::move(fonts)});
  _view->attach(std::move(app));
}

}  // namespace app
