#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "tests/support/toolkit/recording_view_host.h"
#include "tests/support/toolkit/view_finder.h"
#include "toolkit/rendering/pointer_event.h"
#include "toolkit/rendering/render_box.h"
#include "toolkit/scheduler/virtual_time_loop.h"
#include "toolkit/widgets/framework/element.h"
#include "toolkit/widgets/framework/state.h"
#include "toolkit/widgets/framework/stateful_element.h"
#include "toolkit/widgets/hosting/view_root.h"

namespace toolkit::testing {

// Test support for views: mounts a description in a view of the given size and pixel ratio on a
// virtual-time loop, pumps frames in virtual time, injects pointer events at logical positions
// (each as a task of the loop, as a platform would deliver it), and finds elements, states and
// render boxes in the tree.
class ViewTester {
 public:
  struct Options {
    Size size{300, 300};
    double devicePixelRatio = 1.0;
    std::shared_ptr<AssetSource> assets;
    std::shared_ptr<const FontCollection> fonts;
  };

  ViewTester();
  explicit ViewTester(Options options);
  ~ViewTester();
  ViewTester(const ViewTester&) = delete;
  ViewTester& operator=(const ViewTester&) = delete;

  VirtualTimeLoop& loop() { return _loop; }
  FrameScheduler& scheduler() { return _host.frameScheduler(); }
  ViewRoot& view() { return *_view; }
  RecordingViewHost& host() { return _host; }

  // Shows `widget` and pumps the frame that builds it.
  void pumpWidget(WidgetRef widget);
  // Lets `duration` of virtual time pass (timers and frames on the way), then runs the frame
  // that is still pending, if any (the clock moves on to its vsync).
  void pump(Duration duration = Duration{0});
  // Pumps frames while frames keep being asked for, up to `maxFrames`; returns the number pumped.
  int pumpFrames(int maxFrames);
  bool hasScheduledFrame() { return scheduler().hasScheduledFrame(); }

  void setConfiguration(Size size, double devicePixelRatio);
  void setLifecycleState(AppLifecycleState state);

  void pointerDown(Offset position, std::int64_t pointer = 1);
  void pointerMove(Offset position, std::int64_t pointer = 1);
  void pointerUp(Offset position, std::int64_t pointer = 1);
  void pointerCancel(Offset position, std::int64_t pointer = 1);
  // A press and release at one position.
  void tap(Offset position);
  // A press at `from`, a move to `from + by` in `steps` moves, and a release there.
  void drag(Offset from, Offset by, int steps = 4);

  // The finders on the mounted tree.
  ViewFinder finder() const { return ViewFinder(*_view); }
  std::vector<Element*> elements() const { return finder().elements(); }
  Element* findElement(const std::function<bool(const Element&)>& matches) const {
    return finder().findElement(matches);
  }
  Element* findByKey(const KeyRef& key) const { return finder().findByKey(key); }
  template <typename W>
  Element* findByWidgetType() const {
    return finder().findByWidgetType<W>();
  }
  template <typename T>
  T* findState(const KeyRef& key = nullptr) const {
    return finder().findState<T>(key);
  }
  template <typename T>
  T* findRenderBox(const KeyRef& key = nullptr) const {
    return finder().findRenderBox<T>(key);
  }
  static Rect globalRectOf(const RenderBox& box) { return ViewFinder::globalRectOf(box); }

  const std::vector<std::string>& logLines() const { return _loop.logLines(); }
  // The last frame presented (physical pixels), or none yet.
  const Surface* lastFrame() const { return _host.lastFrame(); }
  int framesPresented() const { return _host.framesPresented(); }
  // A pixel of the last frame at a logical position (its device pixel's top-left corner).
  std::uint32_t pixelAt(Offset logical) const;

 private:
  void sendPointer(PointerPhase phase, Offset position, std::int64_t pointer);

  VirtualTimeLoop _loop;
  RecordingViewHost _host;
  std::unique_ptr<ViewRoot> _view;
};

}  // namespace toolkit::testing
