#pragma once

#include <memory>

#include "toolkit/foundation/subscription.h"
#include "toolkit/widgets/hosting/view_host.h"
#include "toolkit/widgets/hosting/view_root.h"

namespace toolkit {

class EngineBinding;

// The application's view on the engine: a view root whose frames come from the binding's
// scheduler, whose size and pixel ratio are the window's, which hears the engine's pointer and
// lifecycle events, and whose finished frames go to the engine. Without an asset source in the
// options the views load from the engine's asset folder. The binding must outlive it.
class EngineView final : public ViewHost {
 public:
  EngineView(EngineBinding& binding, ViewRoot::Options options);
  explicit EngineView(EngineBinding& binding);
  ~EngineView() override;
  EngineView(const EngineView&) = delete;
  EngineView& operator=(const EngineView&) = delete;

  // Shows `app` from the next frame on.
  void attach(WidgetRef app) { _root->attach(std::move(app)); }
  ViewRoot& root() { return *_root; }

  FrameScheduler& frameScheduler() override;
  ViewConfiguration configuration() const override;
  void present(const Surface& frame) override;

 private:
  EngineBinding& _binding;
  std::unique_ptr<ViewRoot> _root;
  Subscription _metricsSubscription;
  Subscription _lifecycleSubscription;
};

}  // namespace toolkit
