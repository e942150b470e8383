/*
 * Drives a view on a virtual-time loop. A recording host supplies the scheduler and configuration,
 * and the view root sits on top of that host. Every input (configuration, lifecycle, pointer) is
 * posted as a loop task and then drained with runUntilIdle, so it arrives as a platform event
 * would. Frames run only when pump moves the clock.
 */
#include "tests/support/toolkit/view_tester.h"

#include <cmath>

namespace toolkit::testing {

ViewTester::ViewTester() : ViewTester(Options{}) {}

// Initialisation follows member order: the loop first, then the host that uses it, then the view
// that uses the host.
ViewTester::ViewTester(Options options)
    : _host(_loop, ViewConfiguration{options.size, options.devicePixelRatio}),
      _view(std::make_unique<ViewRoot>(
          _host, ViewRoot::Options{.assets = options.assets, .fonts = options.fonts})) {}

ViewTester::~ViewTester() {
  // The view is released first, while the host and loop it refers to are still alive.
  _view.reset();
}

void ViewTester::pumpWidget(WidgetRef widget) {
  _view->attach(std::move(widget));
  pump();
}

void ViewTester::pump(Duration duration) {
  _loop.advance(duration);
  // An extra frame interval is added only when a frame is pending. At 60 frames per second that is
  // ceil(1000000 / 60) = 16667 microseconds, which reaches the next vsync.
  if (scheduler().hasScheduledFrame()) {
    const auto interval = static_cast<std::int64_t>(std::ceil(1'000'000.0 / _loop.frameRate()));
    _loop.advance(Duration{interval});
  }
}

int ViewTester::pumpFrames(int maxFrames) {
  int pumped = 0;
  // Stops early once no frame is asked for, so the result can be below maxFrames.
  while (pumped < maxFrames && scheduler().hasScheduledFrame()) {
    pump();
    ++pumped;
  }
  return pumped;
}

void ViewTester::setConfiguration(Size size, double devicePixelRatio) {
  // The host takes the new metrics before the task runs, so the view reads them when it handles
  // the change.
  _host.setConfiguration({size, devicePixelRatio});
  _loop.postTask([this] { _view->handleMetricsChanged(); });
  _loop.runUntilIdle();
}

void ViewTester::setLifecycleState(AppLifecycleState state) {
  _loop.postTask([this, state] { _view->handleLifecycleStateChanged(state); });
  _loop.runUntilIdle();
}

void ViewTester::sendPointer(PointerPhase phase, Offset position, std::int64_t pointer) {
  // The event carries the loop's current virtual time.
  const PointerEvent event{phase, pointer, position, _loop.monotonicNow()};
  _loop.postTask([this, event] { _view->handlePointerEvent(event); });
  _loop.runUntilIdle();
}

void ViewTester::pointerDown(Offset position, std::int64_t pointer) {
  sendPointer(PointerPhase::down, position, pointer);
}

void ViewTester::pointerMove(Offset position, std::int64_t pointer) {
  sendPointer(PointerPhase::move, position, pointer);
}

void ViewTester::pointerUp(Offset position, std::int64_t pointer) {
  sendPointer(PointerPhase::up, position, pointer);
}

void ViewTester::pointerCancel(Offset position, std::int64_t pointer) {
  sendPointer(PointerPhase::cancel, position, pointer);
}

void ViewTester::tap(Offset position) {
  pointerDown(position);
  pointerUp(position);
}

void ViewTester::drag(Offset from, Offset by, int steps) {
  pointerDown(from);
  for (int i = 1; i <= steps; ++i) {
    // With 4 steps, a drag by (40, 0) from (0, 0) moves through x = 10, 20, 30 and 40, so the last
    // move lands on the release point. With 0 steps there is no move at all.
    const double t = static_cast<double>(i) / steps;
    pointerMove({from.dx + by.dx * t, from.dy + by.dy * t});
  }
  pointerUp(from + by);
}

std::uint32_t ViewTester::pixelAt(Offset logical) const {
  const Surface* frame = lastFrame();
  if (frame == nullptr) {
    return 0;
  }
  const double ratio = _host.configuration().devicePixelRatio;
  // Logical coordinates are scaled and floored. At ratio 2, (10.7, 3.2) reads device pixel (21,
  // 6).
  const int x = static_cast<int>(std::floor(logical.dx * ratio));
  const int y = static_cast<int>(std::floor(logical.dy * ratio));
  // Before the first frame, or outside it, the result is 0.
  if (x < 0 || y < 0 || x >= frame->width() || y >= frame->height()) {
    return 0;
  }
  return frame->pixel(x, y);
}

}  // namespace toolkit::testing
