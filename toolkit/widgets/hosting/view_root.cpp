/*
 * Drives one view's frames. The constructor registers a persistent frame callback, and the input
 * handlers only record changes and ask for a frame. Each frame mounts or updates the root element
 * with the wrapped app, rebuilds dirty elements, and lays out. It then repaints the marked layers
 * and composites the damaged area into the last presented frame. Requests that arrive during a
 * frame do not schedule another one, and work left over is rescheduled at the end.
 */
#include "toolkit/widgets/hosting/view_root.h"

#include "toolkit/rendering/layer.h"
#include "toolkit/rendering/painting_context.h"
#include "toolkit/rendering/render_view.h"
#include "toolkit/scheduler/frame_scheduler.h"
#include "toolkit/widgets/default_asset_source.h"
#include "toolkit/widgets/font_scope.h"
#include "toolkit/widgets/hosting/root_widget.h"
#include "toolkit/widgets/view_scope.h"

namespace toolkit {

// The pipeline and build owner ask for frames through scheduleFrame, so their requests during a
// frame are not scheduled separately. The callback checks a watch of the lifetime token and does
// nothing once it has expired.
ViewRoot::ViewRoot(ViewHost& host, Options options)
    : _host(host),
      _options(std::move(options)),
      _configuration(host.configuration()),
      _pipeline([this] { scheduleFrame(); }),
      _buildOwner({host.frameScheduler(), _lifecycle, _router, _arena},
                  [this] { scheduleFrame(); }) {
  const auto alive = _lifetime.watch();
  host.frameScheduler().addPersistentFrameCallback([this, alive](TimePoint) {
    if (!alive.expired()) {
      drawFrame();
    }
  });
}

// The element tree is unmounted in the body, before the build owner, pipeline and router it was
// built with are destroyed.
ViewRoot::~ViewRoot() {
  if (_root) {
    _root->unmount();
    _root.reset();
  }
}

RenderView* ViewRoot::renderView() const {
  return _root ? static_cast<RenderView*>(_root->renderObject()) : nullptr;
}

void ViewRoot::attach(WidgetRef app) {
  _app = std::move(app);
  _appChanged = true;
  scheduleFrame();
}

void ViewRoot::handleMetricsChanged() {
  const ViewConfiguration configuration = _host.configuration();
  // Equal metrics need no rebuild and no frame.
  if (configuration == _configuration) {
    return;
  }
  _configuration = configuration;
  _appChanged = true;
  scheduleFrame();
}

void ViewRoot::handlePointerEvent(const PointerEvent& event) {
  _dispatcher.handlePointerEvent(event, renderView());
}

void ViewRoot::handleLifecycleStateChanged(AppLifecycleState state) {
  // Only resumed and inactive keep frames enabled; the scheduler is switched before the observers
  // are told.
  const bool visible = state == AppLifecycleState::resumed || state == AppLifecycleState::inactive;
  _host.frameScheduler().setFramesEnabled(visible);
  _lifecycle.setState(state);
}

void ViewRoot::scheduleFrame() {
  // Work that arrives while a frame is drawn is done in that frame.
  if (!_drawingFrame) {
    _host.frameScheduler().scheduleFrame();
  }
}

WidgetRef ViewRoot::wrappedApp() const {
  // The wrapping runs inside out: FontScope around the app, then DefaultAssetSource, then
  // ViewScope, all under the RootWidget.
  WidgetRef tree = FontScope::make({.fonts = _options.fonts, .child = _app});
  tree = DefaultAssetSource::make({.source = _options.assets, .child = std::move(tree)});
  tree = ViewScope::make({.configuration = _configuration, .child = std::move(tree)});
  return std::make_shared<const RootWidget>(_configuration, std::move(tree));
}

void ViewRoot::drawFrame() {
  _drawingFrame = true;
  try {
    runFramePhases();
  } catch (...) {
    _drawingFrame = false;
    throw;
  }
  _drawingFrame = false;
  // Work that arrived after its phase had run (an app attached during the build, say) is done
  // in the next frame.
  if ((_appChanged && _app) || _buildOwner.hasDirtyElements() || _pipeline.hasLayoutWork() ||
      _pipeline.hasPaintWork()) {
    scheduleFrame();
  }
}

void ViewRoot::runFramePhases() {
  // Nothing is built until an app is attached. The first frame with one mounts a new root element
  // and hands its render object to the pipeline; later ones update that element.
  if (_appChanged && _app) {
    _appChanged = false;
    if (_root) {
      _root->update(wrappedApp());
    } else {
      WidgetRef root = wrappedApp();
      _root = root->createElement();
      _root->mountAsRoot(_buildOwner, root);
      _pipeline.setRoot(*_root->renderObject());
    }
  }
  _buildOwner.buildScope();
  _pipeline.flushLayout();
  paintAndPresent();
}

void ViewRoot::paintAndPresent() {
  RenderView* root = renderView();
  if (root == nullptr) {
    return;
  }
  const FrameFormat format = FrameFormat::of(_configuration);
  PixelRect damage;
  // A first or resized frame reallocates both surfaces and marks the whole of it damaged, so going
  // from 800 by 600 to 1024 by 768 damages all 1024 by 768 pixels.
  if (!_frame || _frame->width() != format.width || _frame->height() != format.height) {
    _frame.emplace(format.width, format.height);
    _drawing.emplace(format.width, format.height);
    damage = {0, 0, format.width, format.height};
  }
  for (const auto& node : _pipeline.takeNodesNeedingPaint()) {
    // Nodes already painted or detached since they were marked are skipped.
    if (!node->needsPaint() || !node->attached()) {
      continue;
    }
    if (node.get() == root) {
      PaintingContext::repaintLayer(*root, {0, 0}, format, *_drawing, damage);
    } else if (const std::optional<Offset> origin = node->layerOrigin()) {
      // A boundary that moved was repainted by its parent above; this one stays where it was.
      PaintingContext::repaintLayer(*node, *origin, format, *_drawing, damage);
    }
  }
  // Damage is clipped to the frame; when nothing is damaged nothing is composited and nothing is
  // presented.
  damage = damage.intersect({0, 0, format.width, format.height});
  if (damage.isEmpty()) {
    return;
  }
  root->layer()->renderInto(*_frame, damage);
  _host.present(*_frame);
}

}  // namespace toolkit
