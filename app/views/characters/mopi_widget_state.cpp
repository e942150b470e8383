/*
 * Drives a character view through its life. initState subscribes to app lifecycle events and
 * starts an asynchronous sheet load. Once the load is loaded and checked, the sprite controller
 * plays either a fixed clip or a flow graph, and a graph may replace itself with another through
 * handleSwitch. A route-active flag, set by lifecycle and route callbacks, decides whether the
 * controller is paused and whether a graph starts now or waits until the route is active. build
 * shows a progress indicator while loading, the painted frame or two stacked layer frames once
 * ready, and otherwise an error text.
 */
#include "app/views/characters/mopi_widget_state.h"

#include <algorithm>
#include <string>

#include "app/core/navigation/route_observer.h"
#include "app/views/characters/mopi_painter.h"
#include "toolkit/async/unawaited.h"
#include "toolkit/foundation/debug_log.h"
#include "toolkit/foundation/errors.h"
#include "toolkit/foundation/number_format.h"
#include "toolkit/foundation/shared_self.h"
#include "toolkit/foundation/weak_callback.h"
#include "toolkit/widgets/center.h"
#include "toolkit/widgets/circular_progress_indicator.h"
#include "toolkit/widgets/custom_paint.h"
#include "toolkit/widgets/default_asset_source.h"
#include "toolkit/widgets/framework/app_lifecycle.h"
#include "toolkit/widgets/listenable_builder.h"
#include "toolkit/widgets/positioned.h"
#include "toolkit/widgets/repaint_boundary.h"
#include "toolkit/widgets/routes/modal_route.h"
#include "toolkit/widgets/routes/page_route.h"
#include "toolkit/widgets/sized_box.h"
#include "toolkit/widgets/stack.h"
#include "toolkit/widgets/text.h"
#include "toolkit/widgets/theme/theme.h"

