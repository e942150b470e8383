/*
 * Declares the state behind a character's base view. It owns the sprite controller, the flow
 * controller that runs the current flow machine, and the load status, and it is the ticker
 * provider for the animation. It listens to app lifecycle changes and to route events through its
 * two observer bases, and keeps one subscription for each. Loading goes through the static
 * `_initInternal`.
 */
#pragma once

#include <exception>
#include <memory>

#include "app/core/animations/flow_controller.h"
#include "app/core/animations/sprite_controller.h"
#include "app/views/characters/mopi_widget.h"
#include "toolkit/async/future.h"
#include "toolkit/foundation/subscription.h"
#include "toolkit/widgets/framework/app_lifecycle_observer.h"
#include "toolkit/widgets/routes/route_aware.h"
#include "toolkit/widgets/ticker_provider_state.h"

namespace app {

// Owns the sprite controller and the running flow controller of a character's base view, and is
// the tick source of its animation.
class MopiWidgetState final : public toolkit::TickerProviderState<MopiWidget>,
                              public toolkit::AppLifecycleObserver,
                              public toolkit::RouteAware {
 public:
  const SpriteControllerRef& controller() const { return _controller; }
  const FlowControllerRef& flowController() const { return _flowController; }
  const FlowMachineRef& flow() const { return _flow; }
  bool loading() const { return _loading; }
  const std::exception_ptr& loadError() const { return _loadError; }
  bool routeActive() const { return _routeActive; }

  // The switch callback of every flow this view runs: replaces the running graph by `machine`.
  void handleSwitch(FlowMachineRef machine);

  void didChangeAppLifecycleState(toolkit::AppLifecycleState state) override;
  void didPush() override;

 protected:
  void initState() override;
  void didChangeDependencies() override;
  void didUpdateWidget(const MopiWidget& oldWidget) override;
  toolkit::WidgetRef build(toolkit::BuildContext& context) override;
  void dispose() override;

 private:
  // Static and given only a weak pointer, so this argument gives the load no strong reference to
  // the state while it waits.
  static toolkit::Future<void> _initInternal(std::weak_ptr<MopiWidgetState> weak);
  void _finishLoad(SpriteControllerRef controller, const MopiSpec& loaded);
  void _startPlayback();
  void _runFlow();
  void _updatePauseState();
  void _resumeDeferredPlayback();
  toolkit::WidgetRef _buildDrawing() const;

  SpriteControllerRef _controller;
  FlowControllerRef _flowController;
  FlowMachineRef _flow;
  // Starts true, so a newly created state reports `loading()` before any load has run.
  bool _loading = true;
  std::exception_ptr _loadError;
  // Starts true, so a state reports its route as active before any route event arrives.
  bool _routeActive = true;
  FlowSwitchCallback _handleSwitch;
  int _switches = 0;
  toolkit::Subscription _lifecycleSubscription;
  toolkit::Subscription _routeSubscription;
};

}  // namespace app
