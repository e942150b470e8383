#include "toolkit/binding/engine_view.h"

#include "toolkit/binding/engine_binding.h"

namespace toolkit {

namespace {
ViewRoot::Options withEngineAssets(EngineBinding& binding, ViewRoot::Options options) {
  if (!options.assets) {
    // The binding lives for the process and owns its asset source; this handle does not, but it
    // has a control block of its own, so that weak handles of it work (a load holds it weakly).
    options.assets = std::shared_ptr<AssetSource>(&binding.assets(), [](AssetSource*) {});
  }
  return options;
}
}  // namespace

EngineView::EngineView(EngineBinding& binding) : EngineView(binding, ViewRoot::Options{}) {}

EngineView::EngineView(EngineBinding& binding, ViewRoot::Options options)
    : _binding(binding),
      _root(std::make_unique<ViewRoot>(*this, withEngineAssets(binding, std::move(options)))) {
  _metricsSubscription = binding.addWindowMetricsObserver(
      [this](const WindowMetrics&) { _root->handleMetricsChanged(); });
  _lifecycleSubscription = binding.addLifecycleObserver(
      [this](AppLifecycleState state) { _root->handleLifecycleStateChanged(state); });
  binding.setPointerEventHandler(
      [this](const PointerEvent& event) { _root->handlePointerEvent(event); });
  if (const std::optional<AppLifecycleState> state = binding.lifecycleState()) {
    _root->handleLifecycleStateChanged(*state);
  }
}

EngineView::~EngineView() {
  _binding.setPointerEventHandler(nullptr);
  _lifecycleSubscription.cancel();
  _metricsSubscription.cancel();
  _root.reset();
}

FrameScheduler& EngineView::frameScheduler() {
  return _binding.frameScheduler();
}

ViewConfiguration EngineView::configuration() const {
  const WindowMetrics& metrics = _binding.windowMetrics();
  return {metrics.logicalSize(), metrics.devicePixelRatio};
}

void EngineView::present(const Surface& frame) {
  _binding.presentFrame(frame.pixels(), frame.width(), frame.height());
}

}  // namespace toolkit
