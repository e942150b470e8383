/*
 * Runs the whole app from app::main on a companion harness with the generated assets. start
 * settles main and, if it has not completed, waits for the app view. run and runUntil move the
 * engine's clock in 10 ms slices. The accessors find the app's states through a ViewFinder on that
 * view and throw StateError when one is absent. Stored values are read through the preferences
 * store, which is settled on the harness for each read.
 */
#include "tests/support/companion/running_companion.h"

#include <memory>

#include "app/pimlet/main.h"
#include "app/pimlet/pimlet_app_view.h"
#include "toolkit/binding/engine_view.h"
#include "toolkit/foundation/errors.h"
#include "toolkit/services/preferences_store.h"

namespace testsupport {

namespace {
constexpr toolkit::Duration kSlice = toolkit::milliseconds(10);

template <typename T>
T& required(T* found, const char* what) {
  if (found == nullptr) {
    throw toolkit::StateError(std::string("The companion shows no ") + what);
  }
  return *found;
}
}  // namespace

RunningCompanion::RunningCompanion(double devicePixelRatio)
    : _harness({.assetFolder = PIMLET_ASSET_DIR, .devicePixelRatio = devicePixelRatio}) {}

void RunningCompanion::start() {
  // settle only runs what is due, so main may still be pending here.
  const auto started = _harness.settle(app::main());
  if (!started.completed) {
    // Waits until the app view service holds a view, for at most five seconds of engine time.
    runUntil([&] { return _harness.binding().service<app::PimletAppView>().view() != nullptr; },
             toolkit::seconds(5));
  }
  // Runs one frame, so the root view's first frame is shown.
  _harness.pumpFrames(1);
}

void RunningCompanion::run(toolkit::Duration span) {
  const toolkit::TimePoint end = _harness.engine().now() + span;
  while (_harness.engine().now() < end) {
    // The last slice is shortened to land on the end: running 25 ms advances 10, 10 and then 5.
    _harness.advance(std::min(kSlice, end - _harness.engine().now()));
  }
}

bool RunningCompanion::runUntil(const std::function<bool()>& condition, toolkit::Duration limit) {
  const toolkit::TimePoint end = _harness.engine().now() + limit;
  // The condition is checked before each slice, so one that already holds costs no time. With a 25
  // ms limit it is checked at 0, 10, 20 and 30 ms, so the clock can pass the limit by up to one
  // slice.
  while (!condition()) {
    if (_harness.engine().now() >= end) {
      return false;
    }
    _harness.advance(kSlice);
  }
  return true;
}

toolkit::testing::ViewFinder RunningCompanion::finder() {
  toolkit::EngineView* view = _harness.binding().service<app::PimletAppView>().view();
  return toolkit::testing::ViewFinder(required(view, "view").root());
}

app::PimletAppState& RunningCompanion::app() {
  return required(finder().findState<app::PimletAppState>(), "root view");
}

app::OverlayScreenState& RunningCompanion::screen() {
  return required(finder().findState<app::OverlayScreenState>(), "overlay screen");
}

app::PimletCharacterLayerState& RunningCompanion::layer() {
  return required(screen().characterLayer(), "character layer");
}

// Unlike the other accessors, a missing bubble gives null rather than throwing.
app::SpeechBubbleState* RunningCompanion::bubble() {
  return finder().findState<app::SpeechBubbleState>();
}

toolkit::Offset RunningCompanion::windowPosition() {
  const auto& bounds = _harness.windowManager().window().bounds;
  return {bounds.x, bounds.y};
}

namespace {
std::shared_ptr<toolkit::PreferencesStore> storeOf(CompanionHarness& harness) {
  // Expects the store's future to have settled with a value once the harness is idle.
  return harness.settle(toolkit::PreferencesStore::getInstance()).value.value();
}
}  // namespace

// Each read fetches the store again through storeOf.
std::optional<double> RunningCompanion::storedReal(const std::string& key) {
  return storeOf(_harness)->getDouble(key);
}

std::optional<std::int64_t> RunningCompanion::storedInteger(const std::string& key) {
  return storeOf(_harness)->getInt(key);
}

std::optional<std::string> RunningCompanion::storedText(const std::string& key) {
  return storeOf(_harness)->getString(key);
}

}  // namespace testsupport
