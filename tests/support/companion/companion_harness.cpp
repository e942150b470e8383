/*
 * Builds the companion test bench and drives it on the engine's clock. Members are set up in
 * declaration order: the temporary folder first, then the paths under it, the engine, one call log
 * shared by every fake, and the fakes on the engine's messenger. The overlay fake also holds the
 * window-manager fake. The engine's folders and metrics are set before the binding is made on the
 * engine's API. Each input call delivers through the engine and then runs until idle, and
 * pumpFrames moves the clock one frame interval at a time until the engine counts a delivered
 * frame.
 */
#include "tests/support/companion/companion_harness.h"

#include <cmath>

#include "toolkit/foundation/errors.h"

namespace testsupport {

// Default options: no asset folder and a device pixel ratio of 1.
CompanionHarness::CompanionHarness() : CompanionHarness(Options{}) {}

CompanionHarness::CompanionHarness(Options options)
    : _programFolder(_folder.path() / "program"),
      _applicationDataFolder(_folder.path() / "appdata"),
      _calls(std::make_shared<plugins::fake::CallLog>()),
      _windowManager(_engine.messenger(), _calls),
      _screen(_engine.messenger(), _calls),
      _tray(_engine.messenger(), _calls),
      _overlay(_engine.messenger(), _calls, _windowManager) {
  std::filesystem::create_directories(_programFolder);
  std::filesystem::create_directories(_applicationDataFolder);
  _engine.setProgramFolder(_programFolder);
  _engine.setApplicationDataFolder(_applicationDataFolder);
  // An empty path leaves the engine without an asset folder.
  if (!options.assetFolder.empty()) {
    _engine.setAssetFolder(options.assetFolder);
  }
  _engine.setWindowMetrics(300, 300, options.devicePixelRatio);
  // The area is read from the screen fake on every call, so later changes to its work areas apply
  // to later centring.
  _windowManager.setCentringArea([this] {
    const auto area = _screen.centringArea();
    return plugins::window_manager::FakeWindowManager::Area{area.x, area.y, area.width,
                                                            area.height};
  });
  // The binding comes last, so it starts on an engine whose folders and window metrics are already
  // set.
  _binding = std::make_unique<toolkit::EngineBinding>(_engine.api());
  // Uncaught errors are kept for uncaughtErrors and also written to the app's log.
  _binding->loop().setUncaughtErrorHandler([this](std::exception_ptr error) {
    _uncaught.push_back(error);
    _binding->loop().log("Unhandled exception: " + toolkit::describeError(error));
  });
}

CompanionHarness::~CompanionHarness() {
  // The view was made on the binding, so it is released before the binding.
  _view.reset();
  _binding.reset();
}

// Every record is trimmed to the same capacity.
void CompanionHarness::limitRecords(std::size_t capacity) {
  _calls->setCapacity(capacity);
  _windowManager.channel().setEventReplyCapacity(capacity);
  _screen.channel().setEventReplyCapacity(capacity);
  _tray.setRecordCapacity(capacity);
  _overlay.channel().setEventReplyCapacity(capacity);
}

int CompanionHarness::pumpFrames(int maxFrames) {
  int pumped = 0;
  // Pending work runs first, so frame requests it makes are counted by the loop below.
  runUntilIdle();
  while (pumped < maxFrames && _engine.hasFrameRequest()) {
    const int before = _engine.framesDelivered();
    // One frame interval, rounded up: at 60 frames a second 1'000'000 / 60 = 16666.67 becomes
    // 16667.
    const auto interval = static_cast<std::int64_t>(std::ceil(1'000'000.0 / _engine.frameRate()));
    // Keeps advancing by whole intervals until the engine's delivered-frame count changes.
    while (_engine.framesDelivered() == before) {
      advance(toolkit::Duration{interval});
    }
    ++pumped;
  }
  return pumped;
}

void CompanionHarness::mount(toolkit::WidgetRef app) {
  _view = std::make_unique<toolkit::EngineView>(*_binding);
  _view->attach(std::move(app));
  pumpFrames(1);
}

toolkit::EngineView& CompanionHarness::view() {
  if (!_view) {
    // Before mount there is no view to give.
    throw toolkit::StateError("Nothing is mounted");
  }
  return *_view;
}

toolkit::testing::ViewFinder CompanionHarness::finder() {
  return toolkit::testing::ViewFinder(view().root());
}

void CompanionHarness::pointerDown(toolkit::Offset position) {
  _engine.pointerDown(position.dx, position.dy);
  runUntilIdle();
}

void CompanionHarness::pointerMove(toolkit::Offset position) {
  _engine.pointerMove(position.dx, position.dy);
  runUntilIdle();
}

void CompanionHarness::pointerUp(toolkit::Offset position) {
  _engine.pointerUp(position.dx, position.dy);
  runUntilIdle();
}

void CompanionHarness::pointerCancel(toolkit::Offset position) {
  _engine.pointerCancel(position.dx, position.dy);
  runUntilIdle();
}

void CompanionHarness::tap(toolkit::Offset position) {
  pointerDown(position);
  pointerUp(position);
}

void CompanionHarness::drag(toolkit::Offset from, toolkit::Offset by, int steps) {
  pointerDown(from);
  for (int i = 1; i <= steps; ++i) {
    // Moves land at fractions i / steps of the way: from (0, 0) by (40, 0) with 4 steps gives
    // moves at 10, 20, 30 and 40, then the release at 40; with 0 steps there are no moves.
    const double t = static_cast<double>(i) / steps;
    pointerMove({from.dx + by.dx * t, from.dy + by.dy * t});
  }
  pointerUp(from + by);
}

int CompanionHarness::countLogLinesStartingWith(const std::string& prefix) const {
  int count = 0;
  for (const std::string& line : logLines()) {
    // Counts every line with the prefix.
    count += line.starts_with(prefix) ? 1 : 0;
  }
  return count;
}

bool CompanionHarness::logged(const std::string& line) const {
  for (const std::string& entry : logLines()) {
    if (entry == line) {
      return true;
    }
  }
  return false;
}

std::vector<std::string> CompanionHarness::uncaughtErrorMessages() const {
  std::vector<std::string> messages;
  for (const auto& error : _uncaught) {
    messages.push_back(toolkit::errorMessage(error));
  }
  return messages;
}

}  // namespace testsupport
