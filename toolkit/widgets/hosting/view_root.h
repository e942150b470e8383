#pragma once

#include <memory>
#include <optional>

#include "toolkit/foundation/lifetime_token.h"
#include "toolkit/gestures/gesture_arena_manager.h"
#include "toolkit/gestures/pointer_dispatcher.h"
#include "toolkit/gestures/pointer_router.h"
#include "toolkit/painting/surface.h"
#include "toolkit/rendering/pipeline_owner.h"
#include "toolkit/widgets/framework/app_lifecycle.h"
#include "toolkit/widgets/framework/build_owner.h"
#include "toolkit/widgets/framework/element.h"
#include "toolkit/widgets/hosting/view_host.h"

namespace toolkit {

class AssetSource;
class FontCollection;
class RenderView;

// Runs one view: owns its element tree and render tree, and in every frame (the frame
// scheduler's persistent phase) rebuilds the dirty elements, lays out, repaints the layers whose
// content changed, and presents the finished frame to its host. The host feeds it pointer
// events, metrics changes and lifecycle changes. Frames come only while something changed.
//
// The app's tree is placed under the view's inherited data: its configuration (ViewScope), and
// the asset source and fonts given in the options (DefaultAssetSource, FontScope).
class ViewRoot {
 public:
  struct Options {
    std::shared_ptr<AssetSource> assets;
    std::shared_ptr<const FontCollection> fonts;
  };

  explicit ViewRoot(ViewHost& host, Options options = {});
  ~ViewRoot();
  ViewRoot(const ViewRoot&) = delete;
  ViewRoot& operator=(const ViewRoot&) = delete;

  // Shows `app`, built in the next frame; a later call replaces it as a rebuild would.
  void attach(WidgetRef app);
  void handleMetricsChanged();
  void handlePointerEvent(const PointerEvent& event);
  // Tells the lifecycle observers; frames stop while the application is hidden, paused or
  // detached.
  void handleLifecycleStateChanged(AppLifecycleState state);

  AppLifecycle& lifecycle() { return _lifecycle; }
  Element* rootElement() const { return _root.get(); }
  RenderView* renderView() const;

 private:
  void scheduleFrame();
  void drawFrame();
  void runFramePhases();
  void paintAndPresent();
  WidgetRef wrappedApp() const;

  ViewHost& _host;
  Options _options;
  ViewConfiguration _configuration;
  AppLifecycle _lifecycle;
  PointerRouter _router;
  GestureArenaManager _arena;
  PointerDispatcher _dispatcher{_router, _arena};
  PipelineOwner _pipeline;
  BuildOwner _buildOwner;
  WidgetRef _app;
  bool _appChanged = false;
  bool _drawingFrame = false;
  std::unique_ptr<Element> _root;
  // The last frame presented; only what changed is composited into it again.
  std::optional<Surface> _frame;
  // What the layers draw their pictures on, one picture at a time; transparent between them.
  std::optional<Surface> _drawing;
  LifetimeToken _lifetime;
};

}  // namespace toolkit