namespace app {

namespace {

// The highest frame number any clip of the table shows.
int highestFrame(const ClipTable& clips) {
  // Starting at -1 means an empty table needs 0 frames after the +1 applied by the caller.
  int highest = -1;
  for (const auto& [name, clip] : clips) {
    // A clip may lack any of its three spans, and null spans are skipped.
    for (const FrameSpanRef& span : {clip.intro, clip.loop, clip.outro}) {
      if (span) {
        highest =
            std::max(highest, *std::max_element(span->frames().begin(), span->frames().end()));
      }
    }
  }
  return highest;
}

// A sheet with fewer frames than its clips show would fail every build later; it fails its load.
void checkSheetHoldsClips(const SpriteAtlas& atlas, const MopiSpec& spec) {
  // Frame numbers start at zero, so clips reaching frame 11 need 12 sheet frames; a 10-frame sheet
  // then fails with "holds 10 frames; its clips need 12".
  const int needed = highestFrame(*spec.clips()) + 1;
  const auto held = static_cast<int>(atlas.frames().size());
  if (held < needed) {
    throw toolkit::RangeError("Sprite sheet " + spec.imagePath() + " holds " +
                              std::to_string(held) + " frames; its clips need " +
                              std::to_string(needed));
  }
}

}  // namespace

std::shared_ptr<toolkit::StateBase> MopiWidget::createState() const {
  return std::make_shared<MopiWidgetState>();
}

void MopiWidgetState::initState() {
  _lifecycleSubscription =
      toolkit::AppLifecycle::of(context()).addObserver(toolkit::sharedSelf(*this));
  // The load runs detached and keeps only a weak reference, so disposing the view during the load
  // does not keep the state alive.
  toolkit::startUnawaited(_initInternal(toolkit::weakSelf(*this)));
}

// The load suspends while the sheet is read and decoded; the view may be gone when it ends.
toolkit::Future<void> MopiWidgetState::_initInternal(std::weak_ptr<MopiWidgetState> weak) {
  try {
    MopiSpecRef spec;
    std::shared_ptr<toolkit::AssetSource> assets;
    {
      // Everything needed after the await is copied out in this block, so no strong reference is
      // held across the suspension.
      auto self = weak.lock();
      // A repeated load clears any earlier error and shows the progress indicator again.
      self->setState([&] {
        self->_loading = true;
        self->_loadError = nullptr;
      });
      spec = self->widget().spec;
      assets = toolkit::DefaultAssetSource::of(self->context());
    }
    // The asset source is handed on, not kept here: the load holds it only while it needs it.
    SpriteControllerRef controller = co_await SpriteController::fromAssets(
        spec->clips(), std::move(assets), spec->imagePath(), spec->jsonPath(),
        std::weak_ptr<toolkit::TickSource>(weak));
    auto self = weak.lock();
    // A view disposed during the load leaves the new controller without an owner, so the
    // controller is disposed here.
    if (!self || !self->mounted()) {
      controller->dispose();
      co_return;
    }
    // A sheet with too few frames throws from _finishLoad and ends in the catch below as a load
    // error.
    self->_finishLoad(std::move(controller), *spec);
  } catch (...) {
    auto self = weak.lock();
    if (!self || !self->mounted()) {
      co_return;
    }
    // The stored error makes build show the failure text instead of the drawing.
    const std::exception_ptr error = std::current_exception();
    self->setState([&] {
      self->_loading = false;
      self->_loadError = error;
    });
  }
}

void MopiWidgetState::_finishLoad(SpriteControllerRef controller, const MopiSpec& loaded) {
  try {
    // On a short sheet the controller is disposed before the rethrow, because no member owns it
    // yet.
    checkSheetHoldsClips(*controller->atlas(), loaded);
  } catch (...) {
    controller->dispose();
    throw;
  }
  _controller = std::move(controller);
  toolkit::debugLog("MopiWidget: Controller loaded, setting speed to " +
                    toolkit::formatDouble(widget().speed));
  _controller->setSpeed(widget().speed);
  // The graph is read from the current widget, which may have changed while the load was
  // suspended.
  _flow = widget().flow;
  _startPlayback();
  _updatePauseState();
  // _loading is cleared last, so build switches to the drawing only after playback has been set
  // up.
  setState([this] { _loading = false; });
  toolkit::debugLog("MopiWidget: Ready!");
}

void MopiWidgetState::_startPlayback() {
  if (!_controller) {
    return;
  }
  // Any running graph is stopped first, so two graphs never drive the same controller.
  if (_flowController) {
    _flowController->stop();
    _flowController.reset();
  }
  // Returning with _flowController empty marks a deferred start, which _resumeDeferredPlayback
  // picks up for a graph.
  if (!_routeActive) {
    toolkit::debugLog("MopiWidget: Route not active; deferring playback.");
    return;
  }
  if (!_flow) {
    toolkit::debugLog("MopiWidget: Playing clip: " + widget().initialClip);
    // Without a graph, the widget's initial clip plays at the widget's speed.
    _controller->play(widget().initialClip, PlayOptions{widget().speed, ExitPolicy::playOutro});
    return;
  }
  toolkit::debugLog("MopiWidget: Starting flow machine");
  // The switch callback is bound to a weak reference to this state and is handed to every graph
  // that _runFlow starts.
  _handleSwitch = toolkit::weakCallback(toolkit::weakSelf(*this), &MopiWidgetState::handleSwitch);
  _runFlow();
}

void MopiWidgetState::handleSwitch(FlowMachineRef machine) {
  if (!_controller) {
    return;
  }
  // The counter lets _runFlow tell whether a switch happened while it was starting a graph.
  ++_switches;
  if (_flowController) {
    // The old graph is stopped but only replaced once _runFlow stores the new controller.
    _flowController->stop();
  }
  _flow = std::move(machine);
  _runFlow();
}

// A graph may hand over while it is being started (its initial state a switch): the switch then
// keeps the controller it started, and the one returned here, already stopped, is dropped.
void MopiWidgetState::_runFlow() {
  // For example, if graph A's initial state switches to graph B, handleSwitch raises _switches
  // from 3 to 4 and stores B's controller; back in A's run, 4 differs from 3, so A's already
  // stopped controller is dropped.
  const int switchesBefore = _switches;
  FlowControllerRef started = _flow->run(_controller, _handleSwitch, widget().speed);
  if (_switches == switchesBefore) {
    _flowController = std::move(started);
  }
}

void MopiWidgetState::_updatePauseState() {
  // Pausing does nothing before a controller exists or while the load is still in progress.
  if (!_controller || _loading) {
    return;
  }
  // The lines name a `manuallyPaused` that this view never sets: deliberate, the log's readers
  // match them word for word.
  if (!_routeActive) {
    toolkit::debugLog("🎬 MopiWidget: PAUSING (manuallyPaused=false, routeActive=false)");
    _controller->pause();
  } else {
    toolkit::debugLog("🎬 MopiWidget: RESUMING (manuallyPaused=false, routeActive=true)");
    _controller->resume();
  }
}

// A start that was deferred while the route was not active is made up now.
void MopiWidgetState::_resumeDeferredPlayback() {
  // Only a graph without a running controller is restarted; a plain initial clip is not replayed
  // here.
  if (_flow && !_flowController) {
    _startPlayback();
  }
}

void MopiWidgetState::didChangeAppLifecycleState(toolkit::AppLifecycleState state) {
  // Lifecycle events that arrive before the load finishes are ignored, so they leave _routeActive
  // unchanged.
  if (!_controller) {
    return;
  }
  // Lifecycle states other than resumed and paused change nothing.
  if (state == toolkit::AppLifecycleState::resumed) {
    toolkit::debugLog("🎬 MopiWidget: lifecycle resumed (app foregrounded)");
    _routeActive = true;
    _updatePauseState();
    _resumeDeferredPlayback();
  } else if (state == toolkit::AppLifecycleState::paused) {
    toolkit::debugLog("🎬 MopiWidget: lifecycle paused (app backgrounded)");
    _routeActive = false;
    _updatePauseState();
  }
}

void MopiWidgetState::didChangeDependencies() {
  // Only page routes are observed; any other modal route, or no route, gives no subscription.
  auto route = toolkit::ModalRoute::of(context());
  if (std::dynamic_pointer_cast<toolkit::PageRoute>(route)) {
    // Subscribing again gives an empty handle; the first one goes on holding.
    toolkit::Subscription subscription =
        mopiRouteObserver().subscribe(toolkit::sharedSelf(*this), route);
    if (subscription.isActive()) {
      _routeSubscription = std::move(subscription);
    }
  }
}

void MopiWidgetState::didPush() {
  toolkit::debugLog("🎬 MopiWidget: didPush (this route is now top)");
  _routeActive = true;
  _updatePauseState();
  _resumeDeferredPlayback();
}

void MopiWidgetState::didUpdateWidget(const MopiWidget& oldWidget) {
  if (!_controller) {
    return;
  }
  // A NaN speed differs from every speed, itself included.
  if (!(widget().speed == oldWidget.speed)) {
    _controller->setSpeed(widget().speed);
    if (_flowController) {
      _flowController->updateSpeed(widget().speed);
    }
  }
  // A changed graph replaces _flow and restarts playback, which stops any running graph first.
  if (widget().flow != oldWidget.flow) {
    _flow = widget().flow;
    _startPlayback();
  }
}

toolkit::WidgetRef MopiWidgetState::build(toolkit::BuildContext& context) {
  const MopiWidget& view = widget();
  // The placeholder takes the view's full size, so the layout does not shift once the load ends.
  if (_loading) {
    return toolkit::SizedBox::make(
        {.width = view.width,
         .height = view.height,
         .child = toolkit::Center::make({.child = toolkit::CircularProgressIndicator::make()})});
  }
  // Any other case, including a failed load, falls through to the error text.
  if (!_loadError && _controller) {
    // The repaint boundary keeps per-frame repaints local, and the builder rebuilds only the
    // drawing each time the controller notifies.
    return toolkit::RepaintBoundary::make(
        {.child = toolkit::ListenableBuilder::make(
             {.listenable = _controller,
              .builder =
                  toolkit::weakCallback(toolkit::weakSelf(*this),
                                        [](const MopiWidgetState& self, toolkit::BuildContext&) {
                                          return self._buildDrawing();
                                        })})});
  }
  toolkit::TextStyle style;
  style.color = toolkit::Theme::of(context).colorScheme.error;
  return toolkit::SizedBox::make(
      {.width = view.width,
       .height = view.height,
       .child =
           toolkit::Center::make({.child = toolkit::Text::make(
                                      {.text = "Failed to load " + view.name, .style = style})})});
}

toolkit::WidgetRef MopiWidgetState::_buildDrawing() const {
  const MopiWidget& view = widget();
  const SpriteAtlas& atlas = *_controller->atlas();
  const toolkit::Size size{view.width, view.height};
  auto painterFor = [&](int frame, bool outline) {
    return toolkit::CustomPaint::make({.painter = std::make_shared<const MopiPainter>(
                                           atlas.image(), atlas.getFrameRect(frame), outline),
                                       .size = size});
  };
  const auto& layers = _controller->layerClips();
  // With fewer than two layer clips, or none, a single frame is drawn.
  if (!layers || layers->size() < 2) {
    // An inactive controller shows frame 0.
    const int frame = _controller->isActive() ? _controller->currentFrameIndex() : 0;
    return toolkit::SizedBox::make({.width = view.width,
                                    .height = view.height,
                                    .child = painterFor(frame, view.showHitRegion)});
  }
  // Only the first two layer clips are drawn; any further ones are ignored.
  const int first = _controller->getFrameIndexForClip((*layers)[0]);
  const int second = _controller->getFrameIndexForClip((*layers)[1]);
  auto fill = [](toolkit::WidgetRef child) {
    // Each layer is stretched over the whole stack so that both frames share the same box.
    return toolkit::Positioned::make(
        {.left = 0, .top = 0, .right = 0, .bottom = 0, .child = std::move(child)});
  };
  // The first layer sits underneath and alone carries the hit-region outline, so the outline is
  // never drawn twice.
  return toolkit::SizedBox::make(
      {.width = view.width,
       .height = view.height,
       .child = toolkit::Stack::make({.clip = toolkit::Clip::none,
                                      .children = {fill(painterFor(first, view.showHitRegion)),
                                                   fill(painterFor(second, false))}})});
}

void MopiWidgetState::dispose() {
  // Both subscriptions are cancelled first, so no lifecycle or route callback reaches a state that
  // is half torn down.
  _lifecycleSubscription.cancel();
  _routeSubscription.cancel();
  // The graph is stopped before the sprite controller it drives is disposed.
  if (_flowController) {
    _flowController->stop();
    _flowController.reset();
  }
  if (_controller) {
    _controller->dispose();
    _controller.reset();
  }
}

}  // namespace app
